#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"

class NiNode;

// Cluster fixtures: a fixture whose NIF name is a cluster of
// "tree_clusters.csv" shows up to ten trees of one kind around its point,
// through the cluster manager in shader mode, as kit instances without it,
// or as clones of the tree's classic NIF while classic trees are chosen.

// Where a cluster fixture lives; removal and colliders go to the store that
// creation used.
enum ClusterFixtureKind : int { CLUSTER_FIXTURE_NONE, CLUSTER_FIXTURE_MANAGED, CLUSTER_FIXTURE_PLACED };

// The cluster id of the fixture name (its extension made "nif"); 0 when
// none or without a cluster manager.
int FindClusterByName(const char* pcFileName);
// The cluster's tree is not SpeedTree-only (false for an unknown cluster).
bool IsClassicReplaceable(int iCluster);
// The store the cluster's fixtures are made in.
ClusterFixtureKind ClusterFixtureKindOf(int iCluster);

void LoadClusterFixtureTemplate(int iCluster);
void ReleaseClusterFixtureTemplate(int iCluster);
// The id to remove the fixture with, 0 when none could be drawn. The trees
// stand on the terrain (z is not used).
int CreateClusterFixture(int iCluster, NiNode* pkParent, const char* pcName, float fScale, float fX, float fY, float fZ,
                         int iHeading, bool bWorldFrame);
void RemoveClusterFixture(ClusterFixtureKind eKind, int iId);
// One collider per tree of the fixture (z is not used).
void CreateClusterColliders(ClusterFixtureKind eKind, int iId, float fX, float fY, float fZ, int16_t sRadius);
void RemoveClusterColliders(ClusterFixtureKind eKind, int iId);

// The raw positions of one cluster record, one walk at a time; false when
// the cluster is not the one walked, there is no manager, or the positions
// are used up (which ends the walk).
bool BeginClusterPositions(int iCluster, float& fX, float& fY, float& fZ);
bool NextClusterPosition(float& fX, int iCluster, float& fY, float& fZ);

// Classic NIF trees of the zone: made at zone entry while classic trees are
// chosen, dropped at zone exit.
void StartClassicTrees();
void StopClassicTrees();
void ShiftClassicClones(const NiVec3& kDelta);
