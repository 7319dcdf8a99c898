// Model and skinning transforms of the draw path.
#include <algorithm>
#include <cstring>

#include "engine/core/scene/ni_av_object.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// The transform as a row-vector matrix: rotation x scale, translation row.
D3DMATRIX MatrixOf(const NiXform& kXform)
{
    // The zeroed start leaves the first three rows with 0 in the fourth column. Swapping the
    // indices transposes the rotation for row vectors, and the translation is not scaled: scale 2
    // with no rotation and x = 5 gives a diagonal of 2, 2, 2, 1 and _41 = 5.
    D3DMATRIX kMatrix{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            kMatrix.m[i][j] = kXform.m_kRotate.m_afEntry[j][i] * kXform.m_fScale;
    kMatrix._41 = kXform.m_kTranslate.x;
    kMatrix._42 = kXform.m_kTranslate.y;
    kMatrix._43 = kXform.m_kTranslate.z;
    kMatrix._44 = 1.0f;
    return kMatrix;
}

// Both bounds count as unit scale, so 1.005 passes as unscaled and 1.02 does not.
bool ScaleOutsideUnit(float fScale) { return fScale < 0.99f || fScale > 1.01f; }

}  // namespace

void NiDX9Renderer::SetModelTransform(const NiXform& kWorld, bool bSetDevice)
{
    m_kWorld = MatrixOf(kWorld);
    if (bSetDevice && m_spDevice)
        m_spDevice->SetTransform(D3DTS_WORLD, &m_kWorld);
    if (m_spRenderState)
        m_spRenderState->ApplyModelScale(kWorld);
}

void NiDX9Renderer::SetSkinPartitionMatrices(NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition,
                                             const NiXform&)
{
    if (!pkSkin || !pkPartition || !m_spDevice)
        return;
    const NiSkinInstance::RendererMatrices& kMatrices = pkSkin->m_kRendererMatrices;
    // The copy below steps 16 floats per bone, which fits only the four-register layout. It also
    // takes the matrices untransposed, as PrepareSkinTransforms stores them for layout 4 in world
    // space.
    if (!kMatrices.m_pfBones || kMatrices.m_uiRegistersPerBone != 4)
        return;
    const uint32_t uiBones = std::min<uint32_t>(pkPartition->m_usBones, 4);
    for (uint32_t i = 0; i < uiBones; ++i) {
        const uint32_t uiBone = pkPartition->m_pusBones[i];
        if (uiBone >= kMatrices.m_uiBoneCount)
            continue;
        D3DMATRIX kMatrix;
        std::memcpy(&kMatrix, kMatrices.m_pfBones.get() + size_t(uiBone) * 16, sizeof(kMatrix));
        // Slot i is the position in the partition's bone list, not the skin's bone number. Slot 0
        // is the same device state as D3DTS_WORLD, so it replaces a matrix set there by
        // SetModelTransform.
        m_spDevice->SetTransform(D3DTS_WORLDMATRIX(i), &kMatrix);
    }
}

void NiDX9Renderer::PrepareSkinTransforms(NiSkinInstance* pkSkin, NiSkinPartition::Partition*, bool bWorldSpace,
                                          uint32_t uiLayout, bool bWithWorld)
{
    if (!pkSkin || !pkSkin->GetSkinData())
        return;
    NiSkinInstance::RendererMatrices& kMatrices = pkSkin->m_kRendererMatrices;
    const uint32_t uiFrame = m_spVBManager ? m_spVBManager->GetFrameID() : 0;
    // One preparation serves the draws of this skin that share a frame number, so the first call
    // settles space and layout for the later ones.
    if (kMatrices.m_pfBones && kMatrices.m_uiFrameID == uiFrame)
        return;
    const NiSkinData* pkData = pkSkin->GetSkinData();
    const uint32_t uiBones = std::min(pkData->GetBoneCount(), pkSkin->GetBoneCount());
    const uint32_t uiRegisters = uiLayout == 4 ? 4 : 3;
    // A buffer with room for more bones is kept. Twenty bones at three registers take 20 x 3 x 4 =
    // 240 floats.
    if (!kMatrices.m_pfBones || kMatrices.m_uiBoneCount < uiBones || kMatrices.m_uiRegistersPerBone != uiRegisters) {
        kMatrices.m_pfBones = std::make_unique<float[]>(size_t(uiBones) * uiRegisters * 4);
        kMatrices.m_uiBoneCount = uiBones;
        kMatrices.m_uiRegistersPerBone = uiRegisters;
    }
    kMatrices.m_uiFrameID = uiFrame;

    // Skin space from world space: the root parent's inverse world
    // transform, then the root-parent-to-skin transform.
    NiXform kRootInverse;
    if (NiAVObject* pkRootParent = pkSkin->GetRootParent())
        pkRootParent->GetWorldTransform().Invert(kRootInverse);
    const NiXform kWorldToSkin = pkData->GetRootParentToSkin().Compose(kRootInverse);
    // ComputeTransform of the constant table reads this matrix for the skin constants and fails
    // when it was never made.
    if (bWithWorld) {
        NiXform kSkinToWorld;
        kWorldToSkin.Invert(kSkinToWorld);
        if (!kMatrices.m_pfSkinToWorld)
            kMatrices.m_pfSkinToWorld = std::make_unique<float[]>(16);
        const D3DMATRIX kRootMatrix = MatrixOf(kSkinToWorld);
        std::memcpy(kMatrices.m_pfSkinToWorld.get(), &kRootMatrix, 64);
    }
    bool bScaled = ScaleOutsideUnit(kWorldToSkin.m_fScale);
    for (uint32_t i = 0; i < uiBones; ++i) {
        const NiAVObject* pkBone = pkSkin->GetBones()[i];
        const NiXform& kSkinToBone = pkData->GetBoneData()[i].m_kSkinToBone;
        // Compose applies its right-hand transform first: skin to bone, then bone to world, then
        // back to skin space unless world space is wanted.
        NiXform kBone = pkBone ? pkBone->GetWorldTransform().Compose(kSkinToBone) : kSkinToBone;
        if (!bWorldSpace)
            kBone = kWorldToSkin.Compose(kBone);
        bScaled = bScaled || ScaleOutsideUnit(kBone.m_fScale);
        const D3DMATRIX kMatrix = MatrixOf(kBone);
        float* pfOut = kMatrices.m_pfBones.get() + size_t(i) * uiRegisters * 4;
        if (uiRegisters == 4) {
            // Skin-space matrices are stored transposed, so each run of four floats is one matrix
            // column; world-space ones are copied in row order.
            if (uiLayout != 3 && !bWorldSpace) {
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        pfOut[r * 4 + c] = kMatrix.m[c][r];
            } else {
                std::memcpy(pfOut, &kMatrix, 64);
            }
        } else {
            // The fourth column, always 0, 0, 0, 1, is dropped and the other three are written as
            // rows of four, which puts the translation in floats 3, 7 and 11.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    pfOut[r * 4 + c] = kMatrix.m[c][r];
        }
    }
    if (m_spRenderState)
        m_spRenderState->SetNormalizeRequest(bScaled);
}
