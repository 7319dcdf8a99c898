#include "ui/windows/quickbar/quickbar_window.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/quickbar/quickbar_commands.h"
#include "ui/windows/tooltips/slot_description.h"

namespace {

constexpr int kSlotsWide = ManagedQuickbar::kSlotsPerPage;
constexpr int kWidth = QuickbarWindow::kHandle + kSlotsWide * QuickbarWindow::kCell;
constexpr uint8_t kFrame[3] = {40, 50, 70};
constexpr uint8_t kHandleColour[3] = {150, 140, 120};
constexpr uint8_t kEmptySlot[3] = {20, 20, 24};
constexpr uint8_t kTextSlot[3] = {90, 70, 40};
constexpr int kSlotCellType = 3001;

void Fill(UIImageElement& kImage, int iLeft, int iTop, int iWidth, int iHeight, const uint8_t (&aucColour)[3])
{
    for (int y = iTop; y < iTop + iHeight; ++y)
        for (int x = iLeft; x < iLeft + iWidth; ++x)
            std::memcpy(kImage.PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), aucColour, 3);
}

}  // namespace

QuickbarWindow::QuickbarWindow(int iBar, IconSheetSet* pkIcons) : m_pkIcons(pkIcons)
{
    // provisional: the full version draws the skin's three bar pictures with the page control, slot labels, cooldown shading and highlight of the game's quick bar
    m_spSlotArea = new UIImageElement(NiPixelLayout::LAYOUT_RGB, kWidth - kHandle, kHeight);
    ObjectRef<UIImageElement> spBackground = new UIImageElement(NiPixelLayout::LAYOUT_RGB, kWidth, kHeight);
    m_spPanel = std::make_unique<GridPanel>(spBackground, kQuickbarIndices[iBar]);
    Compose();
}

QuickbarWindow::~QuickbarWindow() = default;

void QuickbarWindow::SetPosition(int32_t iX, int32_t iY, UILayer*) { m_spPanel->SetOrigin(iX, iY); }

void QuickbarWindow::GetPosition(int32_t& iX, int32_t& iY) const { m_spPanel->GetPosition(iX, iY); }

UIImageElement* QuickbarWindow::GetPicture(int) const { return m_spSlotArea; }

void QuickbarWindow::Compose()
{
    UIImageElement& kPicture = *m_spPanel->picture;
    Fill(kPicture, 0, 0, kWidth, kHeight, kFrame);
    Fill(kPicture, 1, 1, kHandle - 2, kHeight - 2, kHandleColour);
    for (int iCell = 0; iCell < kSlotsWide; ++iCell) {
        const Slot& kSlot = m_akSlots[static_cast<size_t>(m_iPage * kSlotsPerPage + iCell)];
        const int iX = kHandle + iCell * kCell + kIconInset;
        Fill(kPicture, iX, kIconInset, kCell - 2 * kIconInset, kCell - 2 * kIconInset,
             kSlot.bind.kind == -1 ? kEmptySlot : kTextSlot);
        if (kSlot.icon >= 0 && m_pkIcons)
            m_pkIcons->SetIcon(kPicture, kSlot.icon, iX, kIconInset);
    }
    m_spPanel->redraw = true;
    m_spPanel->Draw();
    m_bRedraw = false;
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
    int32_t iLeft = 0;
    int32_t iTop = 0;
    GetPosition(iLeft, iTop);
    const int iLocalX = iX - iLeft - kHandle;
    const int iLocalY = iY - iTop;
    if (iLocalX < 0 || iLocalX >= kSlotsWide * kCell || iLocalY < 0 || iLocalY >= kHeight)
        return -1;
    return iLocalX / kCell;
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
        return std::string(kDescription.lines[0], strnlen(kDescription.lines[0], kSlotDescriptionLineSize));
    return kSlot.text;
}

bool QuickbarWindow::PostSlotUse(int iSlot)
{
    const SelectionRecord* pkSlot = GetSlot(iSlot);
    return pkSlot && PostQuickbarSlotUse(pkSlot->kind, pkSlot->index);
}
