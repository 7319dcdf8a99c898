#include "ui/windows/quickbar/quickbar_window.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/quickbar/quickbar_commands.h"
#include "ui/windows/tooltips/slot_description.h"
#include "ui/windows/tooltips/tooltip_hooks.h"

namespace {

constexpr int kSlotsLong = ManagedQuickbar::kSlotsPerPage;
constexpr int kLength = QuickbarWindow::kHandle + QuickbarWindow::kButtons + kSlotsLong * QuickbarWindow::kCell;
constexpr int kCollapsedLength = QuickbarWindow::kHandle + QuickbarWindow::kButtons;
constexpr uint8_t kFrame[3] = {40, 50, 70};
constexpr uint8_t kHandleColour[3] = {150, 140, 120};
constexpr uint8_t kButtonColour[3] = {110, 100, 80};
constexpr uint8_t kEmptySlot[3] = {20, 20, 24};
constexpr uint8_t kTextSlot[3] = {90, 70, 40};
constexpr int kSlotCellType = 3001;

// The end buttons inside the button block, block-local: left, top, right,
// bottom.
struct ButtonCell {
    int id;
    UIRect rect;
};
constexpr ButtonCell kButtonCells[] = {
    {ManagedQuickbar::kPageDownButton, UIRect{10, 0, 30, 10}},
    {ManagedQuickbar::kPageUpButton, UIRect{10, 20, 30, 30}},
    {ManagedQuickbar::kOrientationButton, UIRect{1, 22, 9, 30}},
};

// The whole bar's width and height in an orientation.
UISize BarSize(int iOrientation)
{
    switch (iOrientation) {
    case ManagedQuickbar::kVertical: return {QuickbarWindow::kHeight, kLength};
    case ManagedQuickbar::kCollapsed: return {kCollapsedLength, QuickbarWindow::kHeight};
    default: return {kLength, QuickbarWindow::kHeight};
    }
}

// The picture whose size the bar's layer reports: the bar without the
// handle the layer adds along a horizontal or vertical bar.
UISize PictureSize(int iOrientation)
{
    UISize kSize = BarSize(iOrientation);
    if (iOrientation == ManagedQuickbar::kHorizontal)
        kSize.width -= QuickbarWindow::kHandle;
    else if (iOrientation == ManagedQuickbar::kVertical)
        kSize.height -= QuickbarWindow::kHandle;
    return kSize;
}

void Fill(UIImageElement& kImage, int iLeft, int iTop, int iWidth, int iHeight, const uint8_t (&aucColour)[3])
{
    for (int y = iTop; y < iTop + iHeight; ++y)
        for (int x = iLeft; x < iLeft + iWidth; ++x)
            std::memcpy(kImage.PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), aucColour, 3);
}

// The block of end buttons: after the handle along the bar.
UIPoint ButtonBlock(int iOrientation)
{
    return iOrientation == ManagedQuickbar::kVertical ? UIPoint{0, QuickbarWindow::kHandle}
                                                      : UIPoint{QuickbarWindow::kHandle, 0};
}

ObjectRef<UIImageElement> Picture(UISize kSize)
{
    return new UIImageElement(NiPixelLayout::LAYOUT_RGB, static_cast<uint32_t>(kSize.width),
                              static_cast<uint32_t>(kSize.height));
}

}  // namespace

QuickbarWindow::QuickbarWindow(int iBar, IconSheetSet* pkIcons) : m_pkIcons(pkIcons), m_iBar(iBar)
{
    // provisional: the full version draws the skin's three bar pictures with the bank label, slot labels, cooldown shading, flashing and the press highlight of the game's quick bar
    for (int i = 0; i < 3; ++i)
        m_aspSizes[static_cast<size_t>(i)] = Picture(PictureSize(i));
    m_spPanel = std::make_unique<GridPanel>(Picture(BarSize(m_iOrientation)), kQuickbarIndices[iBar]);
    Compose();
}

QuickbarWindow::~QuickbarWindow() = default;

void QuickbarWindow::SetPosition(int32_t iX, int32_t iY, UILayer*)
{
    m_spPanel->SetOrigin(iX, iY);
    RegisterTooltipRegions();
}

void QuickbarWindow::GetPosition(int32_t& iX, int32_t& iY) const { m_spPanel->GetPosition(iX, iY); }

UIImageElement* QuickbarWindow::GetPicture(int iOrientation) const
{
    return m_aspSizes[static_cast<size_t>(iOrientation >= 0 && iOrientation < 3 ? iOrientation : 0)];
}

void QuickbarWindow::SetLayoutValue(int iValue)
{
    const int iOrientation = iValue >= kHorizontal && iValue <= kCollapsed ? iValue : kHorizontal;
    if (iOrientation == m_iOrientation)
        return;
    int32_t iX = 0;
    int32_t iY = 0;
    GetPosition(iX, iY);
    m_iOrientation = iOrientation;
    m_spPanel = std::make_unique<GridPanel>(Picture(BarSize(m_iOrientation)), kQuickbarIndices[m_iBar]);
    m_spPanel->SetOrigin(iX, iY);
    m_spPanel->SetAlphaPercent(m_iAlpha);
    Compose();
}

UIPoint QuickbarWindow::Local(int iX, int iY) const
{
    int32_t iLeft = 0;
    int32_t iTop = 0;
    GetPosition(iLeft, iTop);
    return {iX - iLeft, iY - iTop};
}

int QuickbarWindow::ButtonAt(int iX, int iY) const
{
    const UIPoint kPoint = Local(iX, iY) - ButtonBlock(m_iOrientation);
    for (const ButtonCell& kCell : kButtonCells)
        if (kCell.rect.Contains(kPoint))
            return kCell.id;
    return -1;
}

void QuickbarWindow::Compose()
{
    UIImageElement& kPicture = *m_spPanel->picture;
    const UISize kSize = BarSize(m_iOrientation);
    const bool bVertical = m_iOrientation == kVertical;
    Fill(kPicture, 0, 0, kSize.width, kSize.height, kFrame);
    if (bVertical)
        Fill(kPicture, 1, 1, kSize.width - 2, kHandle - 2, kHandleColour);
    else
        Fill(kPicture, 1, 1, kHandle - 2, kSize.height - 2, kHandleColour);
    const UIPoint kBlock = ButtonBlock(m_iOrientation);
    for (const ButtonCell& kCell : kButtonCells)
        Fill(kPicture, kBlock.x + kCell.rect.left, kBlock.y + kCell.rect.top, kCell.rect.right - kCell.rect.left,
             kCell.rect.bottom - kCell.rect.top, kButtonColour);
    const int iSlotCells = m_iOrientation == kCollapsed ? 0 : kSlotsLong;
    for (int iCell = 0; iCell < iSlotCells; ++iCell) {
        const Slot& kSlot = m_akSlots[static_cast<size_t>(m_iPage * kSlotsPerPage + iCell)];
        const int iAlong = kHandle + kButtons + iCell * kCell + kIconInset;
        const int iX = bVertical ? kIconInset : iAlong;
        const int iY = bVertical ? iAlong : kIconInset;
        Fill(kPicture, iX, iY, kCell - 2 * kIconInset, kCell - 2 * kIconInset,
             kSlot.bind.kind == -1 ? kEmptySlot : kTextSlot);
        if (kSlot.icon >= 0 && m_pkIcons)
            m_pkIcons->SetIcon(kPicture, kSlot.icon, iX, iY);
    }
    m_spPanel->redraw = true;
    m_spPanel->Draw();
    m_bRedraw = false;
    RegisterTooltipRegions();
}

UIRect QuickbarWindow::ScreenRect(int iAlong, int iLength) const
{
    int32_t iX = 0;
    int32_t iY = 0;
    GetPosition(iX, iY);
    if (m_iOrientation == kVertical)
        return UIRect{iY + iAlong, iX, iY + iAlong + iLength - 1, iX + kHeight - 1};
    return UIRect{iY, iX + iAlong, iY + kHeight - 1, iX + iAlong + iLength - 1};
}

void QuickbarWindow::RegisterTooltipRegions()
{
    InterfaceHost* pkHost = GetInterfaceHost();
    if (!pkHost)
        return;
    const int iBarTip = kTipQuickbarFirst + m_iBar;
    if (m_iEnabled > 0)
        pkHost->AddTooltipRegion(iBarTip, ScreenRect(0, kHandle + kButtons), nullptr);
    else
        pkHost->DisableTooltipRegion(iBarTip);
    for (int iCell = 0; iCell < kSlotsLong; ++iCell) {
        const int iTip = kTipQuickbarSlotFirst + m_iBar * kSlotsPerPage + iCell;
        const Slot& kSlot = m_akSlots[static_cast<size_t>(m_iPage * kSlotsPerPage + iCell)];
        if (m_iEnabled > 0 && m_iOrientation != kCollapsed && kSlot.bind.index >= 0)
            pkHost->AddTooltipRegion(iTip, ScreenRect(kHandle + kButtons + iCell * kCell, kCell), nullptr);
        else
            pkHost->DisableTooltipRegion(iTip);
    }
}

void QuickbarWindow::Update()
{
    if (m_bRedraw)
        Compose();
}

void QuickbarWindow::Draw(UIOverlay* pkOverlay)
{
    if (IsShown())
        m_spPanel->Render(pkOverlay);
}

HotRegion* QuickbarWindow::HitTestCell(int32_t iX, int32_t iY)
{
    const int iCell = SlotAt(iX, iY);
    if (iCell < 0)
        return nullptr;
    m_kHit = HotRegion{};
    m_kHit.cellType = kSlotCellType;
    m_kHit.cellId = iCell;
    return &m_kHit;
}

void QuickbarWindow::SetAlphaPercent(int32_t iPercent)
{
    m_iAlpha = iPercent;
    m_spPanel->SetAlphaPercent(iPercent);
}

SelectionRecord* QuickbarWindow::GetSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < kSlots ? &m_akSlots[static_cast<size_t>(iSlot)].bind : nullptr;
}

int QuickbarWindow::GetSlotIcon(int iSlot) const
{
    return iSlot >= 0 && iSlot < kSlots ? m_akSlots[static_cast<size_t>(iSlot)].icon : -1;
}

void QuickbarWindow::BindSlot(int iSlot, int iKind, int iIndex, int iValue, int iIcon, const char* pcText)
{
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    Slot& kSlot = m_akSlots[static_cast<size_t>(iSlot)];
    kSlot.bind = {iKind, iIndex, iValue};
    kSlot.icon = iIcon;
    kSlot.text = pcText ? pcText : "";
    m_bRedraw = true;
}

void QuickbarWindow::ClearSlot(int iSlot)
{
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    m_akSlots[static_cast<size_t>(iSlot)] = Slot{};
    m_bRedraw = true;
}

int QuickbarWindow::SlotAt(int iX, int iY) const
{
    if (m_iOrientation == kCollapsed)
        return -1;
    const UIPoint kPoint = Local(iX, iY);
    const bool bVertical = m_iOrientation == kVertical;
    const int iAlong = (bVertical ? kPoint.y : kPoint.x) - kHandle - kButtons;
    const int iAcross = bVertical ? kPoint.x : kPoint.y;
    if (iAlong < 0 || iAlong >= kSlotsLong * kCell || iAcross < 0 || iAcross >= kHeight)
        return -1;
    return iAlong / kCell;
}

void QuickbarWindow::SetPage(int iPage)
{
    m_iPage = iPage < 0 ? kPages - 1 : iPage > kPages - 1 ? 0 : iPage;
    m_bRedraw = true;
    Compose();
}

void QuickbarWindow::SetEnabled(int iEnabled)
{
    m_iEnabled = iEnabled;
    m_bRedraw = true;
    RegisterTooltipRegions();
}

void QuickbarWindow::SetSlotTimer(int iSlot, int iMilliseconds)
{
    if (iSlot >= 0 && iSlot < kSlots)
        m_akSlots[static_cast<size_t>(iSlot)].timerMs = iMilliseconds;
}

int QuickbarWindow::GetSlotTimer(int iSlot) const
{
    return iSlot >= 0 && iSlot < kSlots ? m_akSlots[static_cast<size_t>(iSlot)].timerMs : 0;
}

std::string QuickbarWindow::GetSlotDisplayName(int iSlot) const
{
    if (iSlot < 0 || iSlot >= kSlots)
        return {};
    const Slot& kSlot = m_akSlots[static_cast<size_t>(iSlot)];
    SlotDescription kDescription;
    int iIcon = -1;
    if (DescribeSlot(kSlot.bind.kind, kDescription, iIcon, kSlot.bind.index, false))
        return kDescription.Line(1);
    return kSlot.text;
}

bool QuickbarWindow::PostSlotUse(int iSlot)
{
    const SelectionRecord* pkSlot = GetSlot(iSlot);
    return pkSlot && PostQuickbarSlotUse(pkSlot->kind, pkSlot->index);
}
