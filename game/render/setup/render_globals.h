#pragma once

#include "engine/core/object/object_ref.h"

class ArchiveImageLoader;
class BrenmorAccumulator;
class NiCamera;
class NiDX9Renderer;
class NiFogProperty;
class NiMaterialProperty;
class NiNode;
class NiShadeProperty;
class NiSpecularProperty;
class NiVertexColorProperty;
class NiWireframeProperty;

// The objects of the render set-up that every render part reads. The
// properties hang on the scene root and so are the defaults of the whole
// scene; other parts change them in place.
extern ObjectRef<NiDX9Renderer> gspRenderer;
extern ObjectRef<BrenmorAccumulator> gspAccumulator;
extern ObjectRef<NiNode> gspScene;
extern ObjectRef<NiWireframeProperty> gspWireframeProperty;
extern ObjectRef<NiSpecularProperty> gspSpecularProperty;
extern ObjectRef<NiVertexColorProperty> gspVertexColorProperty;
extern ObjectRef<NiShadeProperty> gspShadeProperty;
extern ObjectRef<NiFogProperty> gspFogProperty;
extern ObjectRef<NiMaterialProperty> gspMaterialProperty;
extern ObjectRef<NiCamera> gspCamera;
extern ObjectRef<NiNode> gspCameraNode;
// The camera that draws the frame (the primary camera).
extern NiCamera* gpActiveCamera;
// Also the engine's image loader.
extern ObjectRef<ArchiveImageLoader> gspImageLoader;
// Set by the screenshot key, served and cleared by the next frame's render.
extern bool gbScreenshotRequested;
