/*
 * Bridges the game's scene code and the engine: it translates collision codes to engine modes and
 * back, builds geometry from the caller's arrays, and reads or adds string extra data. The
 * geometry builders copy their input first, because the engine object takes over the arrays it is
 * given; the caller keeps its own. The collision helpers accept objects without collision data, so
 * tree walkers can call them on any object they meet.
 */
#include "game/world/scene/scene_helpers.h"

#include <cstring>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"

namespace {

// Indexed directly by the collision code, so the order must follow the kCollide constants: 1 is
// no-test and 3 is triangles. GetCollisionMode holds the reverse mapping and must change together
// with this table.
constexpr NiCollisionData::CollisionMode kModeOfCode[] = {
    NiCollisionData::NONE, NiCollisionData::NO_TEST, NiCollisionData::USE_OBBS, NiCollisionData::USE_TRIANGLES,
    NiCollisionData::CONTINUE};

// A new[] copy the engine takes over; null for a null source.
template <class T>
T* CopyArray(const T* source, std::size_t count) {
    // A zero count also yields null, so the engine gets no pointer to an empty array.
    if (source == nullptr || count == 0) {
        return nullptr;
    }
    T* copy = new T[count];
    std::copy(source, source + count, copy);
    return copy;
}

// The engine's geometry arrays, copied from the caller's.
struct GeometryArrays {
    NiVec3* vertices;
    NiVec3* normals;
    NiRGBA* colours;
    NiPoint2* textures;
    // 1 when the caller supplies texture coordinates, otherwise 0; more than one set is not
    // supported here.
    std::uint16_t textureSets;
};

GeometryArrays CopyGeometry(std::uint16_t count, const NiVec3* vertices, const NiVec3* normals, const NiRGBA* colours,
                            const NiPoint2* textures) {
    return {CopyArray(vertices, count), CopyArray(normals, count), CopyArray(colours, count),
            CopyArray(textures, count), static_cast<std::uint16_t>(textures != nullptr ? 1 : 0)};
}

}  // namespace

void SetCollisionMode(NiAVObject* object, int code) {
    NiCollisionData* data = NiCollisionData::FromObject(object);
    // An object without collision data or a code outside the table is ignored silently, which also
    // keeps the array index in range.
    if (data != nullptr && code >= kCollideNone && code <= kCollideContinue) {
        data->SetPropagationMode(kModeOfCode[code]);
    }
}

int GetCollisionMode(const NiAVObject* object) {
    const NiCollisionData* data = NiCollisionData::FromObject(object);
    if (data == nullptr) {
        // Missing collision data reads as no-test, so callers cannot tell it from an object set to
        // that mode.
        return kCollideNoTest;
    }
    switch (data->GetPropagationMode()) {
        case NiCollisionData::NONE:
            return kCollideNone;
        case NiCollisionData::USE_OBBS:
            return kCollideBoxes;
        case NiCollisionData::USE_TRIANGLES:
            return kCollideTriangles;
        case NiCollisionData::CONTINUE:
            return kCollideContinue;
        // Covers NO_TEST and any mode without a code of its own.
        default:
            return kCollideNoTest;
    }
}

// Builds the data first and hands it to the new shape. The arrays are copies, so the caller may
// free or reuse its own once this returns.
NiTriShape* CreateTriShape(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                           const NiRGBA* colours, const NiPoint2* textureCoordinates, std::uint16_t triangleCount,
                           const std::uint16_t* triangles) {
    return new NiTriShape(CreateTriShapeData(vertexCount, vertices, normals, colours, textureCoordinates,
                                             triangleCount, triangles));
}

NiTriShapeData* CreateTriShapeData(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                                   const NiRGBA* colours, const NiPoint2* textureCoordinates,
                                   std::uint16_t triangleCount, const std::uint16_t* triangles) {
    const GeometryArrays a = CopyGeometry(vertexCount, vertices, normals, colours, textureCoordinates);
    // Each triangle takes three indices, so 2 triangles copy 6. The product can reach 196605, more
    // than a 16-bit count holds, and is therefore worked out in a wider type.
    return new NiTriShapeData(vertexCount, a.vertices, a.normals, a.colours, a.textures, a.textureSets, 0,
                              triangleCount, CopyArray(triangles, triangleCount * 3u));
}

// The arrays are copied at their full size; the active counts are passed on as given and do not
// shorten the copies.
NiTriShapeDynamicData* CreateTriShapeDynamicData(std::uint16_t vertexCount, const NiVec3* vertices,
                                                 const NiVec3* normals, const NiRGBA* colours,
                                                 const NiPoint2* textureCoordinates, std::uint16_t triangleCount,
                                                 const std::uint16_t* triangles, std::uint16_t activeVertexCount,
                                                 std::uint16_t activeTriangleCount) {
    const GeometryArrays a = CopyGeometry(vertexCount, vertices, normals, colours, textureCoordinates);
    return new NiTriShapeDynamicData(vertexCount, a.vertices, a.normals, a.colours, a.textures, a.textureSets, 0,
                                     triangleCount, CopyArray(triangles, triangleCount * 3u), activeVertexCount,
                                     activeTriangleCount);
}

NiTriStripsData* CreateTriStripsData(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                                     const NiRGBA* colours, const NiPoint2* textureCoordinates,
                                     std::uint16_t triangleCount, std::uint16_t stripCount,
                                     const std::uint16_t* stripLengths, const std::uint16_t* strips) {
    // The strips lie end to end in one array, so its size is the sum of their lengths: strips of 5
    // and 4 indices copy 9. Without stripLengths the sum is 0 and no indices are copied, even if
    // strips is given.
    std::size_t stripIndices = 0;
    for (std::uint16_t i = 0; stripLengths != nullptr && i < stripCount; ++i) {
        stripIndices += stripLengths[i];
    }
    const GeometryArrays a = CopyGeometry(vertexCount, vertices, normals, colours, textureCoordinates);
    return new NiTriStripsData(vertexCount, a.vertices, a.normals, a.colours, a.textures, a.textureSets, 0,
                               triangleCount, stripCount, CopyArray(stripLengths, stripCount),
                               CopyArray(strips, stripIndices));
}

// The connections hold one byte per vertex. Lines are made without normals and without texture
// sets.
NiLines* CreateLines(std::uint16_t vertexCount, const NiVec3* vertices, const NiRGBA* colours,
                     const std::uint8_t* connections) {
    return new NiLines(vertexCount, CopyArray(vertices, vertexCount), CopyArray(colours, vertexCount), nullptr, 0, 0,
                       CopyArray(connections, vertexCount));
}

void SetActiveVertexCount(NiGeometry* geometry, std::uint16_t count) {
    if (geometry != nullptr && geometry->GetModelData() != nullptr) {
        geometry->GetModelData()->SetActiveVertexCount(count);
    }
}

// Hands on the collision data's own pointer without copying, or null when the object has no
// collision data.
const NiVec3* GetCollisionWorldVertices(const NiAVObject* object) {
    const NiCollisionData* data = NiCollisionData::FromObject(object);
    return data == nullptr ? nullptr : data->GetWorldVertices();
}

const NiVec3* GetCollisionWorldNormals(const NiAVObject* object) {
    const NiCollisionData* data = NiCollisionData::FromObject(object);
    return data == nullptr ? nullptr : data->GetWorldNormals();
}

// Runs three separate passes, for the object's update at time 0, its properties and its effects,
// so a caller that changed several of these needs one call.
void RefreshSceneObject(NiAVObject* object) {
    if (object != nullptr) {
        object->RunUpdate(0.0f, false);
        object->RefreshPropertyState();
        object->RefreshEffectState();
    }
}

NiStringExtraData* GetFirstStringExtraData(const NiAVObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // The lookup is by class, which is what makes the cast valid.
    return static_cast<NiStringExtraData*>(object->FindExtraDataOfKind(&NiStringExtraData::ms_kClassInfo));
}

// Looks at the first string extra data only, so text in a later one is not found. The search is
// case-sensitive, and null text or a null value counts as no match.
bool HasStringExtraDataContaining(const NiAVObject* object, const char* text) {
    const NiStringExtraData* extra = GetFirstStringExtraData(object);
    return extra != nullptr && extra->GetValue() != nullptr && text != nullptr &&
           std::strstr(extra->GetValue(), text) != nullptr;
}

void AddStringExtraData(NiAVObject* object, const char* text) {
    if (object != nullptr) {
        // The text serves both as the key it is stored under and as the value, so
        // HasStringExtraDataContaining can match it by content.
        object->AddExtraDataNamed(text, new NiStringExtraData(text));
    }
}
