/*
 * Decides which pixel layouts can be turned into which others and carries out the conversion level
 * by level. ConvertInto checks image sizes and level counts, then calls ConvertLevel, which copies
 * matching layouts directly and otherwise asks FindRoutine for one of three methods: copying
 * indices, looking colours up in a palette, or decoding and encoding each pixel. ConvertLevel
 * checks the room in both levels before the chosen method writes. CanConvert answers for the
 * longer path in ConvertPixelData, so it also accepts sources that must first be decompressed or
 * made into a bump map.
 */
#include <algorithm>
#include <cstring>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/convert/ni_pixel_channels.h"
#include "engine/render/image/ni_pixel_data.h"

namespace {

using L = NiPixelLayout;

enum class Routine { NONE, INDEX_COPY, PALETTE, PIXELS };

bool IsColorKind(const L& kLayout) { return kLayout.GetKind() == L::LAYOUT_RGB || kLayout.GetKind() == L::LAYOUT_RGBA; }
bool IsBumpKind(const L& kLayout)
{
    return kLayout.GetKind() == L::LAYOUT_BUMP || kLayout.GetKind() == L::LAYOUT_BUMPLUMA;
}
bool HasBits(const L& kLayout, uint32_t uiA, uint32_t uiB, uint32_t uiC = 0)
{
    uint32_t uiBits = kLayout.GetBitsPerPixel();
    // The third size counts only when given, so its default of 0 cannot match a layout that
    // reports 0 bits.
    return uiBits == uiA || uiBits == uiB || (uiC && uiBits == uiC);
}
bool Is4Bit(const L& kLayout) { return kLayout.Matches(L::PAL4) || kLayout.Matches(L::PALALPHA4); }
bool Is8Bit(const L& kLayout) { return kLayout.Matches(L::PAL8) || kLayout.Matches(L::PALALPHA8); }
bool Is1555(const L& kLayout) { return kLayout.Matches(L::RGBA16_1555) || kLayout.Matches(L::BGRA16_1555); }
// A 24-bit target must have mask 1 in the middle byte and mask 0 in the lowest or the third byte.
// Targets of other sizes pass this test.
bool IsBad24BitTarget(const L& kTo)
{
    return kTo.GetBitsPerPixel() == 24 &&
           (kTo.GetMask(1) != 0x0000FF00 || (kTo.GetMask(0) != 0x000000FF && kTo.GetMask(0) != 0x00FF0000));
}

// The routine that turns one layout into the other, by the conversion table.
Routine FindRoutine(const L& kFrom, const L& kTo)
{
    // Each group of sources returns its own answer, even if that is NONE, so the order matters:
    // the general colour rule at the end sees only layouts that no earlier group claimed. An 8-bit
    // palette source can go to 16-bit colour, for instance, while a 4-bit one cannot.
    if (Is4Bit(kFrom)) {
        if (IsColorKind(kTo) && HasBits(kTo, 24, 32))
            return Routine::PALETTE;
        return Is4Bit(kTo) ? Routine::INDEX_COPY : Routine::NONE;
    }
    if (Is8Bit(kFrom)) {
        if (IsColorKind(kTo) && HasBits(kTo, 16, 24, 32))
            return Routine::PALETTE;
        return Is8Bit(kTo) ? Routine::INDEX_COPY : Routine::NONE;
    }
    if (kFrom.Matches(L::RGB24) || kFrom.Matches(L::RGBA32))
        return IsColorKind(kTo) && HasBits(kTo, 16, 24, 32) ? Routine::PIXELS : Routine::NONE;
    if (kFrom.Matches(L::BUMP16) || kFrom.Matches(L::BUMPLUMA32))
        return IsBumpKind(kTo) && HasBits(kTo, 16, 32) ? Routine::PIXELS : Routine::NONE;
    if (Is1555(kFrom))
        return Is1555(kTo) ? Routine::PIXELS : Routine::NONE;
    if (IsColorKind(kFrom) && HasBits(kFrom, 16, 24, 32) && (kTo.Matches(L::RGBA32) || kTo.Matches(L::RGB24)))
        return Routine::PIXELS;
    return Routine::NONE;
}

void ConvertPixels(uint8_t* pucDest, const L& kTo, const uint8_t* pucSource, const L& kFrom, uint32_t uiPixels)
{
    NiPixelChannels kFromChannels(kFrom), kToChannels(kTo);
    uint32_t uiFromBytes = kFrom.GetBitsPerPixel() / 8, uiToBytes = kTo.GetBitsPerPixel() / 8;
    uint8_t aucValues[4];
    for (uint32_t i = 0; i < uiPixels; ++i) {
        // Each pixel passes through four 8-bit channel values, so the two layouts need not share
        // masks or size. Offsets are widened to 64 bits before multiplying, to keep large images
        // from wrapping.
        kFromChannels.Decode(NiPixelChannels::Load(pucSource + uint64_t(i) * uiFromBytes, uiFromBytes), aucValues);
        NiPixelChannels::Store(kToChannels.Encode(aucValues), pucDest + uint64_t(i) * uiToBytes, uiToBytes);
    }
}

// Every index's destination pixel first, then each index mapped; indices past
// the palette's entries give opaque black.
void ConvertIndices(uint8_t* pucDest, const L& kTo, const uint8_t* pucSource, const L& kFrom,
                    const NiPalette& kPalette, uint32_t uiPixels, uint32_t uiSourceBytes)
{
    NiPixelChannels kToChannels(kTo);
    uint32_t uiToBytes = kTo.GetBitsPerPixel() / 8;
    bool bAlpha = kFrom.GetKind() == L::LAYOUT_PALALPHA;
    // The table has an entry for every value a byte can take, so no index needs a range check in
    // the loops below.
    uint32_t auiTable[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint8_t aucValues[4] = {0, 0, 0, 255};
        if (i < kPalette.GetNumEntries()) {
            const NiPalette::Entry& kEntry = kPalette.GetEntries()[i];
            aucValues[0] = kEntry.m_ucRed;
            aucValues[1] = kEntry.m_ucGreen;
            aucValues[2] = kEntry.m_ucBlue;
            // Palette alpha counts only if the source layout declares it; otherwise the pixel is
            // opaque whatever the entry holds.
            aucValues[3] = bAlpha ? kEntry.m_ucAlpha : 255;
        }
        auiTable[i] = kToChannels.Encode(aucValues);
    }
    if (kFrom.GetBitsPerPixel() == 4) {
        // The high half of a byte is the earlier pixel: 0x3A gives index 3, then 10. The loop ends
        // at whichever runs out first, source bytes or pixels.
        for (uint32_t i = 0; i < uiSourceBytes && 2 * i < uiPixels; ++i) {
            NiPixelChannels::Store(auiTable[pucSource[i] >> 4], pucDest + uint64_t(2 * i) * uiToBytes, uiToBytes);
            // With an odd pixel count the last low half is padding: for 5 pixels, byte 2 writes
            // pixel 4 and stops.
            if (2 * i + 1 < uiPixels)
                NiPixelChannels::Store(auiTable[pucSource[i] & 0xF], pucDest + uint64_t(2 * i + 1) * uiToBytes,
                                       uiToBytes);
        }
        return;
    }
    for (uint32_t i = 0; i < uiPixels && i < uiSourceBytes; ++i)
        NiPixelChannels::Store(auiTable[pucSource[i]], pucDest + uint64_t(i) * uiToBytes, uiToBytes);
}

void CopyPalette(NiPixelData& kDestination, const NiPalette& kPalette)
{
    // A palette the destination already has is refilled in place, not replaced by a new object.
    if (kDestination.GetPalette())
        kDestination.GetPalette()->SetEntries(kPalette);
    else
        kDestination.SetPalette(new NiPalette(kPalette));
}

}  // namespace

bool NiImageConverter::CanConvert(const NiPixelLayout& kFrom, const NiPixelLayout& kTo)
{
    // Matching layouts need a plain copy, so this comes before the compressed test and lets
    // compressed data go to the same layout.
    if (kFrom.Matches(kTo))
        return true;
    if (kTo.IsCompressed() || IsBad24BitTarget(kTo))
        return false;
    if (Is4Bit(kFrom))
        return IsColorKind(kTo) ? HasBits(kTo, 24, 32) : Is4Bit(kTo);
    if (Is8Bit(kFrom))
        return IsColorKind(kTo) ? HasBits(kTo, 16, 24, 32) : Is8Bit(kTo);
    // Wider than FindRoutine: compressed sources and bump targets are accepted because
    // ConvertPixelData decompresses or builds a bump map before it converts.
    if (kFrom.Matches(L::RGB24) || kFrom.Matches(L::RGBA32) || kFrom.IsCompressed())
        return (IsColorKind(kTo) || IsBumpKind(kTo)) && HasBits(kTo, 16, 24, 32);
    if (kFrom.Matches(L::BUMP16) || kFrom.Matches(L::BUMPLUMA32))
        return IsBumpKind(kTo) && HasBits(kTo, 16, 24, 32);
    // The masks are compared one by one: alpha in the top bit, mask 1 in the middle, and masks 0
    // and 2 at either end in either order.
    if (Is1555(kFrom))
        return kTo.GetBitsPerPixel() == 16 && kTo.GetMask(3) == 0x8000 && kTo.GetMask(1) == 0x03E0 &&
               ((kTo.GetMask(0) == 0x001F && kTo.GetMask(2) == 0x7C00) ||
                (kTo.GetMask(0) == 0x7C00 && kTo.GetMask(2) == 0x001F));
    return false;
}

bool NiImageConverter::ConvertInto(NiPixelData& kDestination, const NiPixelData& kSource, int32_t iLevel)
{
    if (kDestination.GetWidth() != kSource.GetWidth() || kDestination.GetHeight() != kSource.GetHeight())
        return false;
    if (iLevel < 0) {
        // The destination may have more levels than the source; the extra ones are left alone. If
        // a level fails, the levels before it have already been written.
        if (kDestination.GetNumMipmapLevels() < kSource.GetNumMipmapLevels())
            return false;
        for (uint32_t i = 0; i < kSource.GetNumMipmapLevels(); ++i)
            if (!ConvertLevel(kDestination, kSource, i))
                return false;
        return true;
    }
    uint32_t uiLevel = static_cast<uint32_t>(iLevel);
    if (uiLevel >= kSource.GetNumMipmapLevels() || uiLevel >= kDestination.GetNumMipmapLevels())
        return false;
    return ConvertLevel(kDestination, kSource, uiLevel);
}

bool NiImageConverter::ConvertLevel(NiPixelData& kDestination, const NiPixelData& kSource, uint32_t uiLevel)
{
    const L& kFrom = kSource.GetPixelLayout();
    const L& kTo = kDestination.GetPixelLayout();
    uint8_t* pucDest = kDestination.GetPixels(uiLevel);
    const uint8_t* pucSource = kSource.GetPixels(uiLevel);
    uint32_t uiSourceBytes = kSource.GetSizeInBytes(uiLevel);
    if (kFrom.Matches(kTo)) {
        // The smaller of the two sizes bounds the copy, so neither level is overrun.
        std::memcpy(pucDest, pucSource, std::min(uiSourceBytes, kDestination.GetSizeInBytes(uiLevel)));
        if (kSource.GetPalette())
            CopyPalette(kDestination, *kSource.GetPalette());
        return true;
    }
    if (kTo.IsCompressed() || IsBad24BitTarget(kTo))
        return false;
    Routine eRoutine = FindRoutine(kFrom, kTo);
    // An indexed source (by its layout or by the routine it needs) that
    // carries no palette cannot be read.
    const bool bReadsPalette = kFrom.IsPalettized() || eRoutine == Routine::INDEX_COPY || eRoutine == Routine::PALETTE;
    if (eRoutine == Routine::NONE || (bReadsPalette && !kSource.GetPalette()))
        return false;
    uint32_t uiPixels = kSource.GetWidth(uiLevel) * kSource.GetHeight(uiLevel);
    // Both levels must hold the pixels the routine touches.
    uint64_t uiDestNeed = eRoutine == Routine::INDEX_COPY ? uiSourceBytes
                                                          : uint64_t(uiPixels) * (kTo.GetBitsPerPixel() / 8);
    // Only the pixel routine needs its source size checked, since ConvertIndices stops at
    // uiSourceBytes by itself.
    uint64_t uiSourceNeed = eRoutine == Routine::PIXELS ? uint64_t(uiPixels) * (kFrom.GetBitsPerPixel() / 8) : 0;
    if (kDestination.GetSizeInBytes(uiLevel) < uiDestNeed || uiSourceBytes < uiSourceNeed)
        return false;
    switch (eRoutine) {
    case Routine::INDEX_COPY: {
        // The index bytes keep their meaning because source and destination use the same index
        // width; only the palette's alpha flag can differ.
        std::memcpy(pucDest, pucSource, uiSourceBytes);
        const NiPalette& kPalette = *kSource.GetPalette();
        // The entries as they are, with the alpha flag of the destination kind.
        NiPalette kCopy(kTo.GetKind() == L::LAYOUT_PALALPHA, kPalette.GetNumEntries(), kPalette.GetEntries());
        CopyPalette(kDestination, kCopy);
        return true;
    }
    case Routine::PALETTE:
        ConvertIndices(pucDest, kTo, pucSource, kFrom, *kSource.GetPalette(), uiPixels, uiSourceBytes);
        return true;
    case Routine::PIXELS:
        ConvertPixels(pucDest, kTo, pucSource, kFrom, uiPixels);
        return true;
    case Routine::NONE:
        break;
    }
    return false;
}
