/*
 * Marks a texture's texels in bit rows and answers from the marks whether those a quad reaches are
 * opaque, all alike, or alike along one axis. Find keeps an entry in step with the pixels its
 * texture keeps, and Build makes the marks. The queries go through ReachOf, which turns
 * coordinates into a texel rectangle and gives no entry when smaller levels might be read; they
 * then scan that rectangle's marks up to 64 texels at a time. What cannot be told answers false.
 */
#include "ui/framework/draw/texture_survey.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// Texels x0..x1 (inclusive) that coordinates c0..c1 of an axis of size texels
// can reach under bilinear filtering, with a texel to spare each side. The
// whole axis when the reach leaves it, as the sampler may wrap.
void Reach(float c0, float c1, uint32_t size, uint32_t& x0, uint32_t& x1)
{
    const float fSize = static_cast<float>(size);
    // Of 128 texels, coordinates 0.5..0.75 reach 64 - 1 = 63 to 96. The lower bound takes one
    // texel less because bilinear filtering at a texel's edge also blends in the one before.
    const float fLow = std::floor(std::min(c0, c1) * fSize) - 1.0f;
    const float fHigh = std::ceil(std::max(c0, c1) * fSize);
    // Negated so that a NaN bound also fails the test and takes the whole axis, before the casts
    // to unsigned.
    if (!(fLow >= 0.0f && fHigh <= fSize - 1.0f)) {
        x0 = 0;
        x1 = size - 1;
        return;
    }
    x0 = static_cast<uint32_t>(fLow);
    x1 = static_cast<uint32_t>(fHigh);
}

}  // namespace

TextureSurvey::Entry& TextureSurvey::Lookup(NiTexture* pkTexture)
{
    // The low four address bits say little, as allocations are usually aligned, so the slot comes
    // from the bits above them. A texture that lands in a taken slot replaces the one there, which
    // is then found through the map again.
    Recent& kRecent = m_akRecent[(reinterpret_cast<uintptr_t>(pkTexture) >> 4) % m_akRecent.size()];
    if (kRecent.texture != pkTexture || !kRecent.entry) {
        kRecent.texture = pkTexture;
        kRecent.entry = &m_kEntries[pkTexture];
    }
    return *kRecent.entry;
}

TextureSurvey::Entry& TextureSurvey::Find(NiTexture* pkTexture)
{
    Entry& kEntry = Lookup(pkTexture);
    // Lookup makes an entry with no texture; it is set below, so an entry is fresh only on its
    // first pass.
    const bool bFresh = !kEntry.texture;
    if (bFresh)
        kEntry.sourceTexture = NiDynamicCast<NiSourceTexture>(pkTexture);
    const NiSourceTexture* pkSource = kEntry.sourceTexture;
    const NiPixelData* pkKept = pkSource ? pkSource->GetSourcePixelData() : nullptr;
    // Both the pixel object and its revision must match, as either may change alone. With no kept
    // pixels before or now, the entry stands, so a file that could not be read is not tried again.
    if (!bFresh && kEntry.source == pkKept && (!pkKept || pkKept->GetRevisionID() == kEntry.revision))
        return kEntry;
    kEntry.texture = pkTexture;
    kEntry.source = pkKept;
    kEntry.revision = pkKept ? pkKept->GetRevisionID() : 0;
    // Kept pixels win over the file. When they go away after a build, no branch runs: the marks
    // and the stamp stay as they were.
    if (pkKept) {
        Build(kEntry, pkKept);
    } else if (bFresh && pkSource && pkSource->GetPlatformFileName()) {
        ObjectRef<NiPixelData> spFile;
        if (NiImageLoader* pkLoader = NiImageLoader::Current())
            spFile = pkLoader->ReadImageFile(pkSource->GetPlatformFileName(), nullptr);
        Build(kEntry, spFile);
    } else if (bFresh) {
        Build(kEntry, nullptr);
    }
    return kEntry;
}

void TextureSurvey::Build(Entry& kEntry, const NiPixelData* pkPixels)
{
    // Taken before any early return, so a build that finds nothing usable changes the Revision
    // too.
    kEntry.stamp = ++m_uiLastStamp;
    kEntry.opacityKnown = false;
    kEntry.width = pkPixels ? pkPixels->GetWidth() : 0;
    kEntry.height = pkPixels ? pkPixels->GetHeight() : 0;
    // Rounded up to whole words: 64 texels take one, 65 take two.
    kEntry.wordsPerRow = (kEntry.width + 63) / 64;
    kEntry.translucent.clear();
    kEntry.unlikeLeft.clear();
    kEntry.unlikeAbove.clear();
    if (!pkPixels || kEntry.width == 0 || kEntry.height == 0 ||
        static_cast<uint64_t>(kEntry.width) * kEntry.height > kMaxTexels)
        return;
    const NiPixelLayout& kLayout = pkPixels->GetPixelLayout();
    const uint32_t uiBytes = pkPixels->GetBytesPerPixel();
    const uint32_t uiAlphaMask = kLayout.GetMask(3);
    // Byte comparison needs each texel to lie in one piece at its own address. This is apart from
    // opacity: texels may be comparable while their opacity is unknown.
    const bool bComparable = !kLayout.IsCompressed() && kLayout.GetKind() != NiPixelLayout::LAYOUT_RGB24PLANAR &&
                             uiBytes >= 1 && uiBytes <= 16;
    const bool bAlpha = kLayout.GetKind() == NiPixelLayout::LAYOUT_RGBA && uiBytes == 4 && uiAlphaMask != 0;
    // Pixels without alpha are known to be opaque and get no translucent marks; Opaque reads the
    // empty vector that way.
    kEntry.opacityKnown = kLayout.GetKind() == NiPixelLayout::LAYOUT_RGB || bAlpha;
    const size_t uiWords = static_cast<size_t>(kEntry.wordsPerRow) * kEntry.height;
    if (bAlpha)
        kEntry.translucent.assign(uiWords, 0);
    if (bComparable) {
        kEntry.unlikeLeft.assign(uiWords, 0);
        kEntry.unlikeAbove.assign(uiWords, 0);
    }
    // Compressed or planar pixels have no texel to mark.
    if (!bAlpha && !bComparable)
        return;
    for (uint32_t y = 0; y < kEntry.height; ++y) {
        const size_t uiRow = static_cast<size_t>(y) * kEntry.wordsPerRow;
        for (uint32_t x = 0; x < kEntry.width; ++x) {
            const uint8_t* pucTexel = pkPixels->PixelAt(x, y);
            const size_t uiWord = uiRow + x / 64;
            const uint64_t uiBit = uint64_t{1} << (x % 64);
            if (bAlpha) {
                uint32_t uiTexel = 0;
                std::memcpy(&uiTexel, pucTexel, sizeof(uiTexel));
                // Every alpha bit must be set: with eight bits, 255 is opaque and 254 is marked.
                if ((uiTexel & uiAlphaMask) != uiAlphaMask)
                    kEntry.translucent[uiWord] |= uiBit;
            }
            if (!bComparable)
                continue;
            // The first column has no left neighbour and the first row none above, so they stay
            // unmarked there.
            if (x > 0 && std::memcmp(pucTexel, pkPixels->PixelAt(x - 1, y), uiBytes) != 0)
                kEntry.unlikeLeft[uiWord] |= uiBit;
            if (y > 0 && std::memcmp(pucTexel, pkPixels->PixelAt(x, y - 1), uiBytes) != 0)
                kEntry.unlikeAbove[uiWord] |= uiBit;
        }
    }
}

bool TextureSurvey::AnyMarked(const Entry& kEntry, const std::vector<uint64_t>& kMarks, uint32_t y, uint32_t x0,
                              uint32_t x1)
{
    const uint64_t* puiRow = kMarks.data() + static_cast<size_t>(y) * kEntry.wordsPerRow;
    for (uint32_t w = x0 / 64; w <= x1 / 64; ++w) {
        uint64_t uiWord = puiRow[w];
        // Drops the texels before x0 in the first word. For 60..70, word 0 keeps bits 60..63 and
        // word 1 keeps bits 0..6.
        if (w == x0 / 64)
            uiWord &= ~uint64_t{0} << (x0 % 64);
        // Skipped when x1 is a word's last bit: the whole word counts then, and a shift by 64
        // would be undefined.
        if (w == x1 / 64 && x1 % 64 != 63)
            uiWord &= (uint64_t{1} << (x1 % 64 + 1)) - 1;
        if (uiWord != 0)
            return true;
    }
    return false;
}

const TextureSurvey::Entry* TextureSurvey::FirstLevelEntry(NiTexture* pkTexture, const UIFloatRect& kCoords,
                                                           float fPixelsAcross, float fPixelsDown)
{
    if (!pkTexture)
        return nullptr;
    const Entry& kEntry = Find(pkTexture);
    // An entry without pixels has no size. One with too many texels has a size but no marks and
    // unknown opacity, so the queries turn it down themselves.
    if (kEntry.width == 0 || kEntry.height == 0)
        return nullptr;
    // Drawn smaller than its texels, the quad may read the smaller levels.
    const float fTexelsAcross = (kCoords.right - kCoords.left) * static_cast<float>(kEntry.width);
    const float fTexelsDown = (kCoords.bottom - kCoords.top) * static_cast<float>(kEntry.height);
    // For example, 32 texels drawn across 20 pixels give no entry, while across 32 or more they
    // do.
    if (fPixelsAcross < fTexelsAcross || fPixelsDown < fTexelsDown)
        return nullptr;
    return &kEntry;
}

TextureSurvey::Reached TextureSurvey::ReachOf(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                                              float fPixelsDown)
{
    Reached kReached;
    kReached.entry = FirstLevelEntry(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    if (kReached.entry) {
        Reach(kCoords.left, kCoords.right, kReached.entry->width, kReached.x0, kReached.x1);
        Reach(kCoords.top, kCoords.bottom, kReached.entry->height, kReached.y0, kReached.y1);
    }
    return kReached;
}

bool TextureSurvey::Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                           float fPixelsDown)
{
    const Reached kReached = ReachOf(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    const Entry* pkEntry = kReached.entry;
    if (!pkEntry || !pkEntry->opacityKnown)
        return false;
    // Opacity is known and nothing was marked at build, so there is no need to scan.
    if (pkEntry->translucent.empty())
        return true;
    for (uint32_t y = kReached.y0; y <= kReached.y1; ++y)
        if (AnyMarked(*pkEntry, pkEntry->translucent, y, kReached.x0, kReached.x1))
            return false;
    return true;
}

bool TextureSurvey::Uniform(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                            float fPixelsDown)
{
    const Reached kReached = ReachOf(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    const Entry* pkEntry = kReached.entry;
    if (!pkEntry || pkEntry->unlikeLeft.empty())
        return false;
    const uint32_t x0 = kReached.x0, x1 = kReached.x1;
    // Each row alike along itself and the first column alike down it: then
    // every texel is alike.
    for (uint32_t y = kReached.y0; y <= kReached.y1; ++y) {
        // Starts at x0 + 1, as the mark at x0 compares with a texel outside the reach. A single
        // column has nothing to compare along the row.
        if (x0 < x1 && AnyMarked(*pkEntry, pkEntry->unlikeLeft, y, x0 + 1, x1))
            return false;
        // The first row is left out because its marks compare with the row above the reach.
        if (y > kReached.y0 && AnyMarked(*pkEntry, pkEntry->unlikeAbove, y, x0, x0))
            return false;
    }
    return true;
}

bool TextureSurvey::Alike(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown,
                          bool bAcross)
{
    const Reached kReached = ReachOf(pkTexture, kCoords, fPixelsAcross, fPixelsDown);
    const Entry* pkEntry = kReached.entry;
    if (!pkEntry || pkEntry->unlikeLeft.empty())
        return false;
    const uint32_t x0 = kReached.x0, x1 = kReached.x1;
    // Across, every row is checked within itself and rows may differ from each other. Down, the
    // first row is skipped, since its marks look above the reach; a reach of one row is therefore
    // alike.
    for (uint32_t y = bAcross ? kReached.y0 : kReached.y0 + 1; y <= kReached.y1; ++y) {
        if (bAcross ? x0 < x1 && AnyMarked(*pkEntry, pkEntry->unlikeLeft, y, x0 + 1, x1)
                    : AnyMarked(*pkEntry, pkEntry->unlikeAbove, y, x0, x1))
            return false;
    }
    return true;
}

uint64_t TextureSurvey::Revision(NiTexture* pkTexture) { return pkTexture ? Find(pkTexture).stamp : 0; }

// A count of one means that only the entry holds the texture, so erasing the entry lets it go.
void TextureSurvey::Prune()
{
    // The recent lookups point into the entries: kept while none went.
    if (std::erase_if(m_kEntries, [](const auto& kItem) { return kItem.second.texture->GetRefCount() <= 1; }) > 0)
        m_akRecent.fill(Recent{});
}
