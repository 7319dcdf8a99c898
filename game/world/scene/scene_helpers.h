#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

class NiAVObject;
class NiGeometry;
class NiLines;
class NiStringExtraData;
class NiTriShape;
class NiTriShapeData;
class NiTriShapeDynamicData;
class NiTriStripsData;

// Small stateless helpers of the world code over engine scene objects.

// The game's collision codes over the engine's collision modes.
enum GameCollisionCode : int {
    kCollideNone = 0,
    kCollideNoTest = 1,
    kCollideBoxes = 2,
    kCollideTriangles = 3,
    kCollideContinue = 4,
};

// Objects without collision data and codes outside 0..4 are left alone.
void SetCollisionMode(NiAVObject* object, int code);
// 1 (no test) without collision data or for a mode outside 0..3.
int GetCollisionMode(const NiAVObject* object);

// Geometry made from copies of the given arrays (null arrays stay absent);
// one texture-coordinate set when coordinates are given.
NiTriShape* CreateTriShape(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                           const NiRGBA* colours, const NiPoint2* textureCoordinates, std::uint16_t triangleCount,
                           const std::uint16_t* triangles);
NiTriShapeData* CreateTriShapeData(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                                   const NiRGBA* colours, const NiPoint2* textureCoordinates,
                                   std::uint16_t triangleCount, const std::uint16_t* triangles);
NiTriShapeDynamicData* CreateTriShapeDynamicData(std::uint16_t vertexCount, const NiVec3* vertices,
                                                 const NiVec3* normals, const NiRGBA* colours,
                                                 const NiPoint2* textureCoordinates, std::uint16_t triangleCount,
                                                 const std::uint16_t* triangles, std::uint16_t activeVertexCount,
                                                 std::uint16_t activeTriangleCount);
NiTriStripsData* CreateTriStripsData(std::uint16_t vertexCount, const NiVec3* vertices, const NiVec3* normals,
                                     const NiRGBA* colours, const NiPoint2* textureCoordinates,
                                     std::uint16_t triangleCount, std::uint16_t stripCount,
                                     const std::uint16_t* stripLengths, const std::uint16_t* strips);
// The connection flags say which vertex joins the next.
NiLines* CreateLines(std::uint16_t vertexCount, const NiVec3* vertices, const NiRGBA* colours,
                     const std::uint8_t* connections);
// Only dynamic triangle data keep the count; nothing for null.
void SetActiveVertexCount(NiGeometry* geometry, std::uint16_t count);

// World-space arrays of the object's collision data, or null.
const NiVec3* GetCollisionWorldVertices(const NiAVObject* object);
const NiVec3* GetCollisionWorldNormals(const NiAVObject* object);

// Updates an object's transforms (time 0) and refreshes its property and
// effect states; nothing for null.
void RefreshSceneObject(NiAVObject* object);

// String extra data: only the object's first string extra data is looked at.
NiStringExtraData* GetFirstStringExtraData(const NiAVObject* object);
bool HasStringExtraDataContaining(const NiAVObject* object, const char* text);
void AddStringExtraData(NiAVObject* object, const char* text);
