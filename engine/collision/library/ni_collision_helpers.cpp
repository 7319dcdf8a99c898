/*
 * Applies one collision-data step to each object of a scene sub-tree. All public functions share
 * one recursive walk and differ only in the small function they pass to it. The create functions
 * for vertices and normals may add collision data to geometry on the way, while the update
 * functions work only on data that already exists.
 */
#include "engine/collision/library/ni_collision_helpers.h"

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"

namespace {

// Visits a parent before its children. The null check also covers empty child slots, because the
// recursion passes them in unchecked.
template <class Visit>
void ForEachInSubTree(NiAVObject* pkObject, const Visit& visit)
{
    if (!pkObject)
        return;
    visit(pkObject);
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            ForEachInSubTree(pkNode->GetChildAt(i), visit);
    }
}

// The collision data of an object, made first for a geometry without one.
NiCollisionData* GeometryData(NiAVObject* pkObject)
{
    NiCollisionData* pkData = NiCollisionData::FromObject(pkObject);
    // An object that already has a collision object of another type is left alone and gives null,
    // which the callers skip. Nodes without data give null too.
    if (!pkData && !pkObject->GetCollisionObject() && NiIsKindOf(&NiGeometry::ms_kClassInfo, pkObject))
        pkData = new NiCollisionData(pkObject);
    return pkData;
}

}  // namespace

namespace NiCollisionHelpers {

void CreateCollisionData(NiAVObject* pkObject)
{
    ForEachInSubTree(pkObject, [](NiAVObject* pkVisited) {
        // Any existing collision object blocks the creation, whatever its type. The pointer is not
        // kept here, so attaching the data is up to the constructor.
        if (!pkVisited->GetCollisionObject())
            new NiCollisionData(pkVisited);
    });
}

void CreateWorldVertices(NiAVObject* pkObject)
{
    ForEachInSubTree(pkObject, [](NiAVObject* pkVisited) {
        if (NiCollisionData* pkData = GeometryData(pkVisited))
            pkData->CreateWorldVertices();
    });
}

void UpdateWorldVertices(NiAVObject* pkObject)
{
    ForEachInSubTree(pkObject, [](NiAVObject* pkVisited) {
        // Uses the plain lookup, so an update never creates data.
        if (NiCollisionData* pkData = NiCollisionData::FromObject(pkVisited))
            pkData->UpdateWorldVertices();
    });
}

void CreateWorldNormals(NiAVObject* pkObject)
{
    ForEachInSubTree(pkObject, [](NiAVObject* pkVisited) {
        if (NiCollisionData* pkData = GeometryData(pkVisited))
            pkData->CreateWorldNormals();
    });
}

void UpdateWorldNormals(NiAVObject* pkObject)
{
    ForEachInSubTree(pkObject, [](NiAVObject* pkVisited) {
        if (NiCollisionData* pkData = NiCollisionData::FromObject(pkVisited))
            pkData->UpdateWorldNormals();
    });
}

}  // namespace NiCollisionHelpers
