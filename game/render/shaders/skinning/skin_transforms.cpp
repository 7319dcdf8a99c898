/*
 * Builds the matrices a skinned draw needs and lays them out in its constant block: bones first,
 * then the clip matrix and the skin-to-world matrix. They stay in Direct3D's row-vector form while
 * being multiplied and are transposed only on entering the block.
 */
#include "game/render/shaders/skinning/skin_transforms.h"

#include <cstring>

#include "engine/core/math/ni_xform.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "game/render/shaders/skinning/skin_bone_matrices.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

// Swapping the rotation's indices turns it into row-vector form, where the translation belongs in
// the fourth row. The scale goes into the 3x3 part only.
D3DMATRIX MatrixOf(const NiXform& kXform)
{
    D3DMATRIX kOut{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            kOut.m[i][j] = kXform.m_kRotate.m_afEntry[j][i] * kXform.m_fScale;
    kOut._41 = kXform.m_kTranslate.x;
    kOut._42 = kXform.m_kTranslate.y;
    kOut._43 = kXform.m_kTranslate.z;
    kOut._44 = 1.0f;
    return kOut;
}

// Each register receives one matrix column, so the dot product of a row-vector position with
// register n gives component n of the result.
void PutTransposed(float (*afRegisters)[4], const D3DMATRIX& kMatrix)
{
    for (int iRow = 0; iRow < 4; ++iRow)
        for (int iColumn = 0; iColumn < 4; ++iColumn)
            afRegisters[iRow][iColumn] = kMatrix.m[iColumn][iRow];
}

}  // namespace

D3DMATRIX MultiplyMatrices(const D3DMATRIX& kA, const D3DMATRIX& kB)
{
    D3DXMATRIX kOut;
    const D3DXMATRIX kLeft(kA), kRight(kB);
    D3DXMatrixMultiply(&kOut, &kLeft, &kRight);
    return kOut;
}

uint32_t WriteSkinTransforms(const NiD3DShaderArgs& kArgs, NiDX9Renderer* pkRenderer, float (*afBlock)[4],
                             uint32_t uiFirstBoneRegister, uint32_t uiMaximumBones)
{
    D3DMATRIX kSkinToWorld = kArgs.m_pkWorld ? MatrixOf(*kArgs.m_pkWorld) : D3DMATRIX{};
    uint32_t uiBones = 0;
    if (kArgs.m_pkSkin && kArgs.m_pkPartition) {
        uiBones = CopySkinBoneMatrices(kArgs.m_pkGeometry, pkRenderer, kArgs.m_pkPartition,
                                       &afBlock[uiFirstBoneRegister][0], uiMaximumBones);
        // A skin's own matrix, when present, replaces the world transform. It must hold sixteen
        // floats in D3DMATRIX order and be picked before the clip product uses it.
        if (const float* pfSkinToWorld = kArgs.m_pkSkin->m_kRendererMatrices.m_pfSkinToWorld.get())
            std::memcpy(&kSkinToWorld, pfSkinToWorld, sizeof(kSkinToWorld));
    }
    const D3DMATRIX kClip = MultiplyMatrices(MultiplyMatrices(kSkinToWorld, pkRenderer->GetViewMatrix()),
                                             pkRenderer->GetProjectionMatrix());
    PutTransposed(afBlock, kClip);
    PutTransposed(afBlock + 4, kSkinToWorld);
    return uiBones;
}
