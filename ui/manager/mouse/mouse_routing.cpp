/*
 * Routes mouse presses, moves and releases to the layer under the pointer and runs layer moves,
 * the alpha chooser and the recipe info window. OnMouseButtonDown splits presses by button and
 * Shift, and each route finds its layer through FindLayerAt, which walks m_kZOrder from the front.
 * A Shift press starts a move by storing the grab offset and bringing the layer to the front;
 * OnMouseMove and OnMouseButtonUp then look only at the frontmost layer. Quick-bar presses and
 * releases are handed to the drag-and-drop methods, with m_iPressedBar linking the two.
 */
#include <algorithm>
#include <string>

#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/core/quickbar_layer.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_amount_chooser.h"
#include "ui/manager/core/tooltip_driver.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/mouse/mouse_codes.h"

namespace {

// The trade skill window's recipe cells, the icon and the name of a recipe:
// a cell's id is the recipe's number.
constexpr int kRecipeIconCell = 3001;
constexpr int kRecipeNameCell = 3002;

// The high bit of GetAsyncKeyState tells whether the key is down now; the low bit is masked out
// because it does not mean that.
bool ShiftHeld() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

WindowLayer* AsWindowLayer(UILayer* pkLayer) { return dynamic_cast<WindowLayer*>(pkLayer); }

// Gives the panel of a layer that is not a WindowLayer, and looks only at the first child. A null
// layer, one without children or one with another kind of first child gives null.
HotRegionPanel* AsCodeBuilt(UILayer* pkLayer)
{
    if (!pkLayer || AsWindowLayer(pkLayer) || pkLayer->GetChildren().empty())
        return nullptr;
    return dynamic_cast<HotRegionPanel*>(pkLayer->GetChildren().front().get());
}

bool Holds(UILayer* pkLayer, int iX, int iY)
{
    int32_t iLeft = 0;
    int32_t iTop = 0;
    pkLayer->GetPosition(iLeft, iTop);
    // The right and bottom edges are exclusive: a layer at 100 with width 50 covers 100 to 149, so
    // adjoining layers do not both claim a point.
    return iX >= iLeft && iX < iLeft + pkLayer->GetWidth() && iY >= iTop && iY < iTop + pkLayer->GetHeight();
}

constexpr int kAmountUp = ManagedAmountChooser::kControlUp;
constexpr int kAmountDown = ManagedAmountChooser::kControlDown;
// Indexed by mouse code. The button-down codes are the odd ones, so moves and releases map to 0; a
// left press, code 3, gives 100.
constexpr int kKeyCaptureCodes[] = {0, 101, 0, 100, 0, 102, 0, 103, 0, 104};

}  // namespace

// The back of m_kZOrder is the front of the screen, so the reverse walk returns the topmost shown
// layer that holds the point, or null.
UILayer* InterfaceManager::FindLayerAt(int iX, int iY) const
{
    for (auto it = m_kZOrder.rbegin(); it != m_kZOrder.rend(); ++it)
        if ((*it)->IsShown() && Holds(*it, iX, iY))
            return *it;
    return nullptr;
}

WindowLayer* InterfaceManager::FindWindowAt(int iX, int iY) { return AsWindowLayer(FindLayerAt(iX, iY)); }

UILayer* InterfaceManager::BringWindowToFront(int iX, int iY)
{
    UILayer* pkHit = FindLayerAt(iX, iY);
    if (!pkHit)
        return nullptr;
    // The stats window is raised together with its companions. The order of the calls matters:
    // group and attributes go first, then the stats layer, and the index layer last.
    if (pkHit == GetLayer(kWindowStats)) {
        for (int iCompanion : {kWindowStatsGroup, kWindowStatsAttributes})
            RaiseLayer(GetLayer(iCompanion));
        MoveToFront(pkHit);
        RaiseLayer(GetLayer(kWindowStatsIndex));
        return pkHit;
    }
    MoveToFront(pkHit);
    return pkHit;
}

bool InterfaceManager::OnMouseButtonDown(int iX, int iY, int iCode)
{
    // While a row waits for a key, the press is offered to the assignKey hook and reaches no
    // window. The table has ten entries, so code 10 would lie past its end and gives 0.
    if (keyCaptureRow != -1) {
        const int iKey = iCode >= 0 && iCode < 10 ? kKeyCaptureCodes[iCode] : 0;
        if (GetManagerHooks().assignKey)
            GetManagerHooks().assignKey(keyCaptureRow, iKey, 0);
        return false;
    }
    const bool bShift = ShiftHeld();
    lastMouseCode = iCode;
    bool bResult = false;
    if (iCode == kMouseLeftDown && bShift) {
        bResult = ShiftClickWindow(iX, iY);
    } else if (iCode == kMouseRightDown && bShift) {
        bResult = ShiftRightClickWindow(iX, iY);
    } else if (iCode == kMouseLeftDown) {
        RouteLeftPress(iX, iY, bResult);
    } else if (iCode == kMouseRightDown) {
        bool bReturnNow = false;
        RouteRightPress(iX, iY, bResult, bReturnNow);
        // Leaves before the cursor and redraw work below, and reports the press as not handled.
        if (bReturnNow)
            return false;
    }
    // Taken after routing, because the press may just have started a resize in one of the windows.
    resizeUnderWay = std::any_of(m_kWindows.begin(), m_kWindows.end(),
                                 [](const auto& spWindow) { return spWindow->GetResizeEdges() != 0; });
    ApplyCursor();
    redrawRequest = true;
    Update(0.0f);
    return bResult;
}

// Brings the hit layer to the front even in modal state, but passes the press on only when
// modalFlag is 0. The amount chooser takes its press alone; other layers are tried as a panel, a
// quick bar and a window in turn.
void InterfaceManager::RouteLeftPress(int iX, int iY, bool& bResult)
{
    UILayer* pkHit = BringWindowToFront(iX, iY);
    bResult = false;
    // Set again on every routed left press, so that DropOnQuickbarAt can tell on release whether
    // the press began on a bar.
    m_iPressedBar = -1;
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (pkHit && GetLayer(kQuickbarIndices[iBar]) == pkHit)
            m_iPressedBar = iBar;
    if (!pkHit || modalFlag != 0)
        return;
    if (pkHit == GetLayer(kWindowAmountChooser)) {
        bResult = OnAmountChooserClick(iX, iY);
        return;
    }
    if (HotRegionPanel* pkPanel = AsCodeBuilt(pkHit)) {
        pkPanel->OnClick(iX, iY, *pkHit, this);
        bResult = true;
    } else if (GridPanel* pkStats = m_apkPanelOf[static_cast<size_t>(kWindowStats)];
               pkStats && pkHit == GetLayer(kWindowStats)) {
        bResult = pkStats->OnPress(iX, iY);
    }
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (GetLayer(kQuickbarIndices[iBar]) == pkHit && GetQuickbar(iBar) && GetQuickbar(iBar)->IsShown())
            bResult = OnQuickbarClick(iBar, iX, iY);
    if (WindowLayer* pkWindowLayer = AsWindowLayer(pkHit); pkWindowLayer && pkWindowLayer->GetWindow()) {
        const bool bTaken = pkWindowLayer->LeftButtonDown(iX, iY);
        // Only the chat window reports whether it really took the press; a press on any other
        // window counts as handled.
        bResult = pkWindowLayer->GetWindowIndex() == kWindowChat ? bTaken : true;
    }
    if (pkHit == GetLayer(kWindowStats) || pkHit == GetLayer(kWindowStatsGroup) ||
        pkHit == GetLayer(kWindowStatsAttributes))
        RaiseLayer(GetLayer(kWindowStatsIndex));
}

// A right press during a drag outside modal state only cancels the drag, and bReturnNow tells the
// caller to stop there. Otherwise the press is tried as a recipe, then by the window, and last as
// a request for the alpha chooser.
void InterfaceManager::RouteRightPress(int iX, int iY, bool& bResult, bool& bReturnNow)
{
    if (modalFlag == 0 && IsDragging()) {
        CancelDrag(kSelectionDrag);
        bReturnNow = true;
        return;
    }
    UILayer* pkHit = BringWindowToFront(iX, iY);
    if (pkHit) {
        WindowLayer* pkTemplate = AsWindowLayer(pkHit);
        // A window layer without a window is treated like no window layer, so it gets no press and
        // cannot open the alpha chooser.
        if (pkTemplate && !pkTemplate->GetWindow())
            pkTemplate = nullptr;
        bResult = pkTemplate != nullptr;
        const HotRegion* pkCell = pkHit->HitTestCell(iX, iY);
        const int iRecipe = pkCell ? RightPressedRecipe(pkHit, *pkCell) : -1;
        if (iRecipe >= 0)
            ToggleRecipeInfo(iRecipe);
        // The short circuit keeps a recipe press from also reaching the window's own right-button
        // handling.
        const bool bTaken = iRecipe >= 0 || (pkTemplate && pkTemplate->RightButtonDown(iX, iY));
        // IsShown is asked again because handling the press may have hidden the layer. A press on
        // a cell does not count as one on the bare window.
        if (!bTaken && pkHit != GetLayer(kWindowAlpha) && pkHit->IsShown() && !pkCell) {
            // With the chooser open for a window, a press elsewhere only closes it; another right
            // press is needed to open it for a different window.
            if (m_pkAlphaTarget && GetLayer(kWindowAlphaChooser) && GetLayer(kWindowAlphaChooser)->IsShown() &&
                pkTemplate != GetLayer(kWindowAlphaChooser)) {
                ShowWindow(kWindowAlphaChooser, false);
                m_pkAlphaTarget = nullptr;
            } else if (pkTemplate && pkTemplate != GetLayer(kWindowAlphaChooser)) {
                OpenAlphaChooser(pkTemplate, iX, iY);
            }
        }
    }
    // An earlier drag has already returned above, so outside modal state this catches one begun
    // while the press was handled.
    if (modalFlag == 0 && IsDragging())
        CancelDrag(kSelectionDrag);
}

// Returns the recipe number, or -1 for none. In the trade skill window the cell id is the number
// itself; on a quick bar the cell id is a slot on the shown page, and the slot must hold a recipe.
int InterfaceManager::RightPressedRecipe(const UILayer* pkHit, const HotRegion& kCell) const
{
    if (pkHit == GetLayer(kWindowTradeSkill) &&
        (kCell.cellType == kRecipeIconCell || kCell.cellType == kRecipeNameCell))
        return kCell.cellId;
    if (kCell.cellType == kCellTypeButton)
        return -1;
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        if (GetLayer(kQuickbarIndices[iBar]) != pkHit || !pkBar || !pkBar->IsShown())
            continue;
        const SelectionRecord* pkSlot = pkBar->GetSlot(pkBar->GetPage() * ManagedQuickbar::kSlotsPerPage + kCell.cellId);
        if (pkSlot && pkSlot->kind == kDragKindRecipe)
            return pkSlot->value;
    }
    return -1;
}

// Asking again for the recipe on show closes the window, while another recipe only changes the
// text of the open window.
void InterfaceManager::ToggleRecipeInfo(int iRecipe)
{
    const bool bShown = IsWindowShown(kWindowInfo);
    if (bShown && shownRecipe == iRecipe) {
        ShowWindow(kWindowInfo, false);
        return;
    }
    ShowRecipeInfo(iRecipe);
    if (!bShown)
        ShowWindow(kWindowInfo, true);
}

void InterfaceManager::ShowRecipeInfo(int iRecipe)
{
    // Stored even when no recipeInfo function is set, so ToggleRecipeInfo can still recognise a
    // repeated request.
    shownRecipe = iRecipe;
    if (!GetWindowFactory().recipeInfo)
        return;
    std::string kTitle;
    std::string kText;
    GetWindowFactory().recipeInfo(iRecipe, kTitle, kText);
    SetStoreText(*m_spDataStore, "info_title", kTitle);
    SetStoreText(*m_spDataStore, "info_text", kText);
}

void InterfaceManager::OpenAlphaChooser(UILayer* pkLayer, int iX, int iY)
{
    auto* pkTarget = AsWindowLayer(pkLayer);
    UILayer* pkChooser = GetLayer(kWindowAlphaChooser);
    if (!pkTarget || !pkChooser)
        return;
    const float fAlpha = static_cast<float>(pkTarget->GetAlphaPercent());
    const float fTextAlpha = static_cast<float>(pkTarget->GetTextAlphaPercent());
    // The old values start equal to the current ones, so the store holds the starting state beside
    // the values being changed. Keys that the store lacks are skipped.
    const struct {
        const char* key;
        float value;
    } akValues[] = {{"window_alpha", fAlpha}, {"font_alpha", fTextAlpha}, {"old_window_alpha", fAlpha},
                    {"old_font_alpha", fTextAlpha}};
    for (const auto& kValue : akValues)
        if (ProgressValue* pkValue = m_spDataStore->FindNumber(kValue.key))
            pkValue->Set(kValue.value);
    pkChooser->SetPosition(iX, iY);
    ShowWindow(kWindowAlphaChooser, true);
    m_pkAlphaTarget = pkTarget;
}

bool InterfaceManager::ShiftClickWindow(int iX, int iY)
{
    UILayer* pkTarget = FindLayerAt(iX, iY);
    if (!pkTarget)
        return false;
    int32_t iLeft = 0;
    int32_t iTop = 0;
    pkTarget->GetPosition(iLeft, iTop);
    // The offset keeps the grabbed point under the pointer: a layer at 200 pressed at 230 gives
    // 30, and a move to 300 puts it at 270.
    grabX = iX - iLeft;
    grabY = iY - iTop;
    if (!pkTarget->IsMoving()) {
        pkTarget->SetMoving(true);
        m_hCurrentCursor = GetCursorHandle(kCursorFourWay);
    }
    // Needed for the move, because OnMouseMove and OnMouseButtonUp check only the last entry of
    // m_kZOrder.
    MoveToFront(pkTarget);
    if (pkTarget == GetLayer(kWindowAmountChooser)) {
        // Shift on the chooser's arrows steps by ten instead of moving it.
        const HotRegion* pkCell = pkTarget->HitTestCell(iX, iY);
        if (pkCell && (pkCell->cellId == kAmountUp || pkCell->cellId == kAmountDown)) {
            pkTarget->SetMoving(false);
            m_hCurrentCursor = GetCursorHandle(kCursorArrow);
            OnAmountChooserClick(iX, iY);
        }
        return true;
    }
    if (HotRegionPanel* pkPanel = AsCodeBuilt(pkTarget)) {
        pkPanel->OnShiftClick(iX, iY, *pkTarget, this);
    } else if (WindowLayer* pkWindowLayer = AsWindowLayer(pkTarget); pkWindowLayer && pkWindowLayer->GetWindow()) {
        // The layer's move carries the window; the window's own move (which
        // would add the pointer's travel a second time) is taken back.
        pkWindowLayer->ShiftLeftButtonDown(iX, iY);
        if (pkWindowLayer->GetWindow()->IsMoving()) {
            pkWindowLayer->GetWindow()->SetMoving(false);
            m_hCurrentCursor = GetCursorHandle(kCursorFourWay);
        }
    }
    return true;
}

// A panel receives the press too, but only a WindowLayer makes the result true.
bool InterfaceManager::ShiftRightClickWindow(int iX, int iY)
{
    UILayer* pkTarget = BringWindowToFront(iX, iY);
    if (!pkTarget)
        return false;
    if (HotRegionPanel* pkPanel = AsCodeBuilt(pkTarget))
        pkPanel->OnShiftRightClick(iX, iY, *pkTarget, this);
    if (WindowLayer* pkWindowLayer = AsWindowLayer(pkTarget)) {
        pkWindowLayer->ShiftRightButtonDown(iX, iY);
        return true;
    }
    return false;
}

void InterfaceManager::OnMouseMove(int iX, int iY, int)
{
    if (IsDragging())
        m_spDragIcon->SetPosition(iX, iY);
    ApplyCursor();
    if (!m_kZOrder.empty()) {
        UILayer* pkTop = m_kZOrder.back();
        if (pkTop->IsMoving() && pkTop->IsShown()) {
            // Keeps the whole layer on the screen: with a screen width of 1024 and a layer 200
            // wide, the left edge ends at 824 at most. The inner max gives 0 for a layer wider
            // than the screen, since std::clamp needs a lower bound that does not exceed the upper
            // one.
            const int iX0 = std::clamp(iX - grabX, 0, std::max(0, GetScreenWidth() - pkTop->GetWidth()));
            const int iY0 = std::clamp(iY - grabY, 0, std::max(0, GetScreenHeight() - pkTop->GetHeight()));
            pkTop->SetPosition(iX0, iY0);
            m_bLayoutChanged = true;
        } else if (pkTop->IsMoving()) {
            // A layer hidden in mid-move gives up the move, so it does not jump to the pointer
            // when it is shown again.
            pkTop->SetMoving(false);
        }
    }
    iX = std::min(iX, GetScreenWidth());
    iY = std::min(iY, GetScreenHeight());
    resizeUnderWay = false;
    pointerOverWindow = FindLayerAt(iX, iY) != nullptr;
    if (IsWindowShown(kWindowHousingGarden))
        if (HotRegionPanel* pkGarden = AsCodeBuilt(GetLayer(kWindowHousingGarden)))
            pkGarden->OnPointerMove(iX, iY);
    for (const auto& spWindow : m_kWindows) {
        spWindow->OnMouseMove({iX, iY});
        // Read after the window has handled the move, so the flag reflects its current state.
        resizeUnderWay = resizeUnderWay || spWindow->GetResizeEdges() != 0;
    }
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.hitTest)
        kTooltip.hitTest(iX, iY);
}

// Only a left release does any work. The result is true only when it ended a layer move.
bool InterfaceManager::OnMouseButtonUp(int iX, int iY, int iCode)
{
    if (iCode != kMouseLeftUp) {
        ApplyCursor();
        return false;
    }
    // Fetched once before the handlers run, so the release goes to the layer that was frontmost
    // when it arrived, even if they change the order.
    UILayer* pkTop = m_kZOrder.empty() ? nullptr : m_kZOrder.back();
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (pkTop && GetLayer(kQuickbarIndices[iBar]) == pkTop)
            OnQuickbarRelease(iBar, iX, iY);
    DropOnQuickbarAt(iX, iY);
    for (const auto& spWindow : m_kWindows)
        spWindow->OnButtonUp({iX, iY});
    if (pkTop && pkTop->IsMoving()) {
        EndMoves(pkTop);
        return true;
    }
    ApplyCursor();
    return false;
}

void InterfaceManager::EndMoves(UILayer* pkTop)
{
    constexpr int kWarMaps[] = {kWindowRealmWarHib, kWindowRealmWarAlb, kWindowRealmWarMid, kWindowRealmWarRoruzer};
    // The four war maps share one position: when one of them has been moved, the others are placed
    // at the same spot.
    if (std::find_if(std::begin(kWarMaps), std::end(kWarMaps),
                     [&](int iIndex) { return GetLayer(iIndex) == pkTop; }) != std::end(kWarMaps)) {
        int32_t iX = 0;
        int32_t iY = 0;
        pkTop->GetPosition(iX, iY);
        for (int iIndex : kWarMaps)
            if (UILayer* pkMap = GetLayer(iIndex))
                pkMap->SetPosition(iX, iY);
    }
    pkTop->SetMoving(false);
    m_hCurrentCursor = GetCursorHandle(kCursorArrow);
    m_bLayoutChanged = true;
    ApplyCursor();
}
