/*
 * Translates an object's engine properties into Direct3D 9 device state while keeping a copy of
 * what the device holds, so that repeated values are filtered out. Filtering has two levels:
 * UpdateRenderState skips a property whose inputs equal the last applied ones, and SetRenderState
 * skips a value already current. The levels are tied together by the touched-kind bits, which a
 * state change from elsewhere sets so that the owning property is applied again. Shaders, vertex
 * formats, texture stages and samplers have similar caches, with a saved value beside the current
 * one for a later restore. InitRenderStates has to run before the caches can be relied on, because
 * it brings them and the device to the same values. Without a device, the calls to it are skipped
 * and the caches are still updated.
 */
#include "engine/dx9/render_state/ni_dx9_render_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "engine/core/math/ni_xform.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_dither_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state_tables.h"

namespace Tables = NiDX9RenderStateTables;

// Shared by all instances. Both shader counters rise when the cached shader is replaced or
// cleared, not when a set is skipped as redundant.
uint32_t NiDX9RenderState::ms_uiPixelShaderChanges = 0;
uint32_t NiDX9RenderState::ms_uiVertexShaderChanges = 0;
// Incremented before use, so the first instance gets number 1. A property with null renderer data
// reads as cache number 0 and therefore matches no instance.
uint32_t NiDX9RenderState::ms_uiMaterialCaches = 0;

namespace {

// Saved values that differ from any real shader, declaration or format.
template <class T>
T* SavedSentinel()
{
    // Address 1 cannot be a real interface pointer because of alignment. The value is just
    // compared and never dereferenced, and it is distinct from null, which is a valid shader to
    // set.
    return reinterpret_cast<T*>(uintptr_t(1));
}

D3DCOLORVALUE ColorValue(const NiColor& kColor, float fAlpha) { return {kColor.r, kColor.g, kColor.b, fAlpha}; }

// The structure is 17 floats without padding, so a byte compare covers exactly the values. It can
// call 0.0 and -0.0 different, which costs one extra SetMaterial and nothing else.
bool SameMaterial(const D3DMATERIAL9& kA, const D3DMATERIAL9& kB) { return std::memcmp(&kA, &kB, sizeof(kA)) == 0; }

constexpr uint32_t KindBit(uint32_t uiType) { return 1u << uiType; }

// Word by word: the inputs of a draw were just written a word at a time, and
// a wider read of them stalls until those writes retire.
template <class Inputs>
bool SameInputs(const Inputs& kA, const Inputs& kB)
{
    for (size_t i = 0; i < kA.size(); ++i)
        if (kA[i] != kB[i])
            return false;
    return true;
}

// The property kind (as its bit) whose application sets each render state.
constexpr std::array<uint32_t, NiDX9RenderState::RENDER_STATE_COUNT> STATE_KINDS = [] {
    // States that no entry below lists keep 0, so changing one of them, such as
    // D3DRS_NORMALIZENORMALS, makes no property apply again. A state newly written by an Apply
    // method must be added to its owner's list, or outside changes to it go unnoticed.
    std::array<uint32_t, NiDX9RenderState::RENDER_STATE_COUNT> auiKinds{};
    const struct {
        uint32_t m_uiType;
        std::initializer_list<uint32_t> m_kStates;
    } akOwners[] = {
        {NiProperty::WIREFRAME, {D3DRS_FILLMODE}},
        {NiProperty::SHADE, {D3DRS_SHADEMODE}},
        {NiProperty::ALPHA,
         {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ALPHATESTENABLE, D3DRS_ALPHAFUNC,
          D3DRS_ALPHAREF}},
        {NiProperty::ZBUFFER, {D3DRS_ZENABLE, D3DRS_ZFUNC, D3DRS_ZWRITEENABLE}},
        {NiProperty::DITHER, {D3DRS_DITHERENABLE}},
        {NiProperty::SPECULAR, {D3DRS_SPECULARENABLE}},
        {NiProperty::STENCIL,
         {D3DRS_STENCILENABLE, D3DRS_STENCILFUNC, D3DRS_STENCILREF, D3DRS_STENCILMASK, D3DRS_STENCILFAIL,
          D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_CULLMODE}},
        {NiProperty::FOG,
         {D3DRS_FOGENABLE, D3DRS_FOGDENSITY, D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGTABLEMODE, D3DRS_FOGVERTEXMODE,
          D3DRS_RANGEFOGENABLE, D3DRS_FOGCOLOR}},
    };
    for (const auto& kOwner : akOwners)
        for (uint32_t uiState : kOwner.m_kStates)
            auiKinds[uiState] = KindBit(kOwner.m_uiType);
    return auiKinds;
}();

// The kinds a property set's update applies, in its order (the material
// keeps its own record of what it sent).
constexpr uint32_t UPDATE_ORDER[] = {NiProperty::WIREFRAME, NiProperty::SHADE,   NiProperty::ALPHA,
                                     NiProperty::ZBUFFER,   NiProperty::DITHER,  NiProperty::SPECULAR,
                                     NiProperty::STENCIL,   NiProperty::MATERIAL, NiProperty::FOG};

}  // namespace

// The initialiser list copies the caps first, since both ReadRenderStateCaps and the constant
// cache read m_kCaps. No device state is sent here; that is left to InitRenderStates.
NiDX9RenderState::NiDX9RenderState(NiDX9Renderer* pkRenderer, IDirect3DDevice9* pkDevice, const D3DCAPS9& kCaps,
                                   bool bFirstOption, bool bSecondOption, bool b16BitDepth, bool bStencil,
                                   bool bSoftwareVertexProcessing, bool bMixedVertexProcessing)
    : m_pkRenderer(pkRenderer),
      m_spDevice(pkDevice),
      m_kCaps(kCaps),
      m_b16BitDepth(b16BitDepth),
      m_bSoftwareFlag(bSoftwareVertexProcessing),
      m_bMixedFlag(bMixedVertexProcessing),
      m_uiMaterialCache(++ms_uiMaterialCaches)
{
    if (bFirstOption)
        m_uiOptions |= OPTION_FIRST;
    if (bSecondOption)
        m_uiOptions |= OPTION_SECOND;
    if (bStencil)
        m_uiOptions |= OPTION_STENCIL;
    // Takes the place of the table's D3DRS_ZENABLE entry in InitRenderStateDefaults.
    m_uiZEnableDefault = bSecondOption || bStencil ? 1 : 0;
    // Kept for the object's lifetime so that DisableAlpha can apply it like any other alpha
    // property.
    m_spDefaultAlpha = new NiAlphaProperty;
    m_spDefaultAlpha->SetFlags(0x00EC);
    ReadRenderStateCaps();
    m_spConstants = new NiDX9ShaderConstantCache(m_kCaps);
}

NiDX9RenderState::~NiDX9RenderState() = default;

// Derives the option bits that depend on the device caps. Those three are cleared first so that a
// repeated call cannot leave a stale one, while the bits chosen in the constructor survive. All
// kinds are touched because the Apply methods depend on these options.
void NiDX9RenderState::ReadRenderStateCaps()
{
    TouchKinds(~0u);
    m_uiOptions &= ~(OPTION_TABLE_FOG | OPTION_WBUFFER | OPTION_INDEPENDENT_UV);
    // Table fog is used only if the device also supports w-based fog; either cap alone leaves the
    // option off.
    if ((m_kCaps.RasterCaps & D3DPRASTERCAPS_FOGTABLE) && (m_kCaps.RasterCaps & D3DPRASTERCAPS_WFOG))
        m_uiOptions |= OPTION_TABLE_FOG;
    if (m_kCaps.RasterCaps & D3DPRASTERCAPS_WBUFFER)
        m_uiOptions |= OPTION_WBUFFER;
    if (m_kCaps.TextureAddressCaps & D3DPTADDRESSCAPS_INDEPENDENTUV)
        m_uiOptions |= OPTION_INDEPENDENT_UV;
    // A mixed device starts with software processing off and can switch later through
    // SetSoftwareVertexProcessing. Any other device keeps this value, as that method then returns
    // early.
    m_bSoftwareVertexProcessing = m_bSoftwareFlag && !m_bMixedFlag;
}

// The smaller of the device's stage count and the cache's, so loops up to this limit neither
// overrun the arrays nor address a stage the device lacks.
uint32_t NiDX9RenderState::GetStageLimit() const
{
    return std::min<uint32_t>(m_kCaps.MaxTextureBlendStages, STAGE_COUNT);
}

// Valid engine values are 0 to 10; anything larger falls back to the first table entry.
uint32_t NiDX9RenderState::BlendValue(uint32_t uiEngineValue) const
{
    return uiEngineValue < 11 ? Tables::BLEND[uiEngineValue] : Tables::BLEND[0];
}

// Masking keeps the index within the eight entries, so 9 reads entry 1.
uint32_t NiDX9RenderState::TestValue(uint32_t uiEngineValue) const
{
    return Tables::TEST[uiEngineValue & 7];
}

// The row is the draw mode modulo 4, the column tells whether left and right are swapped.
uint32_t NiDX9RenderState::CullValue(uint32_t uiDrawMode, bool bSwap) const
{
    return Tables::CULL[uiDrawMode & 3][bSwap ? 1 : 0];
}

// ---- Properties ------------------------------------------------------------

void NiDX9RenderState::UpdateRenderState(const NiPropertySet* pkState)
{
    // The applied records are indexed by property type, so their count has to follow the engine's
    // list of types.
    static_assert(PROPERTY_KINDS == NiProperty::MAX_TYPES);
    if (!pkState)
        return;
    for (uint32_t uiType : UPDATE_ORDER) {
        NiProperty* pkProperty = pkState->GetProperty(uiType);
        if (uiType == NiProperty::MATERIAL) {
            // Materials bypass the input comparison: ApplyMaterial compares revisions and contents
            // itself, and accepts null.
            ApplyMaterial(static_cast<NiMaterialProperty*>(pkProperty));
            continue;
        }
        // A missing property leaves the states of the previous one in force, along with its
        // record.
        if (!pkProperty)
            continue;
        const PropertyInputs kInputs = InputsOf(uiType, *pkProperty);
        AppliedProperty& kApplied = m_akApplied[uiType];
        // Compares values, not property pointers: two objects with separate shade properties but
        // equal flags cause one application. The touched bit covers the other case, where the
        // inputs are equal but something else has since changed one of the states.
        if (kApplied.m_bValid && !(m_uiTouchedKinds & KindBit(uiType)) && SameInputs(kApplied.m_kInputs, kInputs)) {
            ++m_uiSkippedApplications;
            continue;
        }
        ApplyOfType(uiType, pkProperty);
        kApplied = {true, kInputs};
        // Must follow the application, because SetRenderState sets this same bit whenever the
        // property changes a state. Cleared earlier, the bit would remain set and the next object
        // would apply the property again for nothing.
        m_uiTouchedKinds &= ~KindBit(uiType);
    }
}

// Collects everything the matching Apply method reads from the property. A value read there but
// left out here would let a changed property be skipped. Settings held by this class, such as the
// camera range, fog scale, w-buffer choice and left-right swap, are not inputs; their setters
// touch the kind instead.
NiDX9RenderState::PropertyInputs NiDX9RenderState::InputsOf(uint32_t uiType, const NiProperty& kProperty)
{
    PropertyInputs kInputs{kProperty.GetFlags()};
    if (uiType == NiProperty::ALPHA) {
        kInputs[1] = static_cast<const NiAlphaProperty&>(kProperty).GetTestRef();
    } else if (uiType == NiProperty::ZBUFFER) {
        kInputs[1] = static_cast<const NiZBufferProperty&>(kProperty).m_eTest;
    } else if (uiType == NiProperty::STENCIL) {
        const auto& kStencil = static_cast<const NiStencilProperty&>(kProperty);
        // Replaces the flags as well, since ApplyStencil reads these eight members and not the
        // flags.
        kInputs = {kStencil.m_bEnable,  kStencil.m_eTest,     kStencil.m_uiRef,    kStencil.m_uiMask,
                   kStencil.m_eFailAct, kStencil.m_eZFailAct, kStencil.m_ePassAct, kStencil.m_eDrawMode};
    } else if (uiType == NiProperty::FOG) {
        const auto& kFog = static_cast<const NiFogProperty&>(kProperty);
        const NiColor& kColor = kFog.GetFogColor();
        // Floats are stored by their bits, so the comparison is exact and any change counts,
        // however small.
        kInputs[1] = Tables::F(kFog.GetDepth());
        kInputs[2] = Tables::F(kColor.r);
        kInputs[3] = Tables::F(kColor.g);
        kInputs[4] = Tables::F(kColor.b);
    }
    return kInputs;
}

// The casts are unchecked and rely on the property set holding a property of the right type in
// each slot. Types without a case, the material among them, do nothing here.
void NiDX9RenderState::ApplyOfType(uint32_t uiType, const NiProperty* pkProperty)
{
    switch (uiType) {
    case NiProperty::WIREFRAME:
        ApplyWireframe(static_cast<const NiWireframeProperty*>(pkProperty));
        break;
    case NiProperty::SHADE:
        ApplyShading(static_cast<const NiShadeProperty*>(pkProperty));
        break;
    case NiProperty::ALPHA:
        ApplyAlpha(static_cast<const NiAlphaProperty*>(pkProperty));
        break;
    case NiProperty::ZBUFFER:
        ApplyZBuffer(static_cast<const NiZBufferProperty*>(pkProperty));
        break;
    case NiProperty::DITHER:
        ApplyDither(static_cast<const NiDitherProperty*>(pkProperty));
        break;
    case NiProperty::SPECULAR:
        ApplySpecular(static_cast<const NiSpecularProperty*>(pkProperty));
        break;
    case NiProperty::STENCIL:
        ApplyStencil(static_cast<const NiStencilProperty*>(pkProperty));
        break;
    case NiProperty::FOG:
        ApplyFog(static_cast<const NiFogProperty*>(pkProperty));
        break;
    default:
        break;
    }
}

void NiDX9RenderState::ApplyAlpha(const NiAlphaProperty* pkProperty)
{
    if (!pkProperty)
        return;
    if (pkProperty->GetAlphaBlending()) {
        // The factors are written only while blending is on. With blending off the device ignores
        // them, so the old ones can stay.
        SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        SetRenderState(D3DRS_SRCBLEND, BlendValue(pkProperty->GetSrcBlendMode()));
        SetRenderState(D3DRS_DESTBLEND, BlendValue(pkProperty->GetDestBlendMode()));
    } else {
        SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    }
    if (pkProperty->GetAlphaTesting()) {
        SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        SetRenderState(D3DRS_ALPHAFUNC, TestValue(pkProperty->GetTestMode()));
        SetRenderState(D3DRS_ALPHAREF, pkProperty->GetTestRef());
    } else {
        SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    }
}

// Leaves the applied record alone. If this changes a state, SetRenderState touches the alpha kind,
// so the next UpdateRenderState applies the object's own alpha property even if its inputs match
// the record.
void NiDX9RenderState::DisableAlpha()
{
    ApplyAlpha(m_spDefaultAlpha);
}

void NiDX9RenderState::ApplyDither(const NiDitherProperty* pkProperty)
{
    if (pkProperty)
        SetRenderState(D3DRS_DITHERENABLE, pkProperty->GetSwitch() ? 1 : 0);
}

void NiDX9RenderState::ApplyShading(const NiShadeProperty* pkProperty)
{
    // 2 is Gouraud shading, 1 is flat.
    if (pkProperty)
        SetRenderState(D3DRS_SHADEMODE, pkProperty->GetSwitch() ? 2 : 1);
}

void NiDX9RenderState::ApplySpecular(const NiSpecularProperty* pkProperty)
{
    if (pkProperty)
        SetRenderState(D3DRS_SPECULARENABLE, pkProperty->GetSwitch() ? 1 : 0);
}

void NiDX9RenderState::ApplyWireframe(const NiWireframeProperty* pkProperty)
{
    // 2 is D3DFILL_WIREFRAME, 3 is D3DFILL_SOLID.
    if (pkProperty)
        SetRenderState(D3DRS_FILLMODE, pkProperty->GetSwitch() ? 2 : 3);
}

void NiDX9RenderState::ApplyZBuffer(const NiZBufferProperty* pkProperty)
{
    if (!pkProperty)
        return;
    if (pkProperty->GetZBufferTest()) {
        // 2 is D3DZB_USEW, which selects w-buffering; 1 is the ordinary z-buffer. m_bWBuffer can
        // only be true if the caps allow it, see SetUseWBuffer.
        SetRenderState(D3DRS_ZENABLE, m_bWBuffer ? 2 : 1);
        SetRenderState(D3DRS_ZFUNC, TestValue(pkProperty->m_eTest));
    } else {
        SetRenderState(D3DRS_ZENABLE, 0);
    }
    // Set in both branches, so the cached write flag follows the property even while testing is
    // off.
    SetRenderState(D3DRS_ZWRITEENABLE, pkProperty->GetZBufferWrite() ? 1 : 0);
}

void NiDX9RenderState::ApplyStencil(const NiStencilProperty* pkProperty)
{
    if (!pkProperty)
        return;
    if (pkProperty->m_bEnable) {
        SetRenderState(D3DRS_STENCILENABLE, 1);
        SetRenderState(D3DRS_STENCILFUNC, Tables::STENCIL_TEST[pkProperty->m_eTest & 7]);
        SetRenderState(D3DRS_STENCILREF, pkProperty->m_uiRef);
        SetRenderState(D3DRS_STENCILMASK, pkProperty->m_uiMask);
        // Engine actions run from 0 to 5; a larger one uses entry 0 instead of reading past the
        // table.
        auto Action = [](uint32_t uiAction) { return Tables::STENCIL_ACTION[uiAction < 6 ? uiAction : 0]; };
        SetRenderState(D3DRS_STENCILFAIL, Action(pkProperty->m_eFailAct));
        SetRenderState(D3DRS_STENCILZFAIL, Action(pkProperty->m_eZFailAct));
        SetRenderState(D3DRS_STENCILPASS, Action(pkProperty->m_ePassAct));
    } else {
        SetRenderState(D3DRS_STENCILENABLE, 0);
    }
    // Outside the branch because the draw mode lives in the stencil property and decides culling
    // even when stencilling is disabled.
    SetRenderState(D3DRS_CULLMODE, CullValue(pkProperty->m_eDrawMode, m_bLeftRightSwap));
}

namespace {

static_assert(sizeof(uintptr_t) >= 8, "a material's renderer data holds the cache number and the record place");

// Packs the cache number into the upper 32 bits and the record index plus one into the lower.
// Cache 2 with record 0 gives 0x0000000200000001. The result is stored as a pointer but is only a
// number and must not be dereferenced.
uintptr_t MaterialData(uint32_t uiCache, uint32_t uiRecord) { return (uintptr_t(uiCache) << 32) | (uiRecord + 1u); }

}  // namespace

uint32_t NiDX9RenderState::FindMaterialRecord(const NiMaterialProperty* pkProperty) const
{
    const auto uiData = reinterpret_cast<uintptr_t>(pkProperty->GetRendererData());
    // Renderer data written by another render state carries a different number, so its record
    // index is not used here.
    if (uint32_t(uiData >> 32) != m_uiMaterialCache)
        return NO_MATERIAL;
    // A lower half of 0 wraps to 0xFFFFFFFF and fails the range check below. The owner check then
    // rejects a slot that has been freed or handed to another property.
    const uint32_t uiRecord = uint32_t(uiData) - 1u;
    return uiRecord < m_kMaterials.size() && m_kMaterials[uiRecord].m_pkProperty == pkProperty ? uiRecord : NO_MATERIAL;
}

// Finds the property's record or gives it one, taking a freed slot before growing the list.
// Indices of live records stay fixed, which the number stored in the property depends on.
uint32_t NiDX9RenderState::MaterialRecordOf(NiMaterialProperty* pkProperty)
{
    uint32_t uiRecord = FindMaterialRecord(pkProperty);
    if (uiRecord != NO_MATERIAL)
        return uiRecord;
    if (m_kFreeMaterials.empty()) {
        uiRecord = uint32_t(m_kMaterials.size());
        m_kMaterials.emplace_back();
    } else {
        uiRecord = m_kFreeMaterials.back();
        m_kFreeMaterials.pop_back();
        // Wipes what the previous owner left, so its material and revision cannot be taken for the
        // new owner's.
        m_kMaterials[uiRecord] = MaterialRecord{};
    }
    m_kMaterials[uiRecord].m_pkProperty = pkProperty;
    pkProperty->SetRendererData(reinterpret_cast<void*>(MaterialData(m_uiMaterialCache, uiRecord)));
    return uiRecord;
}

void NiDX9RenderState::ApplyMaterial(NiMaterialProperty* pkProperty)
{
    if (!pkProperty)
        return;
    const uint32_t uiRecord = MaterialRecordOf(pkProperty);
    // Taken after MaterialRecordOf, which may grow the container and move its records.
    MaterialRecord& kRecord = m_kMaterials[uiRecord];
    bool bRebuilt = false;
    // The device material is rebuilt only when the property's revision has moved since the last
    // build.
    if (!kRecord.m_bBuilt || kRecord.m_uiRevision != pkProperty->GetRevisionID()) {
        // One alpha serves all four colours, as the engine material has a single value.
        float fAlpha = pkProperty->GetAlpha();
        kRecord.m_kMaterial.Diffuse = ColorValue(pkProperty->GetDiffuseColor(), fAlpha);
        kRecord.m_kMaterial.Ambient = ColorValue(pkProperty->GetAmbientColor(), fAlpha);
        kRecord.m_kMaterial.Specular = ColorValue(pkProperty->GetSpecularColor(), fAlpha);
        kRecord.m_kMaterial.Emissive = ColorValue(pkProperty->GetEmittance(), fAlpha);
        kRecord.m_kMaterial.Power = pkProperty->GetShineness();
        kRecord.m_uiRevision = pkProperty->GetRevisionID();
        kRecord.m_bBuilt = true;
        bRebuilt = true;
    }
    // With a different record current, the contents decide: going from record 3 to an identical
    // record 5 sends nothing. If the record is already current, no comparison is needed, because a
    // change to it shows up as bRebuilt.
    bool bDiffers = m_uiCurrentMaterial == NO_MATERIAL ||
                    (m_uiCurrentMaterial != uiRecord &&
                     !SameMaterial(m_kMaterials[m_uiCurrentMaterial].m_kMaterial, kRecord.m_kMaterial));
    if (bRebuilt || bDiffers || m_bMaterialChanged) {
        if (m_spDevice)
            m_spDevice->SetMaterial(&kRecord.m_kMaterial);
        m_bMaterialChanged = false;
    }
    // Updated even when nothing was sent. The device then holds equal contents, so this record is
    // a correct basis for the next comparison.
    m_uiCurrentMaterial = uiRecord;
}

// Gives up the property's record. The property must still be alive, since its renderer data is
// read and then cleared. A material this cache has no record for is left untouched.
void NiDX9RenderState::PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    const uint32_t uiRecord = FindMaterialRecord(pkMaterial);
    if (uiRecord == NO_MATERIAL)
        return;
    // The slot may soon describe another material, so it can no longer stand for what the device
    // holds. The next ApplyMaterial is made to send.
    if (m_uiCurrentMaterial == uiRecord) {
        m_uiCurrentMaterial = NO_MATERIAL;
        m_bMaterialChanged = true;
    }
    m_kMaterials[uiRecord].m_pkProperty = nullptr;
    m_kFreeMaterials.push_back(uiRecord);
    pkMaterial->SetRendererData(nullptr);
}

void NiDX9RenderState::ApplyFog(const NiFogProperty* pkProperty)
{
    if (!pkProperty)
        return;
    if (!pkProperty->GetFog()) {
        SetRenderState(D3DRS_FOGENABLE, 0);
        return;
    }
    uint32_t uiFunction = pkProperty->GetFogFunction();
    // Only functions 0 and 1 are supported; any other turns fog off.
    if (uiFunction >= 2) {
        SetRenderState(D3DRS_FOGENABLE, 0);
        return;
    }
    SetRenderState(D3DRS_FOGENABLE, 1);
    // Fog starts one fog depth before the far plane and ends beyond it, so that the maximum fog
    // value is reached at the far plane. With near 1, far 1001, depth 0.5 and a maximum of 0.8,
    // fDepth is 500 and the scale 0.25, giving start 501 and end 1126. At 1001 linear fog leaves
    // (1126 - 1001) / 625 = 0.2 of the object's colour, which is 0.8 fog.
    float fDepth = m_fCameraRange * pkProperty->GetDepth();
    SetRenderState(D3DRS_FOGDENSITY, Tables::F(1.0f / fDepth));
    SetRenderState(D3DRS_FOGSTART, Tables::F(m_fCameraFar - fDepth));
    SetRenderState(D3DRS_FOGEND, Tables::F(m_fCameraFar + fDepth * m_fFogScale));
    bool bTable = (m_uiOptions & OPTION_TABLE_FOG) != 0;
    if (uiFunction == 0) {
        // Function 0 uses linear table fog (3) with vertex fog off (0), function 1 the reverse
        // with range-based distance, which Direct3D offers for vertex fog only. Without table fog
        // the modes are not written here, so those chosen in InitRenderStates stay in force.
        if (bTable) {
            SetRenderState(D3DRS_FOGTABLEMODE, 3);
            SetRenderState(D3DRS_FOGVERTEXMODE, 0);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    } else {
        if (bTable) {
            SetRenderState(D3DRS_FOGTABLEMODE, 0);
            SetRenderState(D3DRS_FOGVERTEXMODE, 3);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, 1);
    }
    const NiColor& kColor = pkProperty->GetFogColor();
    if (kColor.r != m_afLastFogColor[0] || kColor.g != m_afLastFogColor[1] || kColor.b != m_afLastFogColor[2]) {
        // Truncates to a byte and expects components from 0 to 1. The colour (1, 0.5, 0) gives
        // 255, 127 and 0, packed as 0xFFFF7F00.
        auto Channel = [](float fValue) { return static_cast<uint32_t>(static_cast<int32_t>(fValue * 255.0f)) & 0xFF; };
        SetRenderState(D3DRS_FOGCOLOR,
                       0xFF000000u | Channel(kColor.r) << 16 | Channel(kColor.g) << 8 | Channel(kColor.b));
        m_afLastFogColor[0] = kColor.r;
        m_afLastFogColor[1] = kColor.g;
        m_afLastFogColor[2] = kColor.b;
    }
}

void NiDX9RenderState::SetVertexBlend(uint32_t uiBoneCount)
{
    // The table is indexed by bone count from 0 to 4; higher counts use the last entry.
    SetRenderState(D3DRS_VERTEXBLEND, Tables::VERTEX_BLEND[std::min<uint32_t>(uiBoneCount, 4)]);
}

void NiDX9RenderState::ApplyModelScale(const NiXform& kTransform)
{
    // A scale within one percent of 1 leaves normals close enough to unit length to skip
    // renormalising, unless either flag asks for it. A scale of 1.005 skips it, a scale of 2 does
    // not.
    bool bUnit = kTransform.m_fScale >= 0.99f && kTransform.m_fScale <= 1.01f;
    SetRenderState(D3DRS_NORMALIZENORMALS, bUnit && !m_bForceNormalize && !m_bNormalizeRequest ? 0 : 1);
}

float NiDX9RenderState::GetDepthBias() const
{
    // Direct3D takes float states as the bits of a 32-bit integer, so the cached value is
    // reinterpreted, not converted.
    return std::bit_cast<float>(GetRenderState(D3DRS_DEPTHBIAS));
}

void NiDX9RenderState::SetDepthBias(float fBias)
{
    SetRenderState(D3DRS_DEPTHBIAS, Tables::F(fBias));
}

// Returns whether the request was met: asking for a w-buffer without device support yields false
// and keeps the z-buffer. The device state follows at the next z-buffer property, which the touch
// forces to be applied.
bool NiDX9RenderState::SetUseWBuffer(bool bOn)
{
    m_bWBuffer = bOn && (m_uiOptions & OPTION_WBUFFER) != 0;
    TouchKinds(KindBit(NiProperty::ZBUFFER));
    return m_bWBuffer == bOn;
}

void NiDX9RenderState::SetMaxFogValue(float fValue)
{
    // The small floor keeps the division below from dividing by zero. A maximum of 1 gives scale
    // 0, so fog ends at the far plane; 0.5 gives scale 1, so it ends one fog depth beyond.
    m_fMaxFogValue = fValue <= 0.0f ? 0.00001f : fValue;
    m_fFogScale = 1.0f / m_fMaxFogValue - 1.0f;
    TouchKinds(KindBit(NiProperty::FOG));
}

void NiDX9RenderState::SetCameraNearAndFar(float fNear, float fFar)
{
    m_fCameraNear = fNear;
    m_fCameraFar = fFar;
    m_fCameraRange = fFar - fNear;
    // ApplyFog works from the far distance and the range, neither of which is part of the
    // property's inputs.
    TouchKinds(KindBit(NiProperty::FOG));
}

void NiDX9RenderState::SetLeftRightSwap(bool bOn)
{
    m_bLeftRightSwap = bOn;
    // Culling is set by the stencil property, so that is the kind to apply again.
    TouchKinds(KindBit(NiProperty::STENCIL));
}

// ---- Render states ---------------------------------------------------------

void NiDX9RenderState::InitRenderStateDefaults()
{
    // The loop writes the cache and the device directly, without the touching SetRenderState does,
    // so all kinds are marked here. It bypasses that method because the cached values may not
    // match the device at this point, and a skipped call would leave the difference in place.
    TouchKinds(~0u);
    for (const auto& kPair : Tables::DEFAULT_RENDER_STATES) {
        uint32_t uiValue = kPair.m_uiState == D3DRS_ZENABLE ? m_uiZEnableDefault : kPair.m_uiValue;
        m_akRenderStates[kPair.m_uiState] = {uiValue, uiValue};
        if (m_spDevice)
            m_spDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(kPair.m_uiState), uiValue);
    }
}

void NiDX9RenderState::SaveRenderStates()
{
    for (auto& kValue : m_akRenderStates)
        kValue.m_uiSaved = kValue.m_uiCurrent;
}

void NiDX9RenderState::RestoreRenderState(uint32_t uiState)
{
    // Passing false keeps the saved value, so the same state can be restored more than once.
    if (uiState < RENDER_STATE_COUNT)
        SetRenderState(uiState, m_akRenderStates[uiState].m_uiSaved, false);
}

void NiDX9RenderState::RestoreAllRenderStates()
{
    for (uint32_t i = 0; i < RENDER_STATE_COUNT; ++i)
        RestoreRenderState(i);
}

// Sends a value if it differs from the cached one and marks the property kind that owns the state.
// With bSave the outgoing value becomes the saved one: from 1, setting 2 with bSave saves 1, and a
// restore returns to 1. A second saving call replaces that saved value, so there is one level of
// saving, not a stack.
void NiDX9RenderState::SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave)
{
    if (uiState >= RENDER_STATE_COUNT)
        return;
    CachedValue& kValue = m_akRenderStates[uiState];
    if (kValue.m_uiCurrent != uiValue) {
        TouchKinds(STATE_KINDS[uiState]);
        if (m_spDevice)
            m_spDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(uiState), uiValue);
    }
    // Has to come before the current value is overwritten, and runs even when the new value equals
    // it.
    if (bSave)
        kValue.m_uiSaved = kValue.m_uiCurrent;
    kValue.m_uiCurrent = uiValue;
}

uint32_t NiDX9RenderState::GetRenderState(uint32_t uiState) const
{
    return uiState < RENDER_STATE_COUNT ? m_akRenderStates[uiState].m_uiCurrent : 0;
}

// ---- Shaders and vertex formats -------------------------------------------

void NiDX9RenderState::InitShaderState()
{
    // Resets the cache without touching the device. The saved values are set to ones the setters
    // ignore, so a restore before any save does nothing; for the vertex format that value is 1.
    m_bDeclarationActive = false;
    m_uiFVF = 0;
    m_uiSavedFVF = 1;
    m_pkDeclaration = nullptr;
    m_pkSavedDeclaration = SavedSentinel<IDirect3DVertexDeclaration9>();
    m_pkVertexShader = nullptr;
    m_pkSavedVertexShader = SavedSentinel<IDirect3DVertexShader9>();
    m_pkPixelShader = nullptr;
    m_pkSavedPixelShader = SavedSentinel<IDirect3DPixelShader9>();
}

// Covers the vertex format and declaration only. Shaders are saved one at a time through the bSave
// argument of their setters.
void NiDX9RenderState::SaveShaderState()
{
    m_uiSavedFVF = m_uiFVF;
    m_pkSavedDeclaration = m_pkDeclaration;
}

void NiDX9RenderState::RestoreShaderState()
{
    // A format and a declaration replace each other on the device, so the order matters: if both
    // saved values are usable, the declaration, restored last, is the one in force.
    RestoreFVF();
    RestoreDeclaration();
}

void NiDX9RenderState::SetPixelShader(IDirect3DPixelShader9* pkShader, bool bSave)
{
    // Saved before the early return, so that a set of the shader already current still pairs
    // correctly with a later restore.
    if (bSave)
        m_pkSavedPixelShader = m_pkPixelShader;
    if (pkShader == m_pkPixelShader || pkShader == SavedSentinel<IDirect3DPixelShader9>())
        return;
    if (m_spDevice)
        m_spDevice->SetPixelShader(pkShader);
    ++ms_uiPixelShaderChanges;
    m_pkPixelShader = pkShader;
}

void NiDX9RenderState::RestorePixelShader()
{
    SetPixelShader(m_pkSavedPixelShader, false);
}

// Removes a shader from both the current and the saved place, so that neither a redundancy test
// nor a restore can refer to it afterwards. A restore then sets null, meaning no pixel shader.
void NiDX9RenderState::ClearPixelShader(IDirect3DPixelShader9* pkShader)
{
    if (m_pkPixelShader == pkShader) {
        if (m_spDevice)
            m_spDevice->SetPixelShader(nullptr);
        ++ms_uiPixelShaderChanges;
        m_pkPixelShader = nullptr;
    }
    if (m_pkSavedPixelShader == pkShader)
        m_pkSavedPixelShader = nullptr;
}

void NiDX9RenderState::SetVertexShader(IDirect3DVertexShader9* pkShader, bool bSave)
{
    // As with pixel shaders, saving comes before the redundancy test.
    if (bSave)
        m_pkSavedVertexShader = m_pkVertexShader;
    if (pkShader == m_pkVertexShader || pkShader == SavedSentinel<IDirect3DVertexShader9>())
        return;
    if (m_spDevice)
        m_spDevice->SetVertexShader(pkShader);
    ++ms_uiVertexShaderChanges;
    m_pkVertexShader = pkShader;
}

void NiDX9RenderState::RestoreVertexShader()
{
    SetVertexShader(m_pkSavedVertexShader, false);
}

// Works as ClearPixelShader does: a current match is unbound from the device, and a saved match
// becomes null.
void NiDX9RenderState::ClearVertexShader(IDirect3DVertexShader9* pkShader)
{
    if (m_pkVertexShader == pkShader) {
        if (m_spDevice)
            m_spDevice->SetVertexShader(nullptr);
        ++ms_uiVertexShaderChanges;
        m_pkVertexShader = nullptr;
    }
    if (m_pkSavedVertexShader == pkShader)
        m_pkSavedVertexShader = nullptr;
}

void NiDX9RenderState::SetFVF(uint32_t uiFVF, bool bSave)
{
    // 0 is no format and 1 marks an unset saved value. With a declaration active, even the cached
    // format has to be sent again, because the declaration has replaced it on the device.
    if (uiFVF == 0 || uiFVF == 1 || (!m_bDeclarationActive && uiFVF == m_uiFVF))
        return;
    m_bDeclarationActive = false;
    // Unlike the shader setters, this comes after the early return, so a redundant set leaves the
    // saved format as it was.
    if (bSave)
        m_uiSavedFVF = m_uiFVF;
    m_uiFVF = uiFVF;
    if (m_spDevice)
        m_spDevice->SetFVF(uiFVF);
}

uint32_t NiDX9RenderState::GetFVF() const
{
    return m_bDeclarationActive ? 0 : m_uiFVF;
}

void NiDX9RenderState::RestoreFVF()
{
    SetFVF(m_uiSavedFVF, false);
}

void NiDX9RenderState::ClearFVF(uint32_t uiFVF)
{
    if (m_bDeclarationActive)
        return;
    if (m_uiFVF == uiFVF) {
        // Falls back to a plain position format, since SetFVF ignores 0 and could not restore it.
        m_uiFVF = D3DFVF_XYZ;
        if (m_spDevice)
            m_spDevice->SetFVF(D3DFVF_XYZ);
    }
    if (m_uiSavedFVF == uiFVF)
        m_uiSavedFVF = D3DFVF_XYZ;
}

void NiDX9RenderState::SetDeclaration(IDirect3DVertexDeclaration9* pkDeclaration, bool bSave)
{
    // Null is ignored like the sentinel; unbinding is done by ClearDeclaration. The cached
    // declaration counts as redundant only while it is active, because a format set in between has
    // replaced it.
    if (!pkDeclaration || pkDeclaration == SavedSentinel<IDirect3DVertexDeclaration9>() ||
        (m_bDeclarationActive && pkDeclaration == m_pkDeclaration))
        return;
    m_bDeclarationActive = true;
    if (bSave)
        m_pkSavedDeclaration = m_pkDeclaration;
    m_pkDeclaration = pkDeclaration;
    if (m_spDevice)
        m_spDevice->SetVertexDeclaration(pkDeclaration);
}

IDirect3DVertexDeclaration9* NiDX9RenderState::GetDeclaration() const
{
    return m_bDeclarationActive ? m_pkDeclaration : nullptr;
}

void NiDX9RenderState::RestoreDeclaration()
{
    SetDeclaration(m_pkSavedDeclaration, false);
}

void NiDX9RenderState::ClearDeclaration(IDirect3DVertexDeclaration9* pkDeclaration)
{
    if (!m_bDeclarationActive)
        return;
    if (m_pkDeclaration == pkDeclaration) {
        // The active flag stays set, so GetDeclaration returns null and GetFVF returns 0 until a
        // new format or declaration is set.
        m_pkDeclaration = nullptr;
        if (m_spDevice)
            m_spDevice->SetVertexDeclaration(nullptr);
    }
    if (m_pkSavedDeclaration == pkDeclaration)
        m_pkSavedDeclaration = nullptr;
}

// ---- Texture stages and samplers -------------------------------------------

void NiDX9RenderState::InitTextureStageStates()
{
    // Forgets which stages were known to be disabled, so that DisableStagesFrom does not skip work
    // based on the state before this reset.
    m_kDisabledTail = DisabledTail{};
    StagesChanged();
    uint32_t uiStages = GetStageLimit();
    for (uint32_t uiStage = 0; uiStage < uiStages; ++uiStage) {
        for (const auto& kPair : Tables::DEFAULT_STAGE_STATES) {
            uint32_t uiValue = kPair.m_uiValue;
            // Each stage reads the texture coordinate set of its own number. Stages above 0 start
            // disabled, and stage 0 keeps the operations from the table.
            if (kPair.m_uiState == D3DTSS_TEXCOORDINDEX)
                uiValue = uiStage;
            else if (uiStage > 0 && (kPair.m_uiState == D3DTSS_COLOROP || kPair.m_uiState == D3DTSS_ALPHAOP))
                uiValue = D3DTOP_DISABLE;
            m_akStageStates[uiStage][kPair.m_uiState] = {uiValue, uiValue};
            if (m_spDevice)
                m_spDevice->SetTextureStageState(uiStage, static_cast<D3DTEXTURESTAGESTATETYPE>(kPair.m_uiState),
                                                 uiValue);
        }
        for (uint32_t uiIndex = 0; uiIndex < std::size(Tables::DEFAULT_SAMPLERS); ++uiIndex) {
            uint32_t uiValue = Tables::DEFAULT_SAMPLERS[uiIndex];
            // Caches a value one above the default, so that the default passed to SetSamplerState
            // next cannot look as if it were already set.
            m_akSamplerStates[uiStage][uiIndex] = {uiValue + 1, uiValue + 1};
            SetSamplerState(uiStage, uiIndex, uiValue, false);
        }
    }
}

void NiDX9RenderState::SaveTextureStageStates()
{
    for (uint32_t uiStage = 0; uiStage < STAGE_COUNT; ++uiStage) {
        for (auto& kValue : m_akStageStates[uiStage])
            kValue.m_uiSaved = kValue.m_uiCurrent;
        for (auto& kValue : m_akSamplerStates[uiStage])
            kValue.m_uiSaved = kValue.m_uiCurrent;
    }
}

void NiDX9RenderState::RestoreTextureStageState(uint32_t uiStage, uint32_t uiState)
{
    if (uiStage < STAGE_COUNT && uiState < STAGE_STATE_COUNT)
        SetTextureStageState(uiStage, uiState, m_akStageStates[uiStage][uiState].m_uiSaved, false);
}

void NiDX9RenderState::RestoreAllTextureStageStates()
{
    // Saving covers the whole cache, but restoring stops at the stages the device has.
    uint32_t uiStages = GetStageLimit();
    for (uint32_t uiStage = 0; uiStage < uiStages; ++uiStage) {
        for (uint32_t uiState = 0; uiState < STAGE_STATE_COUNT; ++uiState)
            RestoreTextureStageState(uiStage, uiState);
        for (uint32_t uiIndex = 0; uiIndex < SAMPLER_STATE_COUNT; ++uiIndex)
            RestoreSamplerState(uiStage, uiIndex);
    }
}

uint32_t NiDX9RenderState::GetTextureStageState(uint32_t uiStage, uint32_t uiState) const
{
    return uiStage < STAGE_COUNT && uiState < STAGE_STATE_COUNT ? m_akStageStates[uiStage][uiState].m_uiCurrent : 0;
}

// Cache indices start at 0 and Direct3D sampler states at 1, so index 0 sets D3DSAMP_ADDRESSU.
void NiDX9RenderState::SetDeviceSampler(uint32_t uiStage, uint32_t uiIndex, uint32_t uiValue)
{
    // Entries past the last Direct3D sampler state have no device state.
    if (m_spDevice && uiIndex <= SAMP_DMAPOFFSET)
        m_spDevice->SetSamplerState(uiStage, static_cast<D3DSAMPLERSTATETYPE>(uiIndex + 1), uiValue);
}

uint32_t NiDX9RenderState::GetSamplerState(uint32_t uiStage, uint32_t uiIndex) const
{
    return uiStage < STAGE_COUNT && uiIndex < SAMPLER_STATE_COUNT ? m_akSamplerStates[uiStage][uiIndex].m_uiCurrent
                                                                    : 0;
}

void NiDX9RenderState::RestoreSamplerState(uint32_t uiStage, uint32_t uiIndex)
{
    if (uiStage < STAGE_COUNT && uiIndex < SAMPLER_STATE_COUNT)
        SetSamplerState(uiStage, uiIndex, m_akSamplerStates[uiStage][uiIndex].m_uiSaved, false);
}

// Empties the cached list only; no texture is unbound on the device here.
void NiDX9RenderState::ClearTextureList()
{
    std::fill(std::begin(m_apkTextures), std::end(m_apkTextures), nullptr);
    StagesChanged();
}

IDirect3DBaseTexture9* NiDX9RenderState::GetTexture(uint32_t uiStage) const
{
    return uiStage < STAGE_COUNT ? m_apkTextures[uiStage] : nullptr;
}

// Turns off the given stage and all after it, remembering the result. With the tail disabled from
// stage 2, a call for stage 3 with the same limits returns at once, while one for stage 1 does the
// work.
void NiDX9RenderState::DisableStagesFrom(uint32_t uiStage, uint32_t uiStageLimit, uint32_t uiSamplerCount)
{
    DisabledTail& kTail = m_kDisabledTail;
    if (uiStage >= kTail.m_uiFrom && uiStageLimit == kTail.m_uiStageLimit && uiSamplerCount == kTail.m_uiSamplerCount)
        return;
    for (uint32_t i = uiStage; i < uiStageLimit; ++i) {
        SetTexture(i, nullptr);
        SetTextureStageState(i, D3DTSS_COLOROP, D3DTOP_DISABLE, false);
        SetTextureStageState(i, D3DTSS_ALPHAOP, D3DTOP_DISABLE, false);
        SetTextureStageState(i, D3DTSS_TEXTURETRANSFORMFLAGS, 0, false);
    }
    // Samplers beyond the blend stages have a texture but no stage states. The larger start avoids
    // going back below uiStage: stage 9 with limit 8 and 16 samplers clears 9 to 15.
    for (uint32_t i = std::max(uiStage, uiStageLimit); i < uiSamplerCount; ++i)
        SetTexture(i, nullptr);
    kTail = DisabledTail{uiStage, uiStageLimit, uiSamplerCount};
    StagesChanged();
}

void NiDX9RenderState::SetSoftwareVertexProcessing(bool bOn)
{
    // Direct3D allows switching only on a device created for mixed processing.
    if (!m_bMixedFlag || bOn == m_bSoftwareVertexProcessing)
        return;
    m_bSoftwareVertexProcessing = bOn;
    if (m_spDevice)
        m_spDevice->SetSoftwareVertexProcessing(bOn ? 1 : 0);
    // Forgets the cached shader so that the next non-null one reaches the device, even if it is
    // the one used before the switch.
    m_pkVertexShader = nullptr;
}

// Brings the device and the caches to a common starting point. The unconditional writes of the
// defaults come first; the later SetRenderState calls compare against the cache and are only
// correct once it matches the device.
void NiDX9RenderState::InitRenderStates()
{
    InitRenderStateDefaults();
    InitShaderState();
    InitTextureStageStates();
    ClearTextureList();
    // With no current material and the changed flag set, the default material is sent even if its
    // record is already built.
    m_uiCurrentMaterial = NO_MATERIAL;
    m_bMaterialChanged = true;
    ApplyMaterial(static_cast<NiMaterialProperty*>(NiPropertySet::GetDefault(NiProperty::MATERIAL)));
    // These replace table defaults: clockwise culling, solid fill and Gouraud shading, then
    // blending off with source alpha and inverse source alpha factors ready, and test functions
    // that always pass (8).
    SetRenderState(D3DRS_CULLMODE, 2);
    SetRenderState(D3DRS_FILLMODE, 3);
    SetRenderState(D3DRS_SHADEMODE, 2);
    SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    SetRenderState(D3DRS_SRCBLEND, 5);
    SetRenderState(D3DRS_DESTBLEND, 6);
    SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    SetRenderState(D3DRS_ALPHAFUNC, 8);
    SetRenderState(D3DRS_ALPHAREF, 0);
    SetRenderState(D3DRS_ZFUNC, 8);
    SetRenderState(D3DRS_ZWRITEENABLE, 0);
    SetRenderState(D3DRS_DITHERENABLE, 0);
    SetRenderState(D3DRS_SPECULARENABLE, 0);
    SetRenderState(D3DRS_FOGENABLE, 0);
    // Without table fog, ApplyFog leaves both mode states alone, so the linear vertex fog set here
    // is what it relies on.
    SetRenderState(D3DRS_FOGTABLEMODE, (m_uiOptions & OPTION_TABLE_FOG) ? 3 : 0);
    SetRenderState(D3DRS_FOGVERTEXMODE, 3);
    SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    SetRenderState(D3DRS_FOGCOLOR, 0);
    SetRenderState(D3DRS_NORMALIZENORMALS, 1);
    // Chooses w-buffering (2) for a 16-bit depth buffer if supported. This overrides the value
    // InitRenderStateDefaults sent and lasts until a z-buffer property is applied.
    SetRenderState(D3DRS_ZENABLE, m_b16BitDepth && (m_uiOptions & OPTION_WBUFFER) ? 2 : 1);
    SetRenderState(D3DRS_COLORVERTEX, 1);
    // Matches the black fog colour set above, so ApplyFog sends a colour once a property's differs
    // from black.
    std::fill(std::begin(m_afLastFogColor), std::end(m_afLastFogColor), 0.0f);
}
