#pragma once

#include <cstddef>

class NiAVObject;
class NiGeometry;
class NiShader;
struct NiClassInfo;

// True when the object's type record or one of its bases is the record.
bool IsKindOf(const NiAVObject* object, const NiClassInfo* record);

// The first object, depth-first, whose name matches without regard to case:
// with a prefix length N the first N characters (a name shorter than N never
// matches, and a searched name shorter than N finds nothing), with 0 the
// whole name; with a parent name, only an object whose parent has that name.
NiAVObject* FindObjectByNamePrefix(NiAVObject* object, const char* name, std::size_t prefixLength,
                                   const char* parentName);

// The tree's first geometry, given the shader when forced or when it has
// none yet; null without geometry.
NiGeometry* ApplyShaderToFirstGeometry(NiAVObject* tree, NiShader* shader, bool force);
