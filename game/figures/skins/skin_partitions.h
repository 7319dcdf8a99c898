#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/skin/ni_skin_partition.h"

class NiAVObject;

using SkinPartitionRecord = NiSkinPartition::Partition;

// The number of bones two partitions use together, as an ascending union in
// kUnion; limit + 1 as soon as it passes the limit, or when either has strips,
// names a vertex or bone it does not have, or the two would reach 65535
// triangles or vertices.
int UnionBoneCount(const SkinPartitionRecord& kA, const SkinPartitionRecord& kB, int iLimit,
                   std::vector<uint16_t>& kUnion);
// One partition over the union's bones drawing B's triangles, then A's, its
// vertices numbered in first use, with the larger bones-per-vertex. The
// union is one that UnionBoneCount accepted for the pair.
void MergePartitions(const SkinPartitionRecord& kA, const SkinPartitionRecord& kB,
                     const std::vector<uint16_t>& kUnion, SkinPartitionRecord& kOut);
// A copy of the source with its vertex map and bone indices moved on by the
// offsets and without strips.
void CopyPartition(SkinPartitionRecord& kTarget, const SkinPartitionRecord& kSource, uint16_t usVertexOffset,
                   uint16_t usBoneOffset);
// Every skinned triangle geometry below the object gets partitions that
// each use at most iLimit bones (at most 256) and iBonesPerVertex bones per
// vertex: rebuilt when a partition breaks the limits or lacks a palette,
// else merged pairwise where the union of bones fits.
void RepartitionSkin(NiAVObject* pkObject, int iLimit, int iBonesPerVertex);
