/*
 * Stores an image's mipmap chain in one byte block, with tables giving the width, height and
 * offset of the levels. The offset table has one entry more than there are levels, and that last
 * entry is the total size. For a new image Shape computes the tables; for a loaded one ReadBody
 * takes them from the stream and checks them against LevelBytes. Both then call Allocate before
 * copying the tables in. Separately, a revision number and a merged rectangle record changes, so
 * that a user of the pixels can fetch just the altered part.
 */
#include "engine/render/image/ni_pixel_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/math/ni_numeric.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"

NI_IMPLEMENT_CLASS(NiPixelData, NiObject)
NI_IMPLEMENT_CREATE(NiPixelData)

namespace {

uint64_t LevelBytes(const NiPixelLayout& kLayout, uint32_t uiBytesPerPixel, uint32_t uiWidth, uint32_t uiHeight)
{
    if (kLayout.IsCompressed()) {
        // Sides are rounded up to whole blocks of 4 by 4 pixels: 10 by 6 becomes 12 by 8, which is
        // 6 blocks, so 48 bytes for DXT1 and 96 for the other compressed kinds.
        uint64_t uiBlocks = ((uint64_t(uiWidth) + 3) & ~uint64_t(3)) * ((uint64_t(uiHeight) + 3) & ~uint64_t(3)) / 16;
        return uiBlocks * (kLayout.GetKind() == NiPixelLayout::LAYOUT_DXT1 ? 8 : 16);
    }
    // Layouts below 8 bits are sized at two pixels a byte, so 8 by 4 pixels take 16 bytes.
    if (kLayout.GetBitsPerPixel() < 8)
        return uint64_t(uiWidth) * uiHeight / 2;
    // A stored byte count below the layout's own would let a file announce a
    // large image without the bytes to back it.
    uint32_t uiBytes = std::max(uiBytesPerPixel, kLayout.GetBitsPerPixel() / 8);
    return uint64_t(uiBytes) * uiWidth * uiHeight;
}

}  // namespace

// Even an empty image needs its tables, since GetTotalSizeInBytes reads the offset entry at the
// level count without a check.
NiPixelData::NiPixelData() { Allocate(0, 0); }

NiPixelData::NiPixelData(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout, uint32_t uiLevels)
    : m_kLayout(kLayout)
{
    Shape(uiWidth, uiHeight, uiLevels, true);
}

NiPixelData::NiPixelData(uint32_t uiWidth, uint32_t uiHeight, const NiPixelLayout& kLayout, uint32_t uiLevels,
                         LeftUnset)
    : m_kLayout(kLayout)
{
    Shape(uiWidth, uiHeight, uiLevels, false);
}

void NiPixelData::MarkAsChanged()
{
    ++m_uiRevID;
    // Raising the start to the new revision makes TakeChangedRect refuse anyone holding an older
    // one, who must then take the whole image.
    m_uiRectFrom = m_uiRevID;
    m_kChanged = {};
}

void NiPixelData::MarkAsChanged(const Rect& kRect)
{
    ++m_uiRevID;
    // A right edge of 0 marks an empty rectangle. The first change is stored as it is, because
    // merging with the zeros would pull left and top to 0. Later ones are joined: (8, 8, 16, 16)
    // and (4, 12, 10, 20) give (4, 8, 16, 20).
    if (m_kChanged.right == 0) {
        m_kChanged = kRect;
        return;
    }
    m_kChanged = {std::min(m_kChanged.left, kRect.left), std::min(m_kChanged.top, kRect.top),
                  std::max(m_kChanged.right, kRect.right), std::max(m_kChanged.bottom, kRect.bottom)};
}

// Taking resets the record. After two rectangle changes to a new image the revision is 3; a taker
// from revision 1 gets their union and m_uiRectFrom becomes 3, so a second taker still at 1 gets
// false. A refused call alters nothing.
bool NiPixelData::TakeChangedRect(uint32_t uiRevision, Rect& kRect)
{
    if (uiRevision < m_uiRectFrom)
        return false;
    kRect = m_kChanged;
    m_kChanged = {};
    m_uiRectFrom = m_uiRevID;
    return true;
}

void NiPixelData::Shape(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiLevels, bool bZero)
{
    const NiPixelLayout& kLayout = m_kLayout;
    if (uiLevels == 0)
        uiLevels = std::max(1u, NiMipLevelCount(uiWidth, uiHeight));
    // The cap also keeps the loop within the fixed arrays below.
    uiLevels = std::min(uiLevels, kMaxLevels);
    m_uiBytesPerPixel = kLayout.IsCompressed() ? 0 : kLayout.GetBitsPerPixel() / 8;

    uint32_t auiWidth[kMaxLevels];
    uint32_t auiHeight[kMaxLevels];
    uint32_t auiOffset[kMaxLevels + 1];
    uint64_t uiTotal = 0;
    // Sides halve down to 1. An 8 by 2 image of 32 bits with a full chain has levels 8x2, 4x1, 2x1
    // and 1x1 at offsets 0, 64, 80 and 88, with a total of 92.
    for (uint32_t i = 0; i < uiLevels; ++i) {
        auiWidth[i] = std::max(1u, uiWidth >> i);
        auiHeight[i] = std::max(1u, uiHeight >> i);
        auiOffset[i] = static_cast<uint32_t>(uiTotal);
        uiTotal += LevelBytes(kLayout, m_uiBytesPerPixel, auiWidth[i], auiHeight[i]);
        // The sum is kept in 64 bits and capped, so a stored offset cannot wrap round to a smaller
        // number.
        if (uiTotal > UINT32_MAX)
            uiTotal = UINT32_MAX;
    }
    auiOffset[uiLevels] = static_cast<uint32_t>(uiTotal);
    Allocate(uiLevels, static_cast<uint32_t>(uiTotal), bZero);
    std::copy_n(auiWidth, uiLevels, m_puiWidth.get());
    std::copy_n(auiHeight, uiLevels, m_puiHeight.get());
    std::copy_n(auiOffset, uiLevels + 1, m_puiOffset.get());
}

// The copy owns its pixels and its own palette, so edits to either image do not reach the other.
// Revision and change record start afresh.
NiPixelData::NiPixelData(const NiPixelData& kOther) : NiObject(), m_kLayout(kOther.m_kLayout)
{
    m_uiBytesPerPixel = kOther.m_uiBytesPerPixel;
    Allocate(kOther.m_uiLevels, kOther.GetTotalSizeInBytes());
    std::copy_n(kOther.m_puiWidth.get(), m_uiLevels, m_puiWidth.get());
    std::copy_n(kOther.m_puiHeight.get(), m_uiLevels, m_puiHeight.get());
    std::copy_n(kOther.m_puiOffset.get(), m_uiLevels + 1, m_puiOffset.get());
    if (GetTotalSizeInBytes())
        std::memcpy(m_pucPixels.get(), kOther.m_pucPixels.get(), GetTotalSizeInBytes());
    if (kOther.m_spPalette)
        m_spPalette = new NiPalette(*kOther.m_spPalette);
}

NiPixelData::~NiPixelData() = default;

// The block comes from calloc or malloc, so it must go back through free and not delete[].
void NiPixelData::FreeBytes::operator()(uint8_t* pucBytes) const { std::free(pucBytes); }

void NiPixelData::Allocate(uint32_t uiLevels, uint32_t uiTotalBytes, bool bZero)
{
    m_uiLevels = uiLevels;
    // At least one byte is requested, because a request for zero may return null, which is taken
    // below as a failed allocation.
    const uint32_t uiBytes = uiTotalBytes ? uiTotalBytes : 1;
    m_pucPixels.reset(static_cast<uint8_t*>(bZero ? std::calloc(uiBytes, 1) : std::malloc(uiBytes)));
    if (!m_pucPixels)
        throw std::bad_alloc();
    m_puiWidth.reset(new uint32_t[uiLevels ? uiLevels : 1]());
    m_puiHeight.reset(new uint32_t[uiLevels ? uiLevels : 1]());
    m_puiOffset.reset(new uint32_t[uiLevels + 1]());
    m_puiOffset[uiLevels] = uiTotalBytes;
}

uint8_t* NiPixelData::PixelAt(uint32_t uiX, uint32_t uiY, uint32_t uiLevel)
{
    return const_cast<uint8_t*>(static_cast<const NiPixelData*>(this)->PixelAt(uiX, uiY, uiLevel));
}

const uint8_t* NiPixelData::PixelAt(uint32_t uiX, uint32_t uiY, uint32_t uiLevel) const
{
    if (IsCompressed() || uiLevel >= m_uiLevels || uiX >= m_puiWidth[uiLevel] || uiY >= m_puiHeight[uiLevel])
        return nullptr;
    // Pixel (3, 2) of a level 8 wide is number 19, so at 4 bytes each it lies 76 bytes past the
    // level's offset.
    uint64_t uiPixel = uiX + uint64_t(uiY) * m_puiWidth[uiLevel];
    return m_pucPixels.get() + m_puiOffset[uiLevel] + uiPixel * m_uiBytesPerPixel;
}

void NiPixelData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    int32_t iKind = 0;
    uint32_t auiMasks[4] = {};
    uint32_t uiBits = 0, uiDesc1 = 0, uiDesc2 = 0, uiTiling = 0;
    kStream.Read(iKind);
    for (uint32_t& uiMask : auiMasks)
        kStream.Read(uiMask);
    kStream.Read(uiBits);
    kStream.Read(uiDesc1);
    kStream.Read(uiDesc2);
    uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= NiStreamVersion(10, 0, 1, 11)) {
        kStream.Read(uiTiling);
    } else if (uiVersion == NiStreamVersion(10, 0, 1, 0) && (iKind & 0x10000)) {
        // Files of this one version carry the tiling flag inside the kind; it is cleared there so
        // that later comparisons see the plain kind.
        iKind &= ~0x10000;
        uiTiling = 1;
    }
    m_kLayout.SetStored(iKind, auiMasks, uiBits, uiDesc1, uiDesc2, uiTiling);
    kStream.ReadLink();

    uint32_t uiLevels = 0;
    kStream.Read(uiLevels);
    // Checked before the loop below, which fills arrays of kMaxLevels entries.
    if (uiLevels > kMaxLevels) {
        kStream.Fail("NiPixelData has more than 16 levels");
        uiLevels = 0;
    }
    kStream.Read(m_uiBytesPerPixel);
    uint32_t auiWidth[kMaxLevels] = {}, auiHeight[kMaxLevels] = {}, auiOffset[kMaxLevels + 1] = {};
    for (uint32_t i = 0; i < uiLevels; ++i) {
        kStream.Read(auiWidth[i]);
        kStream.Read(auiHeight[i]);
        kStream.Read(auiOffset[i]);
    }
    uint32_t uiTotal = 0;
    kStream.Read(uiTotal);
    bool bOrdered = true;
    for (uint32_t i = 0; i < uiLevels; ++i) {
        // A level may use the bytes up to the next level's offset, the last one up to the total. A
        // 4 by 4 level at 4 bytes a pixel needs 64, so a following offset of 60 is refused, while
        // spare room is accepted.
        uint32_t uiEnd = i + 1 < uiLevels ? auiOffset[i + 1] : uiTotal;
        uint64_t uiNeed = LevelBytes(m_kLayout, m_uiBytesPerPixel, auiWidth[i], auiHeight[i]);
        // An empty level holds nothing, yet its other side would size every
        // converted copy of the image.
        bool bEmpty = auiWidth[i] == 0 || auiHeight[i] == 0;
        if (bEmpty || auiOffset[i] > uiEnd || uiEnd - auiOffset[i] < uiNeed)
            bOrdered = false;
    }
    if (!bOrdered || (uiLevels && auiOffset[0] != 0) || !kStream.CheckCount(uiTotal, 1)) {
        kStream.Fail("NiPixelData levels do not fit its pixel bytes");
        // After a failure the object carries on as an empty image, so its tables and pixel block
        // still agree.
        uiLevels = 0;
        uiTotal = 0;
    }
    auiOffset[uiLevels] = uiTotal;
    Allocate(uiLevels, uiTotal);
    std::copy_n(auiWidth, uiLevels, m_puiWidth.get());
    std::copy_n(auiHeight, uiLevels, m_puiHeight.get());
    std::copy_n(auiOffset, uiLevels + 1, m_puiOffset.get());
    if (uiTotal)
        kStream.ReadBytes(m_pucPixels.get(), uiTotal);
}

void NiPixelData::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    // Pairs with the single ReadLink in ReadBody; links must be fetched in the order they were
    // read, the base class first.
    m_spPalette = NiDynamicCast<NiPalette>(kStream.NextLinkedObject());
}

bool NiPixelData::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream))
        return false;
    if (m_spPalette)
        m_spPalette->EnlistLinked(kStream);
    return true;
}

void NiPixelData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(m_kLayout.GetKind());
    for (unsigned i = 0; i < 4; ++i)
        kStream.Write(m_kLayout.GetMask(i));
    kStream.Write(m_kLayout.GetBitsPerPixel());
    kStream.Write(m_kLayout.GetDesc1());
    kStream.Write(m_kLayout.GetDesc2());
    kStream.Write(m_kLayout.GetTiling());
    kStream.WriteLink(m_spPalette);
    kStream.Write(m_uiLevels);
    kStream.Write(m_uiBytesPerPixel);
    for (uint32_t i = 0; i < m_uiLevels; ++i) {
        kStream.Write(m_puiWidth[i]);
        kStream.Write(m_puiHeight[i]);
        kStream.Write(m_puiOffset[i]);
    }
    kStream.Write(GetTotalSizeInBytes());
    if (GetTotalSizeInBytes())
        kStream.WriteBytes(m_pucPixels.get(), GetTotalSizeInBytes());
}

bool NiPixelData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const auto* pkData = static_cast<const NiPixelData*>(pkOther);
    if (!m_kLayout.Matches(pkData->m_kLayout))
        return false;
    if (m_spPalette && !m_spPalette->Matches(pkData->m_spPalette))
        return false;
    // Level counts must agree before the loop, which indexes both images' tables by this one's
    // count.
    if (m_uiLevels != pkData->m_uiLevels || m_uiBytesPerPixel != pkData->m_uiBytesPerPixel)
        return false;
    for (uint32_t i = 0; i < m_uiLevels; ++i) {
        if (m_puiWidth[i] != pkData->m_puiWidth[i] || m_puiHeight[i] != pkData->m_puiHeight[i] ||
            m_puiOffset[i] != pkData->m_puiOffset[i])
            return false;
    }
    // The pixel bytes, the costliest part, are compared last.
    uint32_t uiTotal = GetTotalSizeInBytes();
    return uiTotal == pkData->GetTotalSizeInBytes() &&
           std::memcmp(m_pucPixels.get(), pkData->m_pucPixels.get(), uiTotal) == 0;
}

void NiPixelData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiPixelData"));
}
