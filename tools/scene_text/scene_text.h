#pragma once

// The readable text form of NIF scenes. A scene text lists top objects; each
// is a node or a mesh block holding its transform, extra data, properties,
// controllers, collision volume, children, and for meshes the vertex arrays
// (given, made by a generator, or read from an OBJ file) and a skin. The
// grammar is described in tools/content/README.md. ReadSceneText builds the
// engine's own objects from it; DumpSceneText prints loaded objects in the
// same form, so that dumping what was read gives the text back.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "tools/scene_text/scene_lexer.h"

class NiObject;

// Reads a file named by the text (an OBJ mesh), relative to the text's own
// folder; false when it cannot be read.
using SceneFileReader = std::function<bool(const std::string& kName, std::string& kContent)>;

// The top objects of the text. Throws SceneTextError with the line and the
// reason on any fault; nothing is returned then. The engine must be started.
std::vector<ObjectRef<NiObject>> ReadSceneText(const std::string& kText, const SceneFileReader& kReadFile);

// The text of the given top objects.
std::string DumpSceneText(const std::vector<ObjectRef<NiObject>>& kTops);
