/*
 * Gathers the bone matrices one skin partition needs into a packed float array, after having the
 * renderer refresh them for the whole skin.
 */
#include "game/render/shaders/skinning/skin_bone_matrices.h"

#include <algorithm>
#include <cstring>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {
constexpr uint32_t FLOATS_PER_BONE = 12;
}  // namespace

uint32_t CopySkinBoneMatrices(NiGeometry* pkGeometry, NiDX9Renderer* pkRenderer,
                              const NiSkinPartition::Partition* pkPartition, float* pfOut, uint32_t uiMaximum)
{
    NiSkinInstance* pkSkin = pkGeometry ? pkGeometry->GetSkinInstance() : nullptr;
    if (!pkSkin || !pkRenderer || !pkPartition || !pfOut)
        return 0;
    // Must run before the matrices are read below. The 3 asks for three registers a bone, and the
    // cast is needed because the renderer takes a non-const partition.
    pkRenderer->PrepareSkinTransforms(pkSkin, const_cast<NiSkinPartition::Partition*>(pkPartition), false, 3, true);
    const NiSkinInstance::RendererMatrices& kMatrices = pkSkin->m_kRendererMatrices;
    // Three registers of four floats make the 12-float stride; any other layout would put the
    // offsets below in the wrong place.
    if (!kMatrices.m_pfBones || kMatrices.m_uiRegistersPerBone != 3)
        return 0;
    const uint32_t uiCount = std::min<uint32_t>(uiMaximum, pkPartition->m_usBones);
    for (uint32_t i = 0; i < uiCount; ++i) {
        // Maps the partition's slot to the skin's bone: if slot 1 holds bone 7, floats 84 to 95 go
        // to output floats 12 to 23.
        const uint32_t uiBone = pkPartition->m_pusBones[i];
        // An index beyond the skin's bones yields a zero matrix, which keeps the following slots
        // aligned and still counts in the result.
        if (uiBone < kMatrices.m_uiBoneCount)
            std::memcpy(pfOut + i * FLOATS_PER_BONE, kMatrices.m_pfBones.get() + uiBone * FLOATS_PER_BONE,
                        FLOATS_PER_BONE * sizeof(float));
        else
            std::memset(pfOut + i * FLOATS_PER_BONE, 0, FLOATS_PER_BONE * sizeof(float));
    }
    return uiCount;
}
