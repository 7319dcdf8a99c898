#pragma once

#include "engine/collision/collision/ni_collision_intersect.h"
#include "engine/collision/group/ni_collision_group_record.h"

// The traversal of two scene sub-trees. Every function returns 1 when a
// collide callback asked to end the pair, else 0.
namespace NiCollisionTraversal {

int CollidePair(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB);
int CollideSwitch(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB);
int CollideGeometry(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB);
// A node against the other side: decides from both modes what to compare.
int Run(float fStep, NiCollisionGroupRecord& kA, NiCollisionGroupRecord& kB);

bool TestWorldBounds(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1);
bool FindWorldBounds(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1, float& fTime, NiVec3& kPoint,
                     bool bCalcNormals, NiVec3& kNormal0, NiVec3& kNormal1);
// The triangles of one object against the other's world volume; the record's
// first side is object 0.
int CollideTrianglesWithVolume(float fStep, NiAVObject* pkTriangles, NiAVObject* pkVolume, bool bCalcNormals,
                               NiCollisionIntersect& kRecord);
int CollideTrianglesWithTriangles(float fStep, NiAVObject* pkObject0, NiAVObject* pkObject1, bool bCalcNormals,
                                  NiCollisionIntersect& kRecord);

}  // namespace NiCollisionTraversal
