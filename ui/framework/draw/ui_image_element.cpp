/*
 * Keeps one counted pixel buffer and loads, clears and recolours it for the interface. The buffer
 * may be null, so sizes then read as 0 and pixel or palette access gives null. Load can turn a
 * palettized picture into RGB by blitting it between two temporary elements.
 */
#include "ui/framework/draw/ui_image_element.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_palette.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/blit.h"

void PixelLayoutDesc::InitDefault(NiPixelLayout& kLayout) { kLayout = NiPixelLayout::PAL8; }

UIImageElement::UIImageElement()
{
    NiPixelLayout kLayout;
    PixelLayoutDesc::InitDefault(kLayout);
    m_spPixels = new NiPixelData(2, 2, kLayout, 1);
}

UIImageElement::UIImageElement(int iKind, uint32_t uiWidth, uint32_t uiHeight)
{
    NiPixelLayout kLayout;
    kLayout.SetStandard(iKind);
    m_spPixels = new NiPixelData(uiWidth, uiHeight, kLayout, 1);
    // A palettized layout needs colours to index, so a buffer that came without a palette gets one
    // of 256 zero entries.
    if (m_spPixels->IsPalettized() && !m_spPixels->GetPalette()) {
        NiPalette::Entry akEntries[256] = {};
        auto* pkPalette = new NiPalette(false, 256, akEntries);
        pkPalette->MarkAsChanged();
        m_spPixels->SetPalette(pkPalette);
    }
}

UIImageElement::UIImageElement(NiPixelData* pkPixels) : m_spPixels(pkPixels) {}

UIImageElement::~UIImageElement() = default;

void UIImageElement::SetPixels(NiPixelData* pkPixels) { m_spPixels = pkPixels; }

uint32_t UIImageElement::GetWidth() const { return m_spPixels ? m_spPixels->GetWidth() : 0; }

uint32_t UIImageElement::GetHeight() const { return m_spPixels ? m_spPixels->GetHeight() : 0; }

bool UIImageElement::Load(const char* pcFileName, UIImageElement& kImage, bool bConvert)
{
    NiImageLoader* pkLoader = NiImageLoader::Current();
    // No current loader or a null name ends up the same as a failed read: spRead is null.
    ObjectRef<NiPixelData> spRead = pkLoader && pcFileName ? pkLoader->ReadImageFile(pcFileName, nullptr) : nullptr;
    if (!bConvert) {
        // The result is stored before it is tested, so a failed read here drops the pixels held
        // before.
        kImage.m_spPixels = spRead;
        return kImage.m_spPixels != nullptr;
    }
    if (!spRead)
        return false;
    // Only the LAYOUT_PAL kind is converted; pixels of another kind are taken over as read,
    // whatever their depth.
    if (spRead->GetPixelLayout().GetKind() != NiPixelLayout::LAYOUT_PAL) {
        kImage.m_spPixels = spRead;
        return true;
    }
    ObjectRef<UIImageElement> spSource = new UIImageElement(spRead);
    ObjectRef<UIImageElement> spTarget =
        new UIImageElement(NiPixelLayout::LAYOUT_RGB, spRead->GetWidth(), spRead->GetHeight());
    BlitWholeImage(*spSource, *spTarget, 0, 0);
    // The image shares the target's counted buffer, which therefore outlives both temporary
    // elements.
    kImage.m_spPixels = spTarget->m_spPixels;
    return true;
}

uint8_t* UIImageElement::PixelAt(uint32_t uiX, uint32_t uiY)
{
    return m_spPixels ? m_spPixels->PixelAt(uiX, uiY, 0) : nullptr;
}

void UIImageElement::ClearRect(uint32_t uiLeft, uint32_t uiTop, uint32_t uiRight, uint32_t uiBottom)
{
    if (!m_spPixels)
        return;
    const uint32_t uiWidth = GetWidth();
    const uint32_t uiHeight = GetHeight();
    // On an image 64 wide, a right edge of 0 or of 100 becomes 64.
    uiRight = uiRight == 0 ? uiWidth : std::min(uiRight, uiWidth);
    uiBottom = uiBottom == 0 ? uiHeight : std::min(uiBottom, uiHeight);
    // An empty or inverted rectangle must stop here, since the unsigned differences below would
    // wrap to huge sizes.
    if (uiLeft >= uiRight || uiTop >= uiBottom)
        return;
    const uint32_t uiBytes = m_spPixels->GetBytesPerPixel();
    // Rows are taken to follow each other without padding.
    const size_t uiPitch = static_cast<size_t>(uiWidth) * uiBytes;
    uint8_t* pucBase = m_spPixels->GetPixels(0);
    // Full-width rows are contiguous, so one call clears them: with a pitch of 40, rows 2 to 4 are
    // 120 bytes from offset 80.
    if (uiLeft == 0 && uiRight == uiWidth) {
        std::memset(pucBase + uiTop * uiPitch, 0, (uiBottom - uiTop) * uiPitch);
        return;
    }
    for (uint32_t y = uiTop; y < uiBottom; ++y)
        std::memset(pucBase + y * uiPitch + uiLeft * uiBytes, 0, static_cast<size_t>(uiRight - uiLeft) * uiBytes);
}

uint8_t* UIImageElement::GetPaletteEntries() const
{
    NiPalette* pkPalette = m_spPixels ? m_spPixels->GetPalette() : nullptr;
    // A shorter palette counts as none, because CopyPalette copies 256 entries without looking at
    // the size.
    return pkPalette && pkPalette->GetNumEntries() >= 256 ? reinterpret_cast<uint8_t*>(pkPalette->GetEntries())
                                                          : nullptr;
}

void UIImageElement::CopyPalette(const UIImageElement& kFrom, UIImageElement& kTo)
{
    if (!kFrom.m_spPixels || !kTo.m_spPixels || !kFrom.m_spPixels->IsPalettized() || !kTo.m_spPixels->IsPalettized())
        return;
    uint8_t* pucFrom = kFrom.GetPaletteEntries();
    uint8_t* pucTo = kTo.GetPaletteEntries();
    if (!pucFrom || !pucTo)
        return;
    std::memcpy(pucTo, pucFrom, 256 * sizeof(NiPalette::Entry));
    // The palette and the pixel buffer each carry their own change mark, so both are set.
    kTo.m_spPixels->GetPalette()->MarkAsChanged();
    kTo.m_spPixels->MarkAsChanged();
}
