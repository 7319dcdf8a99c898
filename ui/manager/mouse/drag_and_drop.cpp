/*
 * Carries quick-bar bindings between slots and the pointer, and finds the selection or drop target
 * behind a kind or a screen point. The drag lives in the drag icon's selection: BeginDrag fills
 * it, IsDragging reads its active flag and CancelDrag empties it. OnQuickbarClick picks a slot up
 * or puts the dragged binding down, and a pick-up remembers its bar and slot so that
 * OnQuickbarRelease can tell a plain click from a drag. DropOnQuickbarAt ends drags that began off
 * the bars. Bindings are written through SetQuickbarSlot, which takes icon and text from LookOf.
 */
#include <cstdio>

#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "util/string_table.h"

namespace {

constexpr int kDragKindMacro = 52;
constexpr int kDragKindFixedIcon = 37;
constexpr int kDragKindCraftAction = 60;
constexpr int kDragKindWindowButton = 63;
constexpr int kDragKindQuiver = 102;
constexpr int kEightWideRow = 8;
constexpr int kQuickbarClickEvent = UI_EVENT_QUICK_BAR;

// The icon (or, with -1, the text) a quick-bar slot of a kind shows.
struct SlotLook {
    int icon = -1;
    std::string text;
    int value;
};

// The look starts with icon -1 and no text, so a fixed-icon, macro or quiver value that no case
// covers shows neither. The value itself is passed on unchanged.
SlotLook LookOf(InterfaceManager& kManager, int iKind, int iValue)
{
    SlotLook kLook{-1, {}, iValue};
    switch (iKind) {
    case kDragKindTradeSkill:
    case kDragKindRecipe:
        kLook.icon = EntryIcon(kManager, iKind, iValue);
        break;
    case kDragKindFixedIcon:
        switch (iValue) {
        case 1: case 1023: kLook.icon = 415; break;
        case 2: kLook.icon = 416; break;
        case 3: kLook.icon = 417; break;
        case 5: case 8: kLook.icon = 418; break;
        case 6: kLook.icon = 420; break;
        case 7: kLook.icon = 419; break;
        case 1024: kLook.icon = 406; break;
        case 9: kLook.text = GetGameText("Sprint", 1211); break;
        default: break;
        }
        break;
    case kDragKindMacro:
        // The check keeps the array access in range; a macro number outside it gives an empty
        // text.
        if (iValue >= 0 && iValue < InterfaceManager::kMacros)
            kLook.text = kManager.macroNames[static_cast<size_t>(iValue)];
        break;
    case kDragKindCraftAction:
        kLook.text = iValue == 1048 ? GetGameText("Repair", 1213)
                     : iValue == 1050 ? GetGameText("Salv", 1212)
                     : iValue == 1051 ? GetGameText("Craft", 1214)
                                      : "???";
        break;
    case kDragKindWindowButton:
        if (iValue == 1001)
            kLook = {-1, GetGameText("Quest", 1017), iValue};
        else if (iValue == 1004)
            kLook = {-1, GetGameText("Help", 1011), iValue};
        else
            kLook.icon = iValue == 1000 ? 0 : -1;
        break;
    case kDragKindQuiver:
        // Only these four values get a label: 172, for example, gives 172 - 170 = 2 and so the
        // text Q2.
        if (iValue >= 170 && iValue <= 173)
            kLook.text = std::string(1, 'Q').append(std::to_string(iValue - 170));
        break;
    default:
        // The game tables' entry icons; the entries' own icons reach the slot
        // through the refresh of the game side.
        kLook.icon = iValue;
        break;
    }
    return kLook;
}

}  // namespace

bool InterfaceManager::IsDragging() const { return m_spDragIcon && m_spDragIcon->active; }

// A negative index loads the icon and selection but leaves the drag inactive. The source slot is
// not recorded here, so a pick-up from a bar has to set m_iDragBar and m_iDragSlot itself after
// the call.
void InterfaceManager::BeginDrag(int iIcon, int iKind, int iIndex, int iValue, int iX, int iY)
{
    if (!m_spDragIcon)
        return;
    amountSelection = 0;
    m_spDragIcon->SetIcon(iIcon, 255.0f, 255.0f, 255.0f);
    m_spDragIcon->selection = {iKind, iIndex, iValue};
    m_spDragIcon->SetPosition(iX, iY);
    m_spDragIcon->active = iIndex >= 0;
}

// Pauses or resumes a drag without touching its selection. Resuming needs a kind and an index
// other than -1, so a drag that CancelDrag has emptied stays off.
void InterfaceManager::SetDragActive(bool bActive)
{
    if (!m_spDragIcon)
        return;
    if (!bActive)
        m_spDragIcon->active = false;
    else if (m_spDragIcon->selection.kind != -1 && m_spDragIcon->selection.index != -1)
        m_spDragIcon->active = true;
}

// For kSelectionDrag the whole drag is emptied, with the remembered source slot, so that a later
// release is not matched against an old pick-up. Any other kind is taken as a bar or window index
// and loses only its selection mark.
void InterfaceManager::CancelDrag(int iKind)
{
    if (iKind == kSelectionDrag) {
        if (!m_spDragIcon)
            return;
        m_spDragIcon->active = false;
        m_spDragIcon->SetIcon(-1, 255.0f, 255.0f, 255.0f);
        m_spDragIcon->selection = {-1, -1, 0};
        amountSelection = 0;
        m_iDragBar = -1;
        m_iDragSlot = -1;
        return;
    }
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (kQuickbarIndices[iBar] == iKind && GetQuickbar(iBar)) {
            GetQuickbar(iBar)->selection.index = -1;
            GetQuickbar(iBar)->selection.kind = -1;
        }
    if (GridPanel* pkPanel = GetWindowByIndex(iKind))
        pkPanel->selection.index = -1;
}

// Searches the bars first, then the drag, then the window's panel, and last the selection kept per
// window index for windows without a panel. The result is null for an absent bar, an index out of
// range or a window that does not exist.
SelectionRecord* InterfaceManager::GetSelectionRecord(int iKind)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (kQuickbarIndices[iBar] == iKind)
            return GetQuickbar(iBar) ? &GetQuickbar(iBar)->selection : nullptr;
    if (iKind == kSelectionDrag && m_spDragIcon) {
        // The drag's three fields are copied into one static record. Writing to it does not change
        // the drag, and the next call for the drag overwrites it.
        static SelectionRecord s_kDragRecord;
        s_kDragRecord = {m_spDragIcon->selection.kind, m_spDragIcon->selection.index, m_spDragIcon->selection.object};
        return &s_kDragRecord;
    }
    if (iKind < 0 || iKind >= kWindowIndexCount)
        return nullptr;
    if (GridPanel* pkPanel = m_apkPanelOf[static_cast<size_t>(iKind)])
        return &pkPanel->selection;
    if (!m_apkWindowOf[static_cast<size_t>(iKind)])
        return nullptr;
    return &m_akTemplateSelections[static_cast<size_t>(iKind)];
}

// A bar slot yields the slot's own kind and value with the slot number as index, a window layer
// yields its window index with -1, and another layer yields its window index with the id of the
// cell hit. On false kOut holds {0, -1, 0}.
bool InterfaceManager::IdentifyDropTarget(int iX, int iY, SelectionRecord& kOut)
{
    kOut = {0, -1, 0};
    UILayer* pkLayer = FindLayerAt(iX, iY);
    if (!pkLayer)
        return false;
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        if (GetLayer(kQuickbarIndices[iBar]) != pkLayer || !pkBar || !pkBar->IsShown())
            continue;
        const int iCell = pkBar->SlotAt(iX, iY);
        if (iCell < 0)
            return false;
        // SlotAt counts within the shown page, so the page offset is added: cell 3 on page 2 is
        // slot 2 * kSlotsPerPage + 3.
        const int iSlot = pkBar->GetPage() * ManagedQuickbar::kSlotsPerPage + iCell;
        const SelectionRecord* pkSlot = pkBar->GetSlot(iSlot);
        kOut = {pkSlot->kind, iSlot, pkSlot->value};
        return true;
    }
    if (auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer)) {
        kOut = {pkWindowLayer->GetWindowIndex(), -1, 0};
        return true;
    }
    const HotRegion* pkCell = pkLayer->HitTestCell(iX, iY);
    if (!pkCell)
        return false;
    for (int iIndex = 0; iIndex < kWindowIndexCount; ++iIndex)
        if (m_apkLayerOf[static_cast<size_t>(iIndex)] == pkLayer)
            kOut = {iIndex, pkCell->cellId, 0};
    return true;
}

void InterfaceManager::SetQuickbarSlot(int iSlot, int iBar, int iKind, int iValue, bool bEightWide,
                                       const char* pcLabel, int iExtra)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    if (!pkBar)
        return;
    // Numbers counted in rows of eight are spread over the pages: slot 13 is column 5 of row 1 and
    // becomes kSlotsPerPage + 5. The range check has to follow, because it applies to the
    // converted number.
    if (bEightWide)
        iSlot = iSlot % kEightWideRow + iSlot / kEightWideRow * ManagedQuickbar::kSlotsPerPage;
    if (iSlot < 0 || iSlot >= ManagedQuickbar::kSlots)
        return;
    // A macro that is out of range or has no text empties the slot instead of leaving the former
    // binding in it.
    if (iKind == kDragKindMacro && (iValue < 0 || iValue >= kMacros || macroTexts[static_cast<size_t>(iValue)].empty())) {
        pkBar->ClearSlot(iSlot);
        return;
    }
    (void)pcLabel;
    (void)iExtra;
    const SlotLook kLook = LookOf(*this, iKind, iValue);
    pkBar->BindSlot(iSlot, iKind, kLook.value, kLook.value, kLook.icon, kLook.text.c_str());
}

// Uses the same slot conversion as SetQuickbarSlot, so a slot set with bEightWide must be cleared
// with it too.
void InterfaceManager::ClearQuickbarSlot(int iSlot, int iBar, bool bEightWide)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    if (!pkBar)
        return;
    if (bEightWide)
        iSlot = iSlot % kEightWideRow + iSlot / kEightWideRow * ManagedQuickbar::kSlotsPerPage;
    pkBar->ClearSlot(iSlot);
}

// Returns true whenever the bar exists, even for a press that hits no slot, so such a press counts
// as handled.
bool InterfaceManager::OnQuickbarClick(int iBar, int iX, int iY)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    // The bar's own buttons react only while nothing is dragged; during a drag the press is
    // matched against the slots alone.
    if (pkBar && !IsDragging() && pkBar->ClickButton(iX, iY))
        return true;
    const int iCell = pkBar ? pkBar->SlotAt(iX, iY) : -1;
    if (iCell < 0)
        return pkBar != nullptr;
    const int iSlot = pkBar->GetPage() * ManagedQuickbar::kSlotsPerPage + iCell;
    if (IsDragging()) {
        // A put-down: the dragged binding goes to the slot; what the slot
        // held is picked up in its place.
        const DragSelection kDragged = m_spDragIcon->selection;
        // This must be a copy, because the next call overwrites the slot that the pointer leads
        // to.
        const SelectionRecord kHeld = *pkBar->GetSlot(iSlot);
        SetQuickbarSlot(iSlot, iBar, kDragged.kind, kDragged.index, false, nullptr, 0);
        // Has to come before BeginDrag, since it would otherwise wipe the binding that is about to
        // be picked up.
        CancelDrag(kSelectionDrag);
        if (kHeld.kind != -1 && kHeld.index != -1) {
            // The value travels as both index and object, which is why a put-down can bind
            // kDragged.index as the value.
            BeginDrag(LookOf(*this, kHeld.kind, kHeld.value).icon, kHeld.kind, kHeld.value, kHeld.value, iX, iY);
            // A swapped-out binding has no source slot, so OnQuickbarRelease ignores it and it
            // stays on the pointer after the button is let go.
            m_iDragBar = -1;
        }
        return true;
    }
    const SelectionRecord kBound = *pkBar->GetSlot(iSlot);
    if (kBound.kind == -1 || kBound.index == -1)
        return true;
    // A pick-up: the slot lets go of its binding, which follows the pointer
    // (a press released on the same slot uses it, see OnQuickbarRelease).
    BeginDrag(LookOf(*this, kBound.kind, kBound.value).icon, kBound.kind, kBound.value, kBound.value, iX, iY);
    pkBar->ClearSlot(iSlot);
    m_iDragBar = iBar;
    m_iDragSlot = iSlot;
    return true;
}

void InterfaceManager::DropOnQuickbarAt(int iX, int iY)
{
    // A press on a bar puts down or picks up by itself (and its release is
    // the bar's own); a drag from elsewhere ends where it is let go.
    const int iPressedBar = m_iPressedBar;
    // Cleared before any check, so each release uses up the mark of its press even when nothing is
    // dropped.
    m_iPressedBar = -1;
    if (iPressedBar >= 0 || !IsDragging() || modalFlag != 0)
        return;
    const UILayer* pkAt = FindLayerAt(iX, iY);
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (pkAt && GetLayer(kQuickbarIndices[iBar]) == pkAt && GetQuickbar(iBar) && GetQuickbar(iBar)->IsShown())
            OnQuickbarClick(iBar, iX, iY);
}

// Handles only drags picked up from a bar slot. A release that hits no slot leaves the drag
// active, so a later press can still put the binding down.
void InterfaceManager::OnQuickbarRelease(int iBar, int iX, int iY)
{
    ManagedQuickbar* pkBar = GetQuickbar(iBar);
    if (!pkBar || !IsDragging() || m_iDragBar < 0)
        return;
    const int iCell = pkBar->SlotAt(iX, iY);
    if (iCell < 0)
        return;
    const int iSlot = pkBar->GetPage() * ManagedQuickbar::kSlotsPerPage + iCell;
    // Copied because CancelDrag resets the selection, while the event below still needs the kind
    // and index.
    const DragSelection kDragged = m_spDragIcon->selection;
    if (iBar == m_iDragBar && iSlot == m_iDragSlot) {
        // Pressed and released on one slot: the slot keeps its binding and is
        // used.
        SetQuickbarSlot(iSlot, iBar, kDragged.kind, kDragged.index, false, nullptr, 0);
        CancelDrag(kSelectionDrag);
        // The event is posted only when PostSlotUse returns false, so one click does not trigger
        // both.
        if (!pkBar->PostSlotUse(iSlot))
            PostUIEvent(kQuickbarIndices[iBar], iSlot, kQuickbarClickEvent, kDragged.kind,
                        QuickbarUseIndex(kDragged.kind, kDragged.index));
        return;
    }
    OnQuickbarClick(iBar, iX, iY);
}
