/*
 * Resolves the predefined constant names of vertex programs to numbers and works out the values
 * behind them. ValidatePredefinedEntry has to come first: it stores the number and type in the
 * entry, and for matrices the register count, which SetPredefinedConstant later relies on to
 * compute a value and send it to the program. Transforms come from the renderer's view, projection
 * and world matrices, or from the skin-to-world matrix kept on the skin instance.
 * ComputePredefinedOperand yields transform, material and time values without sending them.
 */
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_values.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "platform/d3dx9/d3dx9_math.h"

namespace {

using Entry = NiD3DShaderConstantMapEntry;
using Table = NiD3DConstantTable;

// The position of a name is its Predefined number, and ComputeTransform derives inverse, transpose
// and product from that number, so the order must not change.
constexpr const char* s_apcNames[Table::PREDEFINED_COUNT] = {
    "Invalid", "Projection", "InvProjection", "View", "InvView", "World", "InvWorld", "WorldView",
    "InvWorldView", "ViewProj", "InvViewProj", "WorldViewProj", "InvWorldViewProj", "ProjectionTranspose",
    "InvProjectionTranspose", "ViewTranspose", "InvViewTranspose", "WorldTranspose", "InvWorldTranspose",
    "WorldViewTranspose", "InvWorldViewTranspose", "ViewProjTranspose", "InvViewProjTranspose",
    "WorldViewProjTranspose", "InvWorldViewProjTranspose", "SkinWorldView", "InvSkinWorldView",
    "SkinWorldViewTranspose", "InvSkinWorldViewTranspose", "SkinWorldViewProj", "InvSkinWorldViewProj",
    "SkinWorldViewProjTranspose", "InvSkinWorldViewProjTranspose", "BoneMatrix3", "BoneMatrix4",
    "SkinBoneMatrix3", "SkinBoneMatrix4", "LightPosWS", "LightDirWS", "LightPosOS", "LightDirOS",
    "MaterialDiffuse", "MaterialAmbient", "MaterialSpecular", "MaterialEmissive", "MaterialPower", "EyePos",
    "EyeDir", "TaylorSin", "TaylorCos", "time", "sin_time", "cos_time", "tan_time", "time_sin_cos_tan",
};

// Starts at 1 because 0 doubles as the not-found answer; the text "Invalid" therefore gives 0 as
// well.
uint32_t FindName(const char* pcName)
{
    for (uint32_t i = 1; i < Table::PREDEFINED_COUNT; ++i)
        if (strcasecmp(s_apcNames[i], pcName) == 0)
            return i;
    return 0;
}

bool IsBoneMatrix(uint32_t uiNumber) { return uiNumber >= Table::BONE_MATRIX3 && uiNumber <= Table::SKIN_BONE_MATRIX4; }

// Suffix 3 has an effect on the plain transforms alone. Skin transforms are 4x4 whatever the
// suffix, and numbers that are not matrices count as four-float values.
uint32_t TypeOf(uint32_t uiNumber, uint32_t uiSuffix)
{
    if (uiNumber <= Table::INV_WORLD_VIEW_PROJ_TRANSPOSE)
        return uiSuffix == 3 ? Entry::TYPE_MATRIX3 : Entry::TYPE_MATRIX4;
    if (uiNumber <= Table::INV_SKIN_WORLD_VIEW_PROJ_TRANSPOSE)
        return Entry::TYPE_MATRIX4;
    if (uiNumber == Table::BONE_MATRIX3 || uiNumber == Table::SKIN_BONE_MATRIX3)
        return Entry::TYPE_MATRIX3;
    if (uiNumber == Table::BONE_MATRIX4 || uiNumber == Table::SKIN_BONE_MATRIX4)
        return Entry::TYPE_MATRIX4;
    return Entry::TYPE_POINT4;
}

// For row vectors the left matrix acts first, so world times view takes a point from model space
// to view space.
D3DXMATRIX Product(const D3DMATRIX& kA, const D3DMATRIX& kB)
{
    D3DXMATRIX kResult;
    const D3DXMATRIX kLeft(kA);
    const D3DXMATRIX kRight(kB);
    D3DXMatrixMultiply(&kResult, &kLeft, &kRight);
    return kResult;
}

}  // namespace

uint32_t NiD3DConstantTable::LookUpPredefined(const char* pcKey, uint32_t& uiSuffix)
{
    uiSuffix = 4;
    // Checked before the copy, since strcpy has no bound of its own; the extra byte in acName
    // holds the terminator.
    if (!pcKey || std::strlen(pcKey) > MAX_PREDEFINED_NAME)
        return 0;
    char acName[MAX_PREDEFINED_NAME + 1];
    std::strcpy(acName, pcKey);
    if (char* pcUnderscore = std::strchr(acName, '_')) {
        // Only a single digit that follows the first underscore and ends the name is a suffix.
        // World_3 becomes World with suffix 3, while sin_time and time_sin_cos_tan stay whole.
        if (std::isdigit(static_cast<unsigned char>(pcUnderscore[1])) && pcUnderscore[2] == '\0') {
            uiSuffix = uint32_t(pcUnderscore[1] - '0');
            *pcUnderscore = '\0';
        }
    }
    return FindName(acName);
}

const char* NiD3DConstantTable::GetPredefinedName(uint32_t uiNumber)
{
    return uiNumber < PREDEFINED_COUNT ? s_apcNames[uiNumber] : nullptr;
}

uint32_t NiD3DConstantTable::ValidatePredefinedEntry(NiD3DShaderConstantMapEntry* pkEntry)
{
    uint32_t uiSuffix = 4;
    const uint32_t uiNumber = LookUpPredefined(pkEntry->GetKey(), uiSuffix);
    if (uiNumber == INVALID_CONSTANT)
        return INVALID;
    pkEntry->SetPredefined(uiNumber);
    pkEntry->SetType(Entry::Type(TypeOf(uiNumber, uiSuffix)));
    // The upper 16 bits of the extra word hold the bone count, so BoneMatrix3 with 20 bones takes
    // 3 x 20 = 60 registers. No count is set here for light, material, eye and time entries.
    const uint32_t uiBones = pkEntry->GetExtra() >> 16;
    if (uiNumber <= INV_WORLD_VIEW_PROJ_TRANSPOSE)
        pkEntry->SetRegisterCount(uiSuffix);
    else if (uiNumber <= INV_SKIN_WORLD_VIEW_PROJ_TRANSPOSE)
        pkEntry->SetRegisterCount(4);
    else if (uiNumber == BONE_MATRIX3 || uiNumber == SKIN_BONE_MATRIX3)
        pkEntry->SetRegisterCount(3 * uiBones);
    else if (uiNumber == BONE_MATRIX4 || uiNumber == SKIN_BONE_MATRIX4)
        pkEntry->SetRegisterCount(4 * uiBones);
    // Attached here because SetPredefinedConstant sends the entry's own data for these two.
    if (uiNumber == TAYLOR_SIN)
        pkEntry->SetData(16, 16, NiD3DConstantValues::TAYLOR_SIN, false);
    else if (uiNumber == TAYLOR_COS)
        pkEntry->SetData(16, 16, NiD3DConstantValues::TAYLOR_COS, false);
    return SUCCESS;
}

// Callers must rule out 0 first, because uiNumber - 1 would wrap around.
bool NiD3DConstantTable::ComputeTransform(uint32_t uiNumber, const NiD3DShaderArgs& kArgs, float* pfMatrix) const
{
    if (!m_pkD3DRenderer)
        return false;
    const D3DMATRIX& kView = m_pkD3DRenderer->GetViewMatrix();
    const D3DMATRIX& kProjection = m_pkD3DRenderer->GetProjectionMatrix();
    D3DXMATRIX kMatrix;
    bool bInvert;
    bool bTranspose;
    if (uiNumber <= INV_WORLD_VIEW_PROJ_TRANSPOSE) {
        // Numbers 1 to 12 are plain and 13 to 24 transposed, in the same order. Within a group the
        // low bit selects the inverse and the rest the product: 20 gives index 7, hence the
        // inverse transpose of case 3, world times view.
        bTranspose = uiNumber > 12;
        const uint32_t uiIndex = bTranspose ? uiNumber - 13 : uiNumber - 1;
        bInvert = (uiIndex & 1) != 0;
        const D3DMATRIX& kWorld = m_pkD3DRenderer->GetWorldMatrix();
        switch (uiIndex / 2) {
        case 0:
            kMatrix = kProjection;
            break;
        case 1:
            kMatrix = kView;
            break;
        case 2:
            kMatrix = kWorld;
            break;
        case 3:
            kMatrix = Product(kWorld, kView);
            break;
        case 4:
            kMatrix = Product(kView, kProjection);
            break;
        default:
            kMatrix = Product(Product(kWorld, kView), kProjection);
            break;
        }
    } else {
        if (!kArgs.m_pkSkin || !kArgs.m_pkSkin->m_kRendererMatrices.m_pfSkinToWorld)
            return false;
        D3DMATRIX kSkinToWorld;
        std::memcpy(&kSkinToWorld, kArgs.m_pkSkin->m_kRendererMatrices.m_pfSkinToWorld.get(), 64);
        // Bit 0 inverts, bit 1 transposes and indices from 4 up include the projection. Number 31
        // gives index 6: transposed, not inverted, with projection.
        const uint32_t uiIndex = uiNumber - SKIN_WORLD_VIEW;
        bInvert = (uiIndex & 1) != 0;
        bTranspose = (uiIndex & 2) != 0;
        kMatrix = Product(kSkinToWorld, kView);
        if (uiIndex >= 4)
            kMatrix = Product(kMatrix, kProjection);
    }
    if (bInvert)
        D3DXMatrixInverse(&kMatrix, nullptr, &kMatrix);
    if (bTranspose)
        D3DXMatrixTranspose(&kMatrix, &kMatrix);
    std::memcpy(pfMatrix, &kMatrix, 64);
    return true;
}

bool NiD3DConstantTable::ComputePredefinedOperand(NiD3DShaderConstantMapEntry* pkEntry,
                                                  const NiD3DShaderArgs& kArgs, float* pfValue, uint32_t& uiType)
{
    const uint32_t uiNumber = pkEntry->GetPredefined();
    // The suffix itself is not stored, so it is recovered from the type set during validation.
    // uiType is written even when the result is false.
    uiType = TypeOf(uiNumber, pkEntry->GetType() == Entry::TYPE_MATRIX3 ? 3 : 4);
    if (uiNumber <= INV_SKIN_WORLD_VIEW_PROJ_TRANSPOSE)
        return uiNumber != INVALID_CONSTANT && ComputeTransform(uiNumber, kArgs, pfValue);
    if (uiNumber >= MATERIAL_DIFFUSE && uiNumber <= MATERIAL_POWER)
        return MaterialValue(kArgs, uiNumber - MATERIAL_DIFFUSE, pfValue);
    float fTime;
    if (uiNumber >= TIME && uiNumber <= TIME_SIN_COS_TAN && GetUpdateTime(kArgs, fTime)) {
        TimeValue(fTime, uiNumber - TIME, pfValue);
        return true;
    }
    // Bone, light, eye and Taylor numbers have no operand form and end here, as does a time
    // constant when no time is available.
    return false;
}

uint32_t NiD3DConstantTable::SetPredefinedConstant(NiD3DShaderConstantMapEntry* pkEntry,
                                                   const NiD3DShaderArgs& kArgs)
{
    const uint32_t uiNumber = pkEntry->GetPredefined();
    float afValue[16] = {};
    if (uiNumber == INVALID_CONSTANT || uiNumber >= PREDEFINED_COUNT)
        return INVALID;
    if (IsBoneMatrix(uiNumber)) {
        const NiSkinInstance* pkSkin = kArgs.m_pkSkin;
        if (!pkSkin || !kArgs.m_pkPartition || !pkSkin->m_kRendererMatrices.m_pfBones || !m_pkProgram)
            return SUCCESS;
        const NiSkinPartition::Partition& kPartition = *kArgs.m_pkPartition;
        // The matrices are indexed by skin bone, so the partition's own bone list has to go with
        // them.
        m_pkProgram->SetVertexConstantArray(pkEntry, pkSkin->m_kRendererMatrices.m_pfBones.get(),
                                            kPartition.m_usBones, pkSkin->m_kRendererMatrices.m_uiRegistersPerBone,
                                            kPartition.m_pusBones);
        return SUCCESS;
    }
    if ((uiNumber >= LIGHT_POS_WS && uiNumber <= LIGHT_DIR_OS) || uiNumber == EYE_POS || uiNumber == EYE_DIR)
        return SUCCESS;
    if (uiNumber == TAYLOR_SIN || uiNumber == TAYLOR_COS) {
        SendConstant(pkEntry, pkEntry->GetData(), 0);
        return SUCCESS;
    }
    // Bone, light, eye and Taylor numbers have left by now, so plain comparisons suffice: 50 to 54
    // are time, 41 to 45 material and 1 to 32 transforms.
    if (uiNumber >= TIME) {
        float fTime;
        // A missing time is reported as NOT_FOUND, whereas a missing material or matrix sends
        // nothing and still returns SUCCESS.
        if (!GetUpdateTime(kArgs, fTime))
            return NOT_FOUND;
        TimeValue(fTime, uiNumber - TIME, afValue);
    } else if (uiNumber >= MATERIAL_DIFFUSE) {
        if (!MaterialValue(kArgs, uiNumber - MATERIAL_DIFFUSE, afValue))
            return SUCCESS;
    } else if (!ComputeTransform(uiNumber, kArgs, afValue)) {
        return SUCCESS;
    }
    SendConstant(pkEntry, afValue, 0);
    return SUCCESS;
}

bool NiD3DConstantTable::SendConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvValue,
                                      uint32_t uiRegisters)
{
    return m_pkProgram && m_pkProgram->SetVertexConstant(pkEntry, pvValue, uiRegisters);
}
