/*
 * The bar is a picture composed in code and shown through m_spPanel. Changes to slots, timers or
 * the highlight just set m_bRedraw; Update then advances the highlight, compares how the shown
 * slots should look with how they were last drawn, and calls Compose at most once. Compose paints
 * the picture, clears the flag and registers the tooltip regions again. A new orientation replaces
 * the panel, because its picture has another size. Slots are numbered across the pages, cells only
 * within the shown page.
 */
#include "ui/windows/quickbar/quickbar_window.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_layout.h"
#include "platform/system/clock.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_set.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/skins/skin_loader.h"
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
constexpr uint8_t kPressColour[3] = {250, 240, 200};
constexpr uint8_t kLitColour[3] = {255, 210, 60};
constexpr int kLabelColour = 0;
constexpr int kLabelFont = 0;
// The skin's pictures of the horizontal, vertical and collapsed bar.
constexpr int kSkinImages[3] = {16, 18, 17};
// The bank label inside the button block, between the page buttons.
constexpr int kBankLabelX = 12;
constexpr int kBankLabelY = 14;
// A slot's label: its first characters, inside the slot.
constexpr int kSlotLabelX = 3;
constexpr int kSlotLabelY = 10;
constexpr size_t kSlotLabelLength = 5;
// The square left in a cell after the inset on both sides; well, shade and frame share it.
constexpr int kIconSide = QuickbarWindow::kCell - 2 * QuickbarWindow::kIconInset;

// The end buttons inside the button block, block-local: left, top, right,
// bottom.
struct ButtonCell {
    int id;
    UIRect rect;
};
// The rectangles are relative to ButtonBlock and serve the three orientations alike. The page
// buttons span 0 to 10 and 20 to 30 downwards, which leaves the middle for the bank label.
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

// Writes three bytes per pixel without clipping, so the rectangle must lie inside an RGB picture;
// a width or height of 0 paints nothing.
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

// The skin's picture of an orientation when it is loaded and of the bar's
// size, else none.
ObjectRef<UIImageElement> SkinPicture(int iOrientation)
{
    ObjectRef<UIImageElement> spImage = SkinLoader::LoadInterfaceImage(kSkinImages[iOrientation], false);
    const UISize kSize = BarSize(iOrientation);
    // A skin of another size would not fit the bar; null makes Compose paint the plain one.
    if (!spImage || spImage->GetWidth() != static_cast<uint32_t>(kSize.width) ||
        spImage->GetHeight() != static_cast<uint32_t>(kSize.height))
        return nullptr;
    return spImage;
}

PixelFont* LabelFont()
{
    // Without a font the bank and slot labels are left out.
    FontWidthTable* pkFonts = SkinLoader::GetFontWidthTable();
    return pkFonts ? pkFonts->GetFontSet().Get(kLabelFont) : nullptr;
}

// Halves the brightness of the top rows of a square: what is left of a
// cooldown.
void Shade(UIImageElement& kImage, int iLeft, int iTop, int iSide, int iRows)
{
    // Works on what is already painted, so it must follow the icon and run once per painting: 200
    // becomes 100, and a second pass would make it 50.
    for (int y = iTop; y < iTop + iRows; ++y)
        for (int x = iLeft; x < iLeft + iSide; ++x) {
            uint8_t* pucPixel = kImage.PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            for (int c = 0; c < 3; ++c)
                pucPixel[c] = static_cast<uint8_t>(pucPixel[c] / 2);
        }
}

// A one-pixel frame round a square.
void Frame(UIImageElement& kImage, int iLeft, int iTop, int iSide, const uint8_t (&aucColour)[3])
{
    Fill(kImage, iLeft, iTop, iSide, 1, aucColour);
    Fill(kImage, iLeft, iTop + iSide - 1, iSide, 1, aucColour);
    Fill(kImage, iLeft, iTop, 1, iSide, aucColour);
    Fill(kImage, iLeft + iSide - 1, iTop, 1, iSide, aucColour);
}

}  // namespace

QuickbarWindow::QuickbarWindow(int iBar, IconSheetSet* pkIcons) : m_pkIcons(pkIcons), m_iBar(iBar)
{
    // Sizes and skins of the three orientations are prepared up front, so a later change of
    // orientation loads nothing.
    for (int i = 0; i < 3; ++i) {
        m_aspSizes[static_cast<size_t>(i)] = Picture(PictureSize(i));
        m_aspSkins[static_cast<size_t>(i)] = SkinPicture(i);
    }
    m_pkFont = LabelFont();
    // The bar number indexes kQuickbarIndices unchecked, so it must be a valid one.
    m_spPanel = std::make_unique<GridPanel>(Picture(BarSize(m_iOrientation)), kQuickbarIndices[iBar]);
    Compose();
}

QuickbarWindow::~QuickbarWindow() = default;

void QuickbarWindow::SetPosition(int32_t iX, int32_t iY, UILayer*)
{
    m_spPanel->SetOrigin(iX, iY);
    // The regions hold screen coordinates and would otherwise stay at the old place.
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
    // The position is read before the old panel goes, then given to the new one together with the
    // bar's transparency.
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

// Paints from back to front: skin or plain background, handle, bank label, slots. Later layers
// cover earlier ones, so the order matters.
void QuickbarWindow::Compose()
{
    UIImageElement& kPicture = *m_spPanel->picture;
    const UISize kSize = BarSize(m_iOrientation);
    const bool bVertical = m_iOrientation == kVertical;
    if (UIImageElement* pkSkin = m_aspSkins[static_cast<size_t>(m_iOrientation)]) {
        BlitWholeImage(*pkSkin, kPicture, 0, 0);
    } else {
        Fill(kPicture, 0, 0, kSize.width, kSize.height, kFrame);
        const UIPoint kBlock = ButtonBlock(m_iOrientation);
        for (const ButtonCell& kCell : kButtonCells)
            Fill(kPicture, kBlock.x + kCell.rect.left, kBlock.y + kCell.rect.top, kCell.rect.right - kCell.rect.left,
                 kCell.rect.bottom - kCell.rect.top, kButtonColour);
    }
    // The move handle, over the skin's picture too.
    if (bVertical)
        Fill(kPicture, 1, 1, kSize.width - 2, kHandle - 2, kHandleColour);
    else
        Fill(kPicture, 1, 1, kHandle - 2, kSize.height - 2, kHandleColour);
    if (m_pkFont) {
        const UIPoint kBlock = ButtonBlock(m_iOrientation);
        const std::string kBank = std::to_string(m_iPage + 1);
        m_pkFont->DrawNarrow(kBlock.x + kBankLabelX, kBlock.y + kBankLabelY, kLabelColour, kBank.c_str(),
                             m_spPanel->picture);
    }
    // The collapsed picture has no room for slots, and Fill does not clip.
    const int iSlotCells = m_iOrientation == kCollapsed ? 0 : kSlotsLong;
    for (int iCell = 0; iCell < iSlotCells; ++iCell) {
        // Cell 0 starts one inset after the button block and the next ones follow at steps of
        // kCell; a vertical bar uses the value as y.
        const int iAlong = kHandle + kButtons + iCell * kCell + kIconInset;
        DrawSlot(kPicture, iCell, bVertical ? kIconInset : iAlong, bVertical ? iAlong : kIconInset);
    }
    m_spPanel->redraw = true;
    m_spPanel->Draw();
    // The picture now matches the state. The tooltip regions follow, because the page or the
    // bindings may have changed.
    m_bRedraw = false;
    RegisterTooltipRegions();
}

// A slot's well with its icon or the first letters of its label, the shade
// of its cooldown from the top and the frame of a press or a highlight.
void QuickbarWindow::DrawSlot(UIImageElement& kPicture, int iCell, int iX, int iY)
{
    // With page 2 shown, cell 3 is slot 2 * kSlotsPerPage + 3.
    const Slot& kSlot = m_akSlots[static_cast<size_t>(m_iPage * kSlotsPerPage + iCell)];
    Fill(kPicture, iX, iY, kIconSide, kIconSide, kSlot.bind.kind == -1 ? kEmptySlot : kTextSlot);
    // The label stands in only for a slot without an icon number; an icon number without a sheet
    // set leaves the bare well.
    if (kSlot.icon >= 0 && m_pkIcons)
        m_pkIcons->SetIcon(kPicture, kSlot.icon, iX, iY);
    else if (kSlot.icon < 0 && !kSlot.text.empty() && m_pkFont)
        m_pkFont->DrawNarrow(iX + kSlotLabelX, iY + kSlotLabelY, kLabelColour,
                             kSlot.text.substr(0, kSlotLabelLength).c_str(), &kPicture);
    const SlotLook kLook = GetSlotLook(iCell);
    // Kept for Update, which repaints when the look no longer matches it.
    m_akShown[static_cast<size_t>(iCell)] = kLook;
    Shade(kPicture, iX, iY, kIconSide, kLook.shadedRows);
    if (kLook.pressed)
        Frame(kPicture, iX, iY, kIconSide, kPressColour);
    else if (kLook.lit)
        Frame(kPicture, iX, iY, kIconSide, kLitColour);
}

int QuickbarWindow::RemainingMs(const Slot& kSlot, std::uint32_t uiNow) const
{
    if (kSlot.timerEnd == 0)
        return 0;
    // The signed difference stays right when the tick count wraps: an end of 5 at tick 4294967291
    // leaves 10 ms.
    const std::int32_t iLeft = static_cast<std::int32_t>(kSlot.timerEnd - uiNow);
    return iLeft > 0 ? iLeft : 0;
}

QuickbarWindow::SlotLook QuickbarWindow::GetSlotLook(int iCell) const
{
    SlotLook kLook;
    if (iCell < 0 || iCell >= kSlotsPerPage)
        return kLook;
    const std::uint32_t uiNow = GetTickCount();
    const int iSlot = m_iPage * kSlotsPerPage + iCell;
    const Slot& kSlot = m_akSlots[static_cast<size_t>(iSlot)];
    const int iLeft = RemainingMs(kSlot, uiNow);
    // Rounded up, so the last row goes only when the time is up: 1 ms left of 10000 still shades
    // one row, and the full time shades the whole side. The product is taken in 64 bits so that
    // long cooldowns do not overflow it.
    if (iLeft > 0 && kSlot.timerMs > 0)
        kLook.shadedRows = static_cast<int>((static_cast<std::int64_t>(kIconSide) * iLeft + kSlot.timerMs - 1) /
                                            kSlot.timerMs);
    // A press belongs to a slot, not a cell, so turning the page hides it.
    kLook.pressed = iSlot == m_iPressedSlot && static_cast<std::int32_t>(uiNow - m_uiPressedAt) < kPressMs;
    // A highlight belongs to a cell and stays there when the page turns. Steps 0, 2 and 4 are lit,
    // 1 and 3 are not. Index -1 matches no cell; PlayHighlight shows it on the whole bar.
    kLook.lit = m_kHighlight.running && m_kHighlight.index == iCell &&
                (uiNow - m_kHighlight.started) / kFlashStepMs % 2 == 0;
    return kLook;
}

// Covers a stretch along the bar over its full height. The far edges are inclusive: a length of 30
// from 100 ends at 129.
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
        // Regions are keyed by cell and outlive a page turn, so an empty slot, a disabled bar or a
        // collapsed one has to switch them off, or an earlier slot's tooltip would remain.
        if (m_iEnabled > 0 && m_iOrientation != kCollapsed && kSlot.bind.index >= 0)
            pkHost->AddTooltipRegion(iTip, ScreenRect(kHandle + kButtons + iCell * kCell, kCell), nullptr);
        else
            pkHost->DisableTooltipRegion(iTip);
    }
}

// Plays the highlight, and draws the bar again when a slot of the shown
// page looks different: its cooldown shade grew shorter, its press ended,
// its highlight flashed.
void QuickbarWindow::Update()
{
    // Runs first, since it can end the highlight and so change the looks compared below.
    PlayHighlight(GetTickCount());
    // Stops at the first difference, and is skipped when a redraw is already due.
    for (int iCell = 0; iCell < kSlotsLong && !m_bRedraw && m_iOrientation != kCollapsed; ++iCell)
        m_bRedraw = !(GetSlotLook(iCell) == m_akShown[static_cast<size_t>(iCell)]);
    if (m_bRedraw)
        Compose();
}

void QuickbarWindow::StartHighlight(int iIndex, int iMilliseconds)
{
    if (iIndex < -1 || iIndex >= kSlotsPerPage)
        return;
    // A highlight already running keeps its saved transparency and takes over the new start, cell
    // and duration.
    if (!m_kHighlight.running) {
        m_kHighlight.running = true;
        m_kHighlight.alpha = m_iAlpha;
    }
    m_kHighlight.started = GetTickCount();
    m_kHighlight.index = iIndex;
    // A duration of 0 sets no time limit; PostSlotUse ends such a highlight.
    m_kHighlight.durationMs = std::max(iMilliseconds, 0);
    m_bRedraw = true;
}

// The whole bar's flash dims it every other half second; a timed highlight
// ends when its time has passed, with the bar's own transparency back.
void QuickbarWindow::PlayHighlight(std::uint32_t uiNow)
{
    if (!m_kHighlight.running)
        return;
    // Unsigned subtraction gives the right time even across a wrap of the tick count.
    const std::uint32_t uiElapsed = uiNow - m_kHighlight.started;
    if (m_kHighlight.durationMs > 0 && uiElapsed >= static_cast<std::uint32_t>(m_kHighlight.durationMs)) {
        m_kHighlight.running = false;
        m_spPanel->SetAlphaPercent(m_kHighlight.alpha);
        m_bRedraw = true;
        return;
    }
    // At 80 percent the steps go 80, 40, 80, 40. A single cell's highlight leaves the transparency
    // alone and flashes its frame through GetSlotLook.
    if (m_kHighlight.index == -1)
        m_spPanel->SetAlphaPercent(uiElapsed / kFlashStepMs % 2 == 0 ? m_kHighlight.alpha : m_kHighlight.alpha / 2);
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
    // The window owns this region and reuses it, so the result holds only until the next hit.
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
    // This is the live record, and changing it through the pointer asks for no redraw.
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
    // Binding, icon and label are replaced but a running cooldown stays; ClearSlot resets that
    // too.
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
    // The negative test must come before the division, since -1 / kCell rounds to 0 and would name
    // the first cell. The bar's whole height counts, so the inset round a well hits as well.
    if (iAlong < 0 || iAlong >= kSlotsLong * kCell || iAcross < 0 || iAcross >= kHeight)
        return -1;
    return iAlong / kCell;
}

void QuickbarWindow::SetPage(int iPage)
{
    // Wraps round: -1 gives the last page and kPages gives page 0.
    m_iPage = iPage < 0 ? kPages - 1 : iPage > kPages - 1 ? 0 : iPage;
    m_bRedraw = true;
    // Composed at once instead of at the next Update, so label, slots and tooltips switch
    // together.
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
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    Slot& kSlot = m_akSlots[static_cast<size_t>(iSlot)];
    kSlot.timerMs = std::max(iMilliseconds, 0);
    const std::uint32_t uiEnd = GetTickCount() + static_cast<std::uint32_t>(kSlot.timerMs);
    // An end of 0 means no timer. When the tick count wraps exactly onto 0, the end becomes 1, a
    // millisecond later.
    kSlot.timerEnd = kSlot.timerMs == 0 ? 0 : uiEnd == 0 ? 1 : uiEnd;
    m_bRedraw = true;
}

int QuickbarWindow::GetSlotTimer(int iSlot) const
{
    return iSlot >= 0 && iSlot < kSlots ? RemainingMs(m_akSlots[static_cast<size_t>(iSlot)], GetTickCount()) : 0;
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
    // Kind -1 marks an empty slot, which shows no press and ends no highlight.
    if (pkSlot && pkSlot->kind != -1) {
        m_iPressedSlot = iSlot;
        m_uiPressedAt = GetTickCount();
        m_bRedraw = true;
        // A highlight that waits for its slot's use, or any use for the
        // whole bar, ends with it.
        const bool bShown = iSlot / kSlotsPerPage == m_iPage;
        // On page 1 a highlight of cell 2 ends with slot kSlotsPerPage + 2; the same cell of a
        // hidden page leaves it running.
        if (m_kHighlight.running && m_kHighlight.durationMs == 0 &&
            (m_kHighlight.index == -1 || (bShown && m_kHighlight.index == iSlot % kSlotsPerPage))) {
            m_kHighlight.running = false;
            // The flash may be in its dimmed half, so the saved transparency is put back.
            m_spPanel->SetAlphaPercent(m_kHighlight.alpha);
        }
    }
    // False means that no event was posted, though the press may already show.
    return pkSlot && PostQuickbarSlotUse(pkSlot->kind, pkSlot->index);
}
