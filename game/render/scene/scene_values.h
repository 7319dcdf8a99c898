#pragma once

#include <cstdint>

class NiAVObject;
class NiGeometry;

// The object itself when it is a geometry; for a node the first geometry
// found depth-first through its children; else null.
// provisional: the full scene-graph helpers also search by name and apply shaders
NiGeometry* FindFirstGeometry(NiAVObject* pkObject);

// Named integer and float values kept on an object for its shaders.
// provisional: the full scene-graph helpers keep these beside the other named-value operations
bool SetIntegerExtraData(int32_t iValue, NiAVObject* pkObject, const char* pcName);
int32_t GetIntegerExtraData(const NiAVObject* pkObject, const char* pcName, int32_t iDefault);
float GetFloatExtraData(const NiAVObject* pkObject, const char* pcName, float fDefault);
