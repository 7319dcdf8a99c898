#pragma once

#include <cstdint>

#include "engine/render/skin/ni_skin_partition.h"

class NiDX9Renderer;
class NiGeometry;

// Has the renderer compute the bone matrices of the geometry's skin in the
// three-row form (12 floats a bone) and copies those of the partition's
// bones, in partition order, into the output: at most the maximum count;
// returns the number written.
uint32_t CopySkinBoneMatrices(NiGeometry* pkGeometry, NiDX9Renderer* pkRenderer,
                              const NiSkinPartition::Partition* pkPartition, float* pfOut, uint32_t uiMaximum);
