#pragma once

#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "game/environment/sky/sky_mesh.h"

class NiNode;
class NiTexture;
class NiTriShape;

// The meshes shared by both skies under the sky root's parent: the horizon
// curtain that the fog colours, the farground disc and the skyline ring.

// Nine columns of three vertices (bottom, middle, top) and an apex.
SkyMeshArrays BuildCurtainArrays(float radius, const NiColor& colour);
// Twelve rim vertices and a centre.
SkyMeshArrays BuildFargroundArrays(float radius);
// A band of N segments: the top ring at z 0, the bottom ring at -height.
SkyMeshArrays BuildSkylineArrays(int segments, float radius, float height, float uTile, float vTile,
                                 const NiRGBA& colour);

// Skyline settings of a sky file's [skyline] section.
struct SkylineSettings {
    bool enabled = false;
    int segments = 32;
    float height = 250.0f;
    float uTile = 1.0f;
    float vTile = 1.0f;
    NiVec3 offset;
    std::string texture;
    std::string glowMap;
    NiRGBA colour{1.0f, 1.0f, 1.0f, 1.0f};
};

class IniReader;
// False when [main] is missing (the skyline goes).
bool ReadSkylineSettings(IniReader& reader, std::string& dataPath, SkylineSettings& out);

ObjectRef<NiNode> BuildHorizonCurtain(NiNode* parent, float radius, const NiColor& colour);
ObjectRef<NiNode> BuildFarground(NiNode* parent, float radius, const std::string& texturePath);
ObjectRef<NiNode> BuildSkyline(NiNode* parent, const SkylineSettings& settings, float radius,
                               const std::string& texturePath);
// The first geometry under a node made by the builders above.
NiTriShape* HorizonGeometry(NiNode* node);
