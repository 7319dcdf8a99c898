/*
 * Runs the small windows attached to the stats window. A follower's Update places it at its offset
 * below the top of the stats layer, while dragging the follower goes through ApplyPosition and
 * moves the stats layer instead. Clicks on the index become a page number for the manager's
 * SetSelectMode; the index itself changes only in SelectPage. Clicks in the lists become drags or
 * posted events built from the selected entry. The manager and the stats window are looked up at
 * each use and may be absent, so the code tests for null.
 */
#include "ui/windows/character/stats_sub_windows.h"

#include <algorithm>
#include <vector>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/framework/core/control_lookup.h"
#include "ui/windows/character/stats_window.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kListControl = 1000;
constexpr int kSpellFirstCheck = 1002;
constexpr int kSpellSecondCheck = 1001;
// Interface windows whose being open the spell window's checks show.
constexpr int kFirstMirroredWindow = 15;
constexpr int kSecondMirroredWindow = 37;
constexpr int kSpellDragKind = 10;
constexpr int kCombatDragKind = 35;
constexpr int kSpellDelveEvent = 285;
constexpr int kCombatDelveEvent = 287;
// List i is control 1000 + i, and the same i picks its drag kind below, so both must keep one
// order.
constexpr int kSpecAbilFirstList = 1000;
// The drag kinds of the three lists' rows and the event of a left click on
// the second list.
constexpr int kSpecAbilDragKinds[StatsSpecAbilWindow::kLists] = {InterfaceManager::kDragKindSpecialization,
                                                                InterfaceManager::kDragKindAbility, kDragKindTradeSkill};
constexpr int kSpecAbilRowEvent = 294;
constexpr int kSummaryFrame = 105;
constexpr int kSummaryModeButton = 1001;
constexpr int kSummaryCoarseBar = 1002;
constexpr int kSummaryFineBar = 1003;

// Followers read the position through the layer, since the GetWindowByIndex call in StatsPanel
// also asks for a redraw, which is what RefreshStatsWindows uses it for.
UILayer* StatsLayer() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->GetLayer(kWindowStats) : nullptr;
}

StatsWindow* StatsPanel() {
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? dynamic_cast<StatsWindow*>(pkManager->GetWindowByIndex(kWindowStats)) : nullptr;
}

}  // namespace

StatsFollowerWindow::StatsFollowerWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset)
    : UIWindow(kDef, kStore), m_iOffset(iOffset) {}

void StatsFollowerWindow::Update() {
    UILayer* pkStats = StatsLayer();
    if (pkStats == nullptr) return;
    std::int32_t iX = 0, iY = 0;
    pkStats->GetPosition(iX, iY);
    // With the stats layer at (100, 50) and an offset of 30, the target is (100, 80).
    const UIPoint kTarget{iX, iY + m_iOffset};
    if (GetScreenPosition() == kTarget) return;
    // While this is set ApplyPosition returns at once, so a move made here is not sent back to the
    // stats layer as if the user had dragged the window.
    m_bFollowing = true;
    SetPosition(kTarget);
    m_bFollowing = false;
}

void StatsFollowerWindow::ApplyPosition(UIPoint kPosition) {
    if (m_bFollowing || !IsMoving()) return;
    // Taking the offset off reverses the sum in Update: a drag to y 130 with offset 30 puts the
    // stats layer at 100, and the next Update computes 130 again.
    if (UILayer* pkStats = StatsLayer()) pkStats->SetPosition(kPosition.x, kPosition.y - m_iOffset);
}

// The page buttons and the toggle keep the pressed state the index gives
// them when the mouse button comes up.
StatsIndexWindow::StatsIndexWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : StatsFollowerWindow(kDef, kStore, 0) {
    for (int iId = kStatsPageButtonFirst; iId <= kStatsPageToggle; ++iId)
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(iId))) pkButton->SetLatched(true);
}

void StatsIndexWindow::Update() {
    StatsFollowerWindow::Update();
    // SelectPage sets only the six page buttons; the toggle is brought in line here, and only when
    // its state differs.
    if (auto* pkToggle = dynamic_cast<ButtonBase*>(FindControlById(kStatsPageToggle)))
        if (pkToggle->IsPressed() != m_kIndex.IsTogglePressed()) pkToggle->SetPressed(m_kIndex.IsTogglePressed());
}

void StatsIndexWindow::OnControlClick(UIControl* pkControl) {
    const int iPage = pkControl != nullptr ? m_kIndex.PageForClick(pkControl->GetControlId()) : kNotAPageControl;
    if (iPage == kNotAPageControl) return UIWindow::OnControlClick(pkControl);
    if (InterfaceManager* pkManager = InterfaceManager::Current()) pkManager->SetSelectMode(iPage);
}

void StatsIndexWindow::ApplyVisible(bool bVisible) {
    const UILayer* pkStats = StatsLayer();
    // There is no sheet to close when the stats layer is missing or already hidden, and showing
    // the index selects nothing.
    if (bVisible || pkStats == nullptr || !pkStats->IsVisible()) return;
    if (InterfaceManager* pkManager = InterfaceManager::Current()) pkManager->SetSelectMode(kStatsPageNone);
}

void StatsIndexWindow::SelectPage(int iPage) {
    m_kIndex.SelectPage(iPage);
    // The buttons are set from the index, not from iPage, so an ignored page leaves them as they
    // were. Page 6 matches no button and releases all six.
    for (int iButton = 0; iButton < kStatsPageButtons; ++iButton)
        if (auto* pkButton = dynamic_cast<ButtonBase*>(FindControlById(kStatsPageButtonFirst + iButton)))
            pkButton->SetPressed(m_kIndex.IsButtonLit(iButton));
}

StatsListWindow::StatsListWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset, int iDragKind,
                                 int iDelveEvent)
    : StatsFollowerWindow(kDef, kStore, iOffset),
      m_pkList(FindControlOfType<TreeControl>(*this, kListControl, CONTROL_TYPE_TREE_CONTROL)),
      m_iDragKind(iDragKind),
      m_iDelveEvent(iDelveEvent) {}

// An entry's parent is a position in the list's entries; an entry without one is a group and gives
// -1. Group key 3 with entry key 7 gives 307. Entry keys must stay below 100, or group 2 with key
// 107 would give 307 too. iIcon is written only on success.
int StatsListWindow::SelectedPosition(int& iIcon) const {
    if (m_pkList == nullptr) return -1;
    const TreeEntry* pkEntry = m_pkList->GetSelectedEntry();
    if (pkEntry == nullptr || pkEntry->parent < 0) return -1;
    std::vector<const TreeEntry*> kEntries;
    m_pkList->CopyEntries(kEntries);
    if (static_cast<std::size_t>(pkEntry->parent) >= kEntries.size()) return -1;
    const TreeEntry* pkGroup = kEntries[static_cast<std::size_t>(pkEntry->parent)];
    if (pkGroup == nullptr || pkGroup->key < 0 || pkEntry->key < 0) return -1;
    iIcon = pkEntry->icon;
    return pkGroup->key * 100 + pkEntry->key;
}

void StatsListWindow::OnControlClick(UIControl* pkControl) {
    if (pkControl == nullptr || pkControl != m_pkList) return UIWindow::OnControlClick(pkControl);
    int iIcon = -1;
    const int iPosition = SelectedPosition(iIcon);
    InterfaceManager* pkManager = InterfaceManager::Current();
    // A click on a group row ends here, so only entries inside a group can be dragged.
    if (iPosition < 0 || pkManager == nullptr) return;
    const UIPoint kAt = pkControl->GetScreenOrigin() + pkControl->GetPosition();
    pkManager->BeginDrag(iIcon, m_iDragKind, iPosition, 0, kAt.x, kAt.y);
}

void StatsListWindow::OnControlShiftClick(UIControl* pkControl) {
    if (pkControl == nullptr || pkControl != m_pkList) return UIWindow::OnControlShiftClick(pkControl);
    int iIcon = -1;
    const int iPosition = SelectedPosition(iIcon);
    if (iPosition < 0) return;
    // The two events carry the position differently: the spell event has 0 and then the position,
    // the combat event the position and then the panel's entry number, or 0 without a panel.
    if (m_iDelveEvent == kSpellDelveEvent) {
        PostUIEvent(GetWindowId(), kListControl, m_iDelveEvent, 0, iPosition);
        return;
    }
    StatsWindow* pkPanel = StatsPanel();
    PostUIEvent(GetWindowId(), kListControl, m_iDelveEvent, iPosition,
                pkPanel != nullptr ? pkPanel->EntryNumberAt(iPosition) : 0);
}

void StatsListWindow::HandleMouseWheel(UIPoint, int iNotches) {
    if (m_pkList == nullptr) return;
    const int iNext = m_pkList->GetScrollPosition() + iNotches;
    // A step past the top is dropped, not shortened: from position 1, -3 notches leave the list at
    // 1. No upper limit is applied here.
    if (iNext >= 0) m_pkList->ScrollTo(iNext);
}

StatsSpellsWindow::StatsSpellsWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset)
    : StatsListWindow(kDef, kStore, iOffset, kSpellDragKind, kSpellDelveEvent),
      m_pkFirstCheck(FindControlOfType<CheckBox>(*this, kSpellFirstCheck, CONTROL_TYPE_CHECK_BOX)),
      m_pkSecondCheck(FindControlOfType<CheckBox>(*this, kSpellSecondCheck, CONTROL_TYPE_CHECK_BOX)) {
    if (m_pkList != nullptr) m_pkList->hoverAreas = {10183, 11683, false, true};
}

void StatsSpellsWindow::Update() {
    const std::pair<CheckBox*, int> kMirrors[] = {{m_pkFirstCheck, kFirstMirroredWindow},
                                                  {m_pkSecondCheck, kSecondMirroredWindow}};
    // The checks follow the windows, not the reverse: each is rewritten when it disagrees with
    // whether its window is shown.
    for (const auto& [pkCheck, iWindow] : kMirrors) {
        if (pkCheck == nullptr) continue;
        const bool bOpen = IFM_IsWindowShown(iWindow);
        if (pkCheck->IsChecked() != bOpen) pkCheck->SetChecked(bOpen);
    }
    // Without this call the spell window would stop following the stats window.
    StatsListWindow::Update();
}

StatsCombatWindow::StatsCombatWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset)
    : StatsListWindow(kDef, kStore, iOffset, kCombatDragKind, kCombatDelveEvent) {
    if (m_pkList != nullptr) m_pkList->hoverAreas = {11684, 12184, false, true};
}

StatsSpecAbilWindow::StatsSpecAbilWindow(const WindowDef& kDef, UITemplateStore& kStore, int iOffset)
    : StatsFollowerWindow(kDef, kStore, iOffset) {
    for (int i = 0; i < kLists; ++i) {
        m_apkLists[i] = FindControlOfType<ListBox>(*this, kSpecAbilFirstList + i, CONTROL_TYPE_LIST_BOX);
        if (m_apkLists[i] != nullptr) m_apkLists[i]->SetModelSelectionOff(true);
    }
}

void StatsSpecAbilWindow::OnControlClick(UIControl* pkControl) {
    // A null control matches no list, not even a missing one whose pointer is null, so it runs to
    // kLists and goes to the base class.
    int iList = 0;
    while (iList < kLists && (pkControl == nullptr || m_apkLists[iList] != pkControl)) ++iList;
    if (iList == kLists) return UIWindow::OnControlClick(pkControl);
    const ListBox* pkList = m_apkLists[iList];
    const int iRow = pkList->GetSelectedRow();
    if (iRow < 0) return;
    // The second list posts its event for any selected row, even when the icon test below prevents
    // a drag.
    if (iList == 1) PostUIEvent(GetWindowId(), pkControl->GetControlId(), kSpecAbilRowEvent, 0, iRow);
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr || !pkList->IsSelectedThroughIcon()) return;
    int iIndex = iRow;
    // The first two lists drag their row number. A trade row is dragged by the value in its column
    // 0, so without that cell there is no drag.
    if (iList == 2) {
        ListModel* pkTrades = pkManager->GetDataStore()->FindList("stats_trades");
        ListCellData kCell;
        if (pkTrades == nullptr || !pkTrades->GetCell(kCell, iRow, 0)) return;
        iIndex = kCell.value;
    }
    const UIPoint kAt = pkControl->GetScreenOrigin() + pkControl->GetPosition();
    pkManager->BeginDrag(pkList->GetIconValue(), kSpecAbilDragKinds[iList], iIndex, 0, kAt.x, kAt.y);
}

void StatsSpecAbilWindow::HandleMouseWheel(UIPoint, int iNotches) {
    // One wheel turn scrolls all three lists. Unlike StatsListWindow, a step past the top is
    // shortened: from row 1, -3 notches go to 0.
    for (ListBox* pkList : m_apkLists)
        if (pkList != nullptr) pkList->ScrollTo(std::max(pkList->GetTop() + iNotches, 0));
}

SummaryWindow::SummaryWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore),
      m_pkFrame(FindControlById(kSummaryFrame)),
      m_pkModeButton(FindControlOfType<Button>(*this, kSummaryModeButton, CONTROL_TYPE_BUTTON)),
      m_pkCoarseBar(FindControlOfType<UIControl>(*this, kSummaryCoarseBar, CONTROL_TYPE_STATUS_BAR)),
      m_pkFineBar(FindControlOfType<UIControl>(*this, kSummaryFineBar, CONTROL_TYPE_STATUS_BAR)) {}

bool SummaryWindow::SetMode(int iMode) {
    const SummaryMode* pkMode = FindSummaryMode(iMode);
    InterfaceManager* pkManager = InterfaceManager::Current();
    InterfaceDataStore* pkStore = pkManager != nullptr ? pkManager->GetDataStore() : nullptr;
    if (pkMode == nullptr || pkStore == nullptr || m_pkModeButton == nullptr || m_pkCoarseBar == nullptr ||
        m_pkFineBar == nullptr)
        return false;
    if (pkStore->FindNumber(pkMode->coarseKey) == nullptr || pkStore->FindNumber(pkMode->fineKey) == nullptr)
        return false;
    // The cast holds because the constructor looked this control up as a Button; the member is a
    // plain UIControl so that it can share the tooltip loop with the bars.
    static_cast<Button*>(m_pkModeButton)
        ->SetLabelText(GetGameText(pkMode->buttonText, static_cast<std::uint16_t>(pkMode->buttonTextId)));
    for (UIControl* pkControl : {m_pkModeButton, m_pkCoarseBar, m_pkFineBar}) pkControl->SetTooltipId(pkMode->tooltip);
    m_iMode = iMode;
    return true;
}

void SummaryWindow::SetHighlight(bool bOn) {
    // Stored before the frame is tested, so IsHighlighted reports the request even when there is
    // nothing to colour.
    m_bHighlight = bOn;
    if (m_pkFrame == nullptr) return;
    const float fAlpha = m_pkFrame->GetAlpha();
    if (auto* pkImage = dynamic_cast<FullResizeImage*>(m_pkFrame)) {
        // On gives (1, 0, 0), red; off gives (1, 1, 1), white. The frame's current alpha is passed
        // back so that highlighting does not alter its transparency.
        pkImage->SetColor(NiRGBA{1.0f, bOn ? 0.0f : 1.0f, bOn ? 0.0f : 1.0f, fAlpha});
    }
}
