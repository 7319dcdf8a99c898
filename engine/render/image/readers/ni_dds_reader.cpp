#include "engine/render/image/readers/ni_dds_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/math/ni_numeric.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_image_input.h"

namespace {

constexpr uint32_t kMagic = 0x20534444;
constexpr uint32_t kMaxSide = 65536;

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// An n-bit value widened to 8 bits by repeating its bits below it.
uint8_t Replicate(uint32_t uiValue, uint32_t uiBits)
{
    if (uiBits == 0)
        return 0;
    if (uiBits >= 8)
        return static_cast<uint8_t>(uiValue >> (uiBits - 8));
    uint32_t uiResult = 0;
    for (int iPos = 8 - static_cast<int>(uiBits);; iPos -= static_cast<int>(uiBits)) {
        uiResult |= iPos >= 0 ? uiValue << iPos : uiValue >> -iPos;
        if (iPos <= 0)
            break;
    }
    return static_cast<uint8_t>(uiResult);
}

}  // namespace

bool NiDdsReader::CanRead(const char* pcExtension) const
{
    static const char* const s_apcExtensions[] = {".dds", nullptr};
    return ExtensionIn(pcExtension, s_apcExtensions);
}

bool NiDdsReader::ParseHeader(NiImageInput& kInput)
{
    if (kInput.U32LE() != kMagic || kInput.U32LE() != 124)
        return false;
    uint32_t uiFlags = kInput.U32LE();
    m_uiHeight = kInput.U32LE();
    m_uiWidth = kInput.U32LE();
    kInput.U32LE();  // pitch
    uint32_t uiDepth = kInput.U32LE();
    uint32_t uiMipmaps = kInput.U32LE();
    kInput.Skip(44);
    kInput.U32LE();  // pixel format size
    uint32_t uiFormatFlags = kInput.U32LE();
    uint32_t uiFourCC = kInput.U32LE();
    m_uiFileBits = kInput.U32LE();
    uint32_t auiMasks[4];
    for (uint32_t& uiMask : auiMasks)
        uiMask = kInput.U32LE();
    uint32_t uiCaps = kInput.U32LE();
    uint32_t uiCaps2 = kInput.U32LE();
    kInput.Skip(12);
    if (kInput.Short() || (uiFlags & 0x1007) != 0x1007)
        return false;
    if ((uiFlags & 0x800000) && uiDepth != 0)
        return false;
    if (m_uiWidth == 0 || m_uiHeight == 0 || m_uiWidth > kMaxSide || m_uiHeight > kMaxSide)
        return false;

    if (uiFormatFlags & 0x4) {
        if (uiFourCC == FourCC('D', 'X', 'T', '1'))
            m_kLayout = NiPixelLayout::DXT1;
        else if (uiFourCC == FourCC('D', 'X', 'T', '3'))
            m_kLayout = NiPixelLayout::DXT3;
        else if (uiFourCC == FourCC('D', 'X', 'T', '5'))
            m_kLayout = NiPixelLayout::DXT5;
        else
            return false;
        m_kFileLayout = m_kLayout;
    } else {
        if (!(uiFormatFlags & 0x40))
            return false;
        if (!(uiFormatFlags & 0x1))
            auiMasks[3] = 0;
        if (m_uiFileBits != 16 && m_uiFileBits != 24 && m_uiFileBits != 32)
            return false;
        // Colour channels without bits cannot be widened.
        if (!auiMasks[0] || !auiMasks[1] || !auiMasks[2])
            return false;
        m_kFileLayout.SetColorMasks(auiMasks[0], auiMasks[1], auiMasks[2], auiMasks[3], m_uiFileBits);
        bool bAlpha = m_uiFileBits == 32 || (m_uiFileBits == 16 && auiMasks[3]);
        m_kLayout = bAlpha ? NiPixelLayout::RGBA32 : NiPixelLayout::RGB24;
    }
    if (!(uiCaps & 0x401008) || (uiCaps2 & 0x200200))
        return false;
    m_bMipmapped = (uiCaps & 0x8) && (uiCaps & 0x400000) && uiMipmaps != 1;
    m_uiLevels = 1;
    if (m_bMipmapped) {
        m_uiLevels = uiMipmaps ? uiMipmaps : std::max(1u, NiMipLevelCount(m_uiWidth, m_uiHeight));
        if (m_uiLevels > NiPixelData::kMaxLevels)
            return false;
    }
    // Every level must lie in the file.
    uint64_t uiNeeded = 0;
    for (uint32_t i = 0; i < m_uiLevels; ++i) {
        uint64_t uiW = std::max(1u, m_uiWidth >> i), uiH = std::max(1u, m_uiHeight >> i);
        if (m_kLayout.IsCompressed())
            uiNeeded += ((uiW + 3) / 4) * ((uiH + 3) / 4) * (m_kLayout.GetKind() == NiPixelLayout::LAYOUT_DXT1 ? 8 : 16);
        else
            uiNeeded += uiW * uiH * (m_uiFileBits / 8);
    }
    return kInput.Holds(uiNeeded);
}

void NiDdsReader::WidenPixel(uint32_t uiPixel, uint8_t* pucDest, uint32_t uiDestBytes) const
{
    for (unsigned c = 0; c < uiDestBytes; ++c) {
        uint32_t uiMask = m_kFileLayout.GetMask(c);
        uint32_t uiBits = m_kFileLayout.GetBits(c);
        if (c == 3 && !uiMask)
            pucDest[c] = 255;
        else
            pucDest[c] = Replicate((uiPixel & uiMask) >> m_kFileLayout.GetShift(c), uiBits);
    }
}

void NiDdsReader::ReadLevel(NiImageInput& kInput, NiPixelData& kTarget, uint32_t uiLevel)
{
    uint8_t* pucLevel = kTarget.GetPixels(uiLevel);
    uint32_t uiBytes = kTarget.GetSizeInBytes(uiLevel);
    if (m_kFileLayout.Matches(m_kLayout)) {
        kInput.Bytes(pucLevel, uiBytes);
        return;
    }
    uint32_t uiPixels = kTarget.GetWidth(uiLevel) * kTarget.GetHeight(uiLevel);
    if (m_uiFileBits == 24) {
        kInput.Bytes(pucLevel, uiBytes);
        if (m_kFileLayout.GetMask(0) == 0x00FF0000)
            for (uint32_t i = 0; i < uiPixels; ++i)
                std::swap(pucLevel[3 * i], pucLevel[3 * i + 2]);
    } else if (m_uiFileBits == 32) {
        kInput.Bytes(pucLevel, uiBytes);
        for (uint32_t i = 0; i < uiPixels; ++i) {
            uint8_t* pucPixel = pucLevel + 4 * i;
            uint32_t uiPixel = pucPixel[0] | uint32_t(pucPixel[1]) << 8 | uint32_t(pucPixel[2]) << 16 |
                               uint32_t(pucPixel[3]) << 24;
            WidenPixel(uiPixel, pucPixel, 4);
        }
    } else {
        uint32_t uiDestBytes = kTarget.GetBytesPerPixel();
        uint8_t aucPiece[512];
        for (uint32_t uiDone = 0; uiDone < uiPixels;) {
            uint32_t uiCount = std::min(uiPixels - uiDone, uint32_t(sizeof(aucPiece) / 2));
            std::memset(aucPiece, 0, sizeof(aucPiece));
            kInput.Bytes(aucPiece, uiCount * 2);
            for (uint32_t i = 0; i < uiCount; ++i)
                WidenPixel(aucPiece[2 * i] | uint32_t(aucPiece[2 * i + 1]) << 8,
                           pucLevel + uint64_t(uiDone + i) * uiDestBytes, uiDestBytes);
            uiDone += uiCount;
        }
    }
}

NiPixelData* NiDdsReader::ReadPixels(NiImageInput& kInput, NiPixelData* pkExisting)
{
    NiPixelData* pkTarget = Target(pkExisting, m_uiWidth, m_uiHeight, m_kLayout, m_uiLevels, true);
    for (uint32_t uiLevel = 0; uiLevel < pkTarget->GetNumMipmapLevels(); ++uiLevel)
        ReadLevel(kInput, *pkTarget, uiLevel);
    return pkTarget;
}
