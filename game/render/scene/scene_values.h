#pragma once

#include <cstdint>

class NiAVObject;
class NiGeometry;

// Named integer and float values kept on scene objects for the shaders to
// read during a draw ("FigAssociation", "AlphaShader.AlphaValue",
// "SkylineShader.FogLevel", ...), and the first geometry of a model.

// The object itself when it is a geometry; for a node the first geometry
// found depth-first through its children (empty slots skipped); else null.
NiGeometry* FindFirstGeometry(NiAVObject* pkObject);

// The value under the name, written in place or added as new extra data;
// false without object or name, or when the value cannot be added.
bool SetIntegerExtraData(int32_t iValue, NiAVObject* pkObject, const char* pcName);
int32_t GetIntegerExtraData(const NiAVObject* pkObject, const char* pcName, int32_t iDefault);
bool SetFloatExtraData(NiAVObject* pkObject, const char* pcName, float fValue);
float GetFloatExtraData(const NiAVObject* pkObject, const char* pcName, float fDefault);

// "AlphaShader.AlphaValue" of the tree's first geometry.
void SetAlphaShaderValue(int32_t iValue, NiAVObject* pkTree);
// "SkylineShader.FogLevel" := 1 - level on the tree's first geometry.
void SetSkylineFogLevel(NiAVObject* pkTree, float fLevel);
