/*
 * Keeps an array of owned texture slots, indexed by map kind with decals at the end, and an
 * optional array of shader slots. Empty slots are null pointers, and they keep their place when
 * copied or streamed because the index gives a map its meaning. ReadBody creates the slots and
 * records their texture links; ResolveLinks must then visit them in the same order to attach the
 * textures. The setters take over the slots passed to them and update the multitexture flag, while
 * copying and reading fill the array directly and set the flag themselves.
 */
#include "engine/core/property/ni_texturing_property.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"
#include "engine/render/texture/ni_source_texture.h"

NI_IMPLEMENT_CLASS(NiTexturingProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiTexturingProperty)

namespace {

// Covers indices 0 to 6: the base map, the five fixed maps above it and the first decal.
constexpr uint32_t kDefaultSlots = 7;

const char* MapLabel(uint32_t uiIndex)
{
    switch (uiIndex) {
    case NiTexturingProperty::DARK_INDEX: return "MultiTexture Dark Map";
    case NiTexturingProperty::DETAIL_INDEX: return "MultiTexture Detail Map";
    case NiTexturingProperty::GLOSS_INDEX: return "MultiTexture Gloss Map";
    case NiTexturingProperty::GLOW_INDEX: return "MultiTexture Glow Map";
    case NiTexturingProperty::BUMP_INDEX: return "MultiTexture Bump Map";
    default: return "MultiTexture Decal Map";
    }
}

}  // namespace

NiTexturingProperty::NiTexturingProperty() : NiProperty(0) { m_kMaps.resize(kDefaultSlots); }

// Delegates first so that the default slots exist before the base map is stored.
NiTexturingProperty::NiTexturingProperty(const char* pcFileName) : NiTexturingProperty()
{
    NiTexture* pkTexture = NiSourceTexture::CreateFromFile(pcFileName, NiSourceTexture::GetDefaultPrefs());
    SetBaseMap(new NiTextureSlot(pkTexture, 0, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_BILERP));
}

NiTexturingProperty::~NiTexturingProperty() = default;

NiTextureSlot* NiTexturingProperty::GetMap(uint32_t uiIndex) const
{
    return uiIndex < m_kMaps.size() ? m_kMaps[uiIndex].get() : nullptr;
}

// The array holds base pointers, so the cast recovers the bump type. An empty slot gives null.
NiBumpMapSlot* NiTexturingProperty::GetBumpMap() const { return dynamic_cast<NiBumpMapSlot*>(GetMap(BUMP_INDEX)); }

NiShaderMapSlot* NiTexturingProperty::GetShaderMap(uint32_t uiIndex) const
{
    return uiIndex < GetShaderMapCount() ? (*m_pkShaderMaps)[uiIndex].get() : nullptr;
}

bool NiTexturingProperty::AnyMapAboveBase() const
{
    // Starts at 1 to leave out the base map.
    for (size_t i = 1; i < m_kMaps.size(); ++i)
        if (m_kMaps[i])
            return true;
    return false;
}

void NiTexturingProperty::NoteMapChange(bool bPresent)
{
    // A map just stored sets the flag outright; after a removal the slots above the base decide
    // it.
    m_bMultiTexture = bPresent || AnyMapAboveBase();
}

// Grows the array when needed: decal 3 is index 9, which makes the size 10 and leaves new slots in
// between null. The old map is deleted by reset, so pkMap must not be the pointer already in this
// slot.
void NiTexturingProperty::SetMap(uint32_t uiIndex, NiTextureSlot* pkMap)
{
    if (uiIndex >= m_kMaps.size())
        m_kMaps.resize(uiIndex + 1);
    m_kMaps[uiIndex].reset(pkMap);
    NoteMapChange(pkMap != nullptr);
}

// The array is created on the first call, so a property without shader maps has none at all. A
// null pkMap is kept as an empty entry and still counts.
void NiTexturingProperty::AddShaderMap(NiShaderMapSlot* pkMap)
{
    if (!m_pkShaderMaps)
        m_pkShaderMaps = std::make_unique<std::vector<std::unique_ptr<NiShaderMapSlot>>>();
    m_pkShaderMaps->emplace_back(pkMap);
}

void NiTexturingProperty::SetBaseTexture(NiTexture* pkTexture)
{
    // A missing base map is created with the slot defaults, which wrap both ways and use
    // FILTER_NEAREST, unlike the bilinear map made from a file name.
    if (!GetBaseMap())
        SetBaseMap(new NiTextureSlot);
    GetBaseMap()->SetTexture(pkTexture);
}

// Does nothing when there is no base map.
void NiTexturingProperty::SetBaseClampMode(uint32_t eClamp)
{
    if (NiTextureSlot* pkBase = GetBaseMap())
        pkBase->m_eClamp = eClamp;
}

void NiTexturingProperty::SetBaseFilterMode(uint32_t eFilter)
{
    if (NiTextureSlot* pkBase = GetBaseMap())
        pkBase->m_eFilter = eFilter;
}

// Counts occupied slots, not the highest index. With decals 0 and 2 present the result is 2, so it
// is no upper bound for walking decals by index.
uint32_t NiTexturingProperty::GetDecalMapCount() const
{
    uint32_t uiCount = 0;
    for (size_t i = DECAL_BASE; i < m_kMaps.size(); ++i)
        if (m_kMaps[i])
            ++uiCount;
    return uiCount;
}

NiObject* NiTexturingProperty::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTexturingProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_uiApplyMode = m_uiApplyMode;
    // Copied directly because the maps below go into the array without passing through SetMap.
    pkCopy->m_bMultiTexture = m_bMultiTexture;
    // The full size is kept, including empty slots, because Matches compares the counts.
    pkCopy->m_kMaps.resize(m_kMaps.size());
    for (size_t i = 0; i < m_kMaps.size(); ++i)
        if (m_kMaps[i])
            pkCopy->m_kMaps[i].reset(m_kMaps[i]->MakeCopy());
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i)
        pkCopy->AddShaderMap(static_cast<NiShaderMapSlot*>(GetShaderMap(i)->MakeCopy()));
    return pkCopy;
}

void NiTexturingProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    uint32_t uiVersion = kStream.GetFileVersion();
    kStream.Read(m_uiApplyMode);
    bool bByteFlags = uiVersion >= NiStreamVersion(4, 1, 0, 0);
    bool bOldBump = uiVersion <= NiStreamVersion(3, 3, 0, 12);
    uint32_t uiCount = 0;
    kStream.ReadCount(uiCount, bByteFlags ? 1 : 4);
    m_kMaps.clear();
    m_kMaps.resize(uiCount);
    // A failed stream ends the loop, and the slots not reached stay null.
    for (uint32_t i = 0; i < uiCount && !kStream.Failed(); ++i) {
        bool bPresent = false;
        if (bByteFlags) {
            uint8_t ucPresent = 0;
            kStream.Read(ucPresent);
            bPresent = ucPresent != 0;
        } else {
            uint32_t uiPresent = 0;
            kStream.Read(uiPresent);
            bPresent = uiPresent != 0;
        }
        uint32_t uiIndex = (bOldBump && i >= BUMP_INDEX) ? i + 1 : i;
        if (uiIndex >= m_kMaps.size())
            m_kMaps.resize(uiIndex + 1);
        if (!bPresent)
            continue;
        // The type decides how many bytes are consumed, since NiBumpMapSlot reads six further
        // floats. It must therefore be chosen before Read is called.
        NiTextureSlot* pkMap = (uiIndex == BUMP_INDEX && !bOldBump) ? new NiBumpMapSlot : new NiTextureSlot;
        pkMap->Read(kStream);
        m_kMaps[uiIndex].reset(pkMap);
    }
    // Dropped even for files too old to hold shader maps, so none survive from an earlier state.
    m_pkShaderMaps.reset();
    if (uiVersion >= NiStreamVersion(5, 0, 0, 17) && !kStream.Failed()) {
        uint32_t uiShaderCount = 0;
        kStream.ReadCount(uiShaderCount, 1);
        for (uint32_t i = 0; i < uiShaderCount && !kStream.Failed(); ++i) {
            uint8_t ucPresent = 0;
            kStream.Read(ucPresent);
            NiShaderMapSlot* pkMap = nullptr;
            if (ucPresent) {
                pkMap = new NiShaderMapSlot;
                pkMap->Read(kStream);
            }
            // Absent entries are added as null to preserve the indices of those after them. A
            // count of 0 never gets here and leaves the array uncreated.
            AddShaderMap(pkMap);
        }
    }
    // The loop above bypassed SetMap, so the flag is worked out from the finished array.
    m_bMultiTexture = AnyMapAboveBase();
}

// The order must repeat that of ReadBody: inherited links, maps by index, then shader maps. A
// different order would hand textures to the wrong slots.
void NiTexturingProperty::ResolveLinks(NiObjectStream& kStream)
{
    NiProperty::ResolveLinks(kStream);
    for (const std::unique_ptr<NiTextureSlot>& pkMap : m_kMaps)
        if (pkMap)
            pkMap->ResolveTexture(kStream);
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i)
        if (NiShaderMapSlot* pkMap = GetShaderMap(i))
            pkMap->ResolveTexture(kStream);
}

bool NiTexturingProperty::EnlistLinked(NiObjectStream& kStream)
{
    // A false result from the base ends the call before any texture is visited.
    if (!NiProperty::EnlistLinked(kStream))
        return false;
    for (const std::unique_ptr<NiTextureSlot>& pkMap : m_kMaps)
        if (pkMap && pkMap->GetTexture())
            pkMap->GetTexture()->EnlistLinked(kStream);
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i)
        if (NiShaderMapSlot* pkMap = GetShaderMap(i); pkMap && pkMap->GetTexture())
            pkMap->GetTexture()->EnlistLinked(kStream);
    return true;
}

void NiTexturingProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_uiApplyMode);
    kStream.Write(GetMapCount());
    for (const std::unique_ptr<NiTextureSlot>& pkMap : m_kMaps) {
        kStream.Write(static_cast<uint8_t>(pkMap ? 1 : 0));
        if (pkMap)
            pkMap->Write(kStream);
    }
    kStream.Write(GetShaderMapCount());
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i) {
        NiShaderMapSlot* pkMap = GetShaderMap(i);
        kStream.Write(static_cast<uint8_t>(pkMap ? 1 : 0));
        if (pkMap)
            pkMap->Write(kStream);
    }
}

bool NiTexturingProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther))
        return false;
    const auto* pkProperty = static_cast<const NiTexturingProperty*>(pkOther);
    if (m_uiApplyMode != pkProperty->m_uiApplyMode || GetMapCount() != pkProperty->GetMapCount())
        return false;
    for (uint32_t i = 0; i < GetMapCount(); ++i) {
        const NiTextureSlot* pkA = GetMap(i);
        const NiTextureSlot* pkB = pkProperty->GetMap(i);
        // Two empty slots are equal; one empty and one filled are not. Only filled pairs reach the
        // virtual comparison.
        if (!pkA || !pkB) {
            if (pkA || pkB)
                return false;
        } else if (!pkA->Matches(*pkB)) {
            return false;
        }
    }
    // If either array is missing, the answer depends on both being missing, and the element loop
    // is not needed.
    if (!m_pkShaderMaps || !pkProperty->m_pkShaderMaps)
        return !m_pkShaderMaps && !pkProperty->m_pkShaderMaps;
    if (GetShaderMapCount() != pkProperty->GetShaderMapCount())
        return false;
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i) {
        const NiShaderMapSlot* pkA = GetShaderMap(i);
        const NiShaderMapSlot* pkB = pkProperty->GetShaderMap(i);
        // With a null on either side, the condition is true if the other exists, which is a
        // mismatch. Two nulls give false and the loop goes on.
        if ((!pkA || !pkB) ? (pkA || pkB) : !pkA->Matches(*pkB))
            return false;
    }
    return true;
}

void NiTexturingProperty::Describe(NiTextList& kTexts) const
{
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTexturingProperty"));
    for (uint32_t i = 0; i < GetMapCount(); ++i) {
        if (!m_kMaps[i])
            continue;
        // The number is the array index, so a glow map is labelled with 4.
        kTexts.Add(NiDescribeFormat("%s = %u", MapLabel(i), i));
        m_kMaps[i]->Describe(kTexts);
    }
    for (uint32_t i = 0; i < GetShaderMapCount(); ++i) {
        if (NiShaderMapSlot* pkMap = GetShaderMap(i)) {
            kTexts.Add(NiDescribeFormat("%s = %u", "Shader Map", i));
            pkMap->Describe(kTexts);
        }
    }
}
