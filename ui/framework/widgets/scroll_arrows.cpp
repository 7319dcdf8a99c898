/*
 * Paints scroll arrows into a window's image and registers the hot regions that go with them. Init
 * stores the geometry, takes a share of the common skin image, adds the regions and draws;
 * CreateFromSkin only works out the geometry from skin settings and passes it on. The public
 * pressed flags choose which picture Draw copies, and TakePressed reads and clears them.
 */
#include "ui/framework/widgets/scroll_arrows.h"

#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/shared_image.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

ObjectRef<UIImageElement> LoadSkin()
{
    // Without a host there is no image, and Draw then paints nothing.
    InterfaceHost* pkHost = GetInterfaceHost();
    return pkHost ? pkHost->LoadInterfaceImage(ScrollArrows::kSkinImage) : nullptr;
}

// The skin image shared by all arrows.
SharedImage& Skin()
{
    static SharedImage s_kSkin(LoadSkin);
    return s_kSkin;
}

}  // namespace

ScrollArrows::~ScrollArrows()
{
    // Arrows that never went through Init hold no share and must not give one back.
    if (m_bShared)
        Skin().Release();
}

void ScrollArrows::Init(UIImageElement* pkTarget, HotRegionPanel* pkRegionOwner, int iX, int iTop, int iHeight,
                        bool bThumb, int iKindOffset)
{
    m_spTarget = pkTarget;
    m_iX = iX;
    m_iTop = iTop;
    m_iHeight = iHeight;
    m_bThumb = bThumb;
    m_iKindOffset = iKindOffset;
    thumbOffset = iHeight / 2;
    // A second Init must not take another share, because the destructor releases just one. The
    // share is taken before Draw, which needs the image.
    if (!m_bShared) {
        Skin().Acquire();
        m_bShared = true;
    }
    if (pkRegionOwner) {
        AddRegionsTo(*pkRegionOwner);
        if (bThumb)
            pkRegionOwner->AddRegion(iX, iX + kArrowWidth, iTop + thumbOffset, iTop + thumbOffset + kThumbHeight,
                                     kThumbId, kRegionKind + iKindOffset, 0);
    }
    Draw();
}

void ScrollArrows::CreateFromSkin(UIImageElement* pkTarget, HotRegionPanel* pkRegionOwner, const char* pcSection)
{
    // Without a host every setting is 0, and without a target the width is. A target 200 wide with
    // a "ScrollOffset" of 12 puts the arrows at x = 188.
    InterfaceHost* pkHost = GetInterfaceHost();
    const auto Setting = [&](const char* pcKey) { return pkHost ? pkHost->GetSkinSetting(pcSection, pcKey) : 0; };
    const int iWidth = pkTarget ? static_cast<int>(pkTarget->GetWidth()) : 0;
    Init(pkTarget, pkRegionOwner, iWidth - Setting("ScrollOffset"), Setting("ScrollTop"), Setting("ScrollHeight"),
         false, 0);
}

void ScrollArrows::AddRegionsTo(HotRegionPanel& kPanel) const
{
    // Each region covers half the height, not just the arrow's picture. An odd height leaves the
    // middle row to neither: with 101 rows, up runs from 0 to 50 and down from 51 to 101.
    const int iKind = kRegionKind + m_iKindOffset;
    kPanel.AddRegion(m_iX, m_iX + kArrowWidth, m_iTop, m_iTop + m_iHeight / 2, kUpId, iKind, 0);
    kPanel.AddRegion(m_iX, m_iX + kArrowWidth, m_iTop + m_iHeight - m_iHeight / 2, m_iTop + m_iHeight, kDownId, iKind,
                     0);
}

// Dereferences both images unchecked; Draw tests them first.
void ScrollArrows::Blit(int iY, int iLeft, int iTop, int iBottom)
{
    BlitPixelData(*Skin().Get(), *m_spTarget, m_iX, iY, iLeft, iTop, iLeft + kArrowWidth, iBottom, true);
}

void ScrollArrows::Draw()
{
    if (!Skin().Get() || !m_spTarget)
        return;
    Blit(m_iTop, upPressed == 1 ? kArrowWidth : 0, 0, kArrowHeight);
    if (m_bThumb && m_iHeight > kThumbMinHeight) {
        const int iRow = thumbPressed == 1 ? 8 : 0;
        Blit(m_iTop + thumbOffset, 0, iRow, iRow + 8);
    }
    // The pressed picture lies one arrow width to the right of the normal one. The down arrow is
    // placed from the bottom: top 10 and height 100 put it at row 94.
    Blit(m_iTop + m_iHeight - kArrowHeight, downPressed == 1 ? kArrowWidth : 0, 24, 24 + kArrowHeight);
}

bool ScrollArrows::TakePressed()
{
    if (upPressed != 1 && downPressed != 1 && thumbPressed != 1)
        return false;
    // One press is reported once. The picture does not change until the next Draw.
    upPressed = downPressed = thumbPressed = 0;
    return true;
}
