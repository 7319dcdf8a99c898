/*
 * Takes a by-value snapshot of what a pass plan depends on, so that a plan built for one draw can
 * be recognised as valid for another. Capture fills the snapshot from the draw's properties,
 * geometry and device limits, turning each texture slot into a flat record through CaptureMap. Key
 * condenses part of it into 32 bits for a quick first test, and operator== then decides.
 * TextureSetCount is also used by the planner itself, so snapshot and plan start from the same
 * count.
 */
#include "engine/dx9/shader/ni_d3d_pass_plan_inputs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

// operator== compares maps with memcmp, so padding bytes or float members in Map would make equal
// maps look different. This stops the build if a new member brings them in.
static_assert(std::has_unique_object_representations_v<NiD3DPassPlanInputs::Map>);

namespace {

// Bit patterns give exact identity: 0.0 and -0.0 count as different, while a NaN equals itself if
// its bits match.
uint32_t Bits(float fValue) { return std::bit_cast<uint32_t>(fValue); }

// Fields that do not apply keep their zero defaults, and the flags m_uiTransform and m_uiBump tell
// a missing transform or bump data from one whose values are all zero.
NiD3DPassPlanInputs::Map CaptureMap(const NiTextureSlot& kSlot, uint32_t uiSlot)
{
    NiD3DPassPlanInputs::Map kMap;
    kMap.m_uiSlot = uiSlot;
    kMap.m_pvTexture = kSlot.GetTexture();
    kMap.m_uiTexCoord = kSlot.m_uiTexCoord;
    kMap.m_uiClamp = kSlot.m_eClamp;
    kMap.m_uiFilter = kSlot.m_eFilter;
    if (kSlot.m_pkTransform) {
        kMap.m_uiTransform = 1;
        const float* pfMatrix = kSlot.m_pkTransform->GetMatrix();
        std::transform(pfMatrix, pfMatrix + 6, kMap.m_auiTransform, Bits);
    }
    if (uiSlot == NiTexturingProperty::BUMP_INDEX) {
        // The slot at the bump index need not be a bump slot; a plain one is recorded without bump
        // values.
        if (const auto* pkBump = dynamic_cast<const NiBumpMapSlot*>(&kSlot)) {
            kMap.m_uiBump = 1;
            const float afBump[6] = {pkBump->m_fLumaScale, pkBump->m_fLumaOffset, pkBump->m_fBumpMat00,
                                     pkBump->m_fBumpMat01, pkBump->m_fBumpMat10,  pkBump->m_fBumpMat11};
            std::transform(afBump, afBump + 6, kMap.m_auiBump, Bits);
        }
    }
    return kMap;
}

}  // namespace

uint32_t NiD3DPassPlanInputs::TextureSetCount(const NiD3DShaderArgs& kArgs)
{
    // Particles carry no texture coordinates of their own: the renderer draws
    // them from a scratch buffer of squares whose coordinates its key counts.
    const NiGeometryData* pkData = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetModelData() : nullptr;
    // The geometry's own count is used when its vertices are present, unless it is zero and there
    // are packed buffers to ask. In the key the count takes six bits, so this can return up to 63;
    // with neither source it is 0.
    if (pkData && pkData->GetVertices() && (pkData->GetTextureSets() != 0 || !kArgs.m_pkBufferData))
        return pkData->GetTextureSets();
    return kArgs.m_pkBufferData ? (kArgs.m_pkBufferData->m_uiKey >> NiDX9GeometryBufferData::KEY_TEXTURE_SHIFT) & 0x3F
                                : 0;
}

bool NiD3DPassPlanInputs::Capture(const NiD3DShaderArgs& kArgs, const NiDX9RenderState* pkRenderState,
                                  bool bTextureAlpha)
{
    auto* pkTexturing = PropertyOf<NiTexturingProperty>(kArgs.m_pkProperties, NiProperty::TEXTURING);
    const uint32_t uiSlots = pkTexturing ? pkTexturing->GetMapCount() : 0;
    // Checked before anything is written, so a refused draw leaves the earlier snapshot intact. It
    // also guarantees that the store into m_akMaps stays in range: 12 slots pass, 13 are refused.
    if (uiSlots > MAX_MAPS)
        return false;
    m_bGeometry = kArgs.m_pkGeometry != nullptr;
    m_bBufferData = kArgs.m_pkBufferData != nullptr;
    m_bProperties = kArgs.m_pkProperties != nullptr;
    m_bTextureAlpha = bTextureAlpha;
    m_uiTextureSets = TextureSetCount(kArgs);
    m_uiApplyMode = pkTexturing ? pkTexturing->GetApplyMode() : NiTexturingProperty::APPLY_MODULATE;
    m_uiSlotCount = uiSlots;
    m_uiMapCount = 0;
    // Maps are packed without gaps, but each keeps its slot number, so the same texture in another
    // slot does not compare equal.
    for (uint32_t i = 0; i < uiSlots; ++i)
        if (const NiTextureSlot* pkSlot = pkTexturing->GetMap(i))
            m_akMaps[m_uiMapCount++] = CaptureMap(*pkSlot, i);
    const auto* pkAlpha = PropertyOf<NiAlphaProperty>(kArgs.m_pkProperties, NiProperty::ALPHA);
    m_uiAlphaFlags = pkAlpha ? pkAlpha->GetFlags() : 0;
    const auto* pkFog = PropertyOf<NiFogProperty>(kArgs.m_pkProperties, NiProperty::FOG);
    m_bFog = pkFog && pkFog->GetFog();
    m_uiFogColor = pkRenderState ? pkRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0;
    m_uiStageLimit = NiD3DRenderPass::GetStageLimit();
    m_uiTextureLimit = NiD3DRenderPass::GetTextureLimit();
    return true;
}

// The map counts are compared before memcmp runs, so both sides hold that many valid entries.
// Leftovers beyond the count are ignored.
bool NiD3DPassPlanInputs::operator==(const NiD3DPassPlanInputs& kOther) const
{
    return m_bGeometry == kOther.m_bGeometry && m_bBufferData == kOther.m_bBufferData &&
           m_bProperties == kOther.m_bProperties && m_bTextureAlpha == kOther.m_bTextureAlpha &&
           m_uiTextureSets == kOther.m_uiTextureSets && m_uiApplyMode == kOther.m_uiApplyMode &&
           m_uiSlotCount == kOther.m_uiSlotCount && m_uiMapCount == kOther.m_uiMapCount &&
           m_uiAlphaFlags == kOther.m_uiAlphaFlags &&
           m_bFog == kOther.m_bFog && m_uiFogColor == kOther.m_uiFogColor &&
           m_uiStageLimit == kOther.m_uiStageLimit && m_uiTextureLimit == kOther.m_uiTextureLimit &&
           std::memcmp(m_akMaps, kOther.m_akMaps, m_uiMapCount * sizeof(Map)) == 0;
}

// Leaves out inputs such as the fog colour and the map transforms, so equal keys do not prove
// equal inputs and operator== must still confirm a match. Anything added here must also be
// compared there.
uint32_t NiD3DPassPlanInputs::Key() const
{
    // Small fields sit side by side: 2 maps, 7 slots and apply mode 2, with the rest zero, give
    // 0x20702.
    uint64_t uiKey = m_uiMapCount | uint64_t(m_uiSlotCount) << 8 | uint64_t(m_uiApplyMode) << 16 |
                     uint64_t(m_uiAlphaFlags) << 24 | uint64_t(m_uiTextureSets) << 40 | uint64_t(m_bFog) << 48 |
                     uint64_t(m_bTextureAlpha) << 49;
    // Multiplying after each texture makes the key depend on their order as well as on which ones
    // are used.
    for (uint32_t i = 0; i < m_uiMapCount; ++i)
        uiKey = (uiKey ^ reinterpret_cast<uintptr_t>(m_akMaps[i].m_pvTexture)) * 0x9E3779B97F4A7C15ull;
    // Folds the upper half into the result, since fields such as the texture set count lie above
    // bit 31 and would be lost in the cast.
    return uint32_t(uiKey ^ uiKey >> 32);
}
