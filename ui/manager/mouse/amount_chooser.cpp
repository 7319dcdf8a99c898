/*
 * Opens the amount chooser for a request and turns the accepted number into a selection or a drag.
 * OpenStackSplit builds such a request from a dragged stack and passes it to OpenAmountChooser,
 * which stores the target in the chooser. OnAmountChooserClick later reads that target to decide
 * what the number is for and leaves the number itself in amountSelection.
 */
#include <algorithm>

#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_amount_chooser.h"

namespace {

constexpr int kBackpackFirst = 40;
constexpr int kBackpackLast = 79;
constexpr int kDragKindMerchantItem = 16;
constexpr int kDragKindVault = 57;
constexpr int kDragKindTradeMoney = 43;
constexpr int kMoneyModes = 5;
constexpr int kFirstMoneyIcon = 134;
constexpr int kFirstMoneyIndex = 500;

bool InBackpack(int iSlot) { return iSlot >= kBackpackFirst && iSlot <= kBackpackLast; }

// Null when the window does not exist or is of another type, so callers test the result.
ManagedAmountChooser* Chooser(InterfaceManager& kManager)
{
    return dynamic_cast<ManagedAmountChooser*>(kManager.GetWindowByIndex(kWindowAmountChooser));
}

}  // namespace

void InterfaceManager::OpenAmountChooser(const AmountChooserRequest& kRequest)
{
    ManagedAmountChooser* pkChooser = Chooser(*this);
    UILayer* pkLayer = GetLayer(kWindowAmountChooser);
    if (!pkChooser || !pkLayer)
        return;
    // The outer max wins, so a chooser wider than the screen starts at 0. On a 1024 wide screen a
    // 200 wide chooser asked for at 900 goes to 824.
    const int iX = std::max(0, std::min(kRequest.x, GetScreenWidth() - pkChooser->width));
    const int iY = std::max(0, std::min(kRequest.y, GetScreenHeight() - pkChooser->height));
    pkChooser->SetRange(kRequest.minimum, kRequest.maximum, kRequest.value);
    pkChooser->SetTitle(kRequest.label);
    pkChooser->moneyMode = kRequest.moneyMode;
    pkChooser->target = {kRequest.targetKind, kRequest.targetIndex, 0};
    pkLayer->SetPosition(iX, iY);
    int32_t iReferenceX = 0;
    int32_t iReferenceY = 0;
    if (kRequest.reference)
        kRequest.reference->GetPosition(iReferenceX, iReferenceY);
    // Holds the chooser's offset from the reference layer, or its plain position when there is
    // none.
    grabX = iX - iReferenceX;
    grabY = iY - iReferenceY;
    MoveToFront(pkLayer);
    ShowWindow(kWindowAmountChooser, true);
}

bool InterfaceManager::OpenStackSplit(int iTargetSlot, int iCount, const char* pcName, int iX, int iY)
{
    const DragIcon* pkDrag = GetDragIcon();
    // The drag must come from a backpack slot or the vault; the target, tested below, must be a
    // backpack slot.
    const bool bStack = pkDrag != nullptr && ((pkDrag->selection.kind == kDragKindItem && InBackpack(pkDrag->selection.index)) ||
                                              pkDrag->selection.kind == kDragKindVault);
    if (!IsDragging() || !bStack || iCount <= 0 || !InBackpack(iTargetSlot))
        return false;
    AmountChooserRequest kRequest;
    kRequest.x = iX;
    kRequest.y = iY;
    kRequest.maximum = iCount;
    kRequest.value = iCount;
    kRequest.label = pcName;
    kRequest.targetKind = kDragKindItem;
    kRequest.targetIndex = iTargetSlot;
    kRequest.reference = GetLayer(kWindowStats);
    OpenAmountChooser(kRequest);
    // OpenAmountChooser returns nothing and gives up quietly without its window, so success is
    // read from the layer.
    return GetLayer(kWindowAmountChooser) && GetLayer(kWindowAmountChooser)->IsShown();
}

void InterfaceManager::MoveValueChooser(int iX, int iY)
{
    if (UILayer* pkLayer = GetLayer(kWindowValueChooser))
        pkLayer->SetPosition(iX, iY);
}

bool InterfaceManager::OnAmountChooserClick(int iX, int iY)
{
    ManagedAmountChooser* pkChooser = Chooser(*this);
    UILayer* pkLayer = GetLayer(kWindowAmountChooser);
    const HotRegion* pkControl = pkChooser && pkLayer ? pkChooser->HitTestCell(iX, iY) : nullptr;
    if (!pkControl)
        return false;
    switch (pkControl->cellId) {
    case ManagedAmountChooser::kControlMove: {
        int32_t iLeft = 0;
        int32_t iTop = 0;
        pkLayer->GetPosition(iLeft, iTop);
        // Remembers where inside the window it was grabbed, so that it need not jump to the
        // pointer.
        grabX = iX - iLeft;
        grabY = iY - iTop;
        pkLayer->SetMoving(true);
        m_hCurrentCursor = GetCursorHandle(kCursorFourWay);
        return true;
    }
    case ManagedAmountChooser::kControlClose:
        ShowWindow(kWindowAmountChooser, false);
        return true;
    default:
        break;
    }
    // The high bit tells that the key is down at this moment.
    const bool bShift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (pkChooser->OnControlClick(pkControl->cellId, bShift)) {
    case ManagedAmountChooser::ClickResult::Cancelled:
        ShowWindow(kWindowAmountChooser, false);
        break;
    case ManagedAmountChooser::ClickResult::Accepted: {
        const int iValue = pkChooser->GetValue();
        const SelectionRecord kTarget = pkChooser->target;
        // A zero amount or one of these targets leaves the chooser open and selects nothing,
        // though the click still counts as handled.
        if (iValue == 0 || kTarget.kind == kDragKindMerchantItem || kTarget.kind == kDragKindVault ||
            (kTarget.kind == kDragKindItem && !InBackpack(kTarget.index)))
            break;
        if (kTarget.kind == kDragKindItem) {
            // The stack's part goes to the backpack slot through the
            // character panel's selection, with the amount beside it.
            if (SelectionRecord* pkStats = GetSelectionRecord(kWindowStats))
                *pkStats = {kDragKindItem, kTarget.index, 1};
        } else if (const int iMode = pkChooser->moneyMode; iMode >= 0 && iMode < kMoneyModes) {
            // Money mode 2 drags icon 132 with index 502: the icons count down from 134 while the
            // indices count up from 500.
            const int iKind = kTarget.kind == kDragKindTradeMoney ? kDragKindTradeMoney : kDragKindItem;
            BeginDrag(kFirstMoneyIcon - iMode, iKind, kFirstMoneyIndex + iMode, 1, iX, iY);
        }
        amountSelection = iValue;
        ShowWindow(kWindowAmountChooser, false);
        break;
    }
    default:
        // Other results leave the chooser open and only have it drawn again.
        pkChooser->redraw = true;
        break;
    }
    return true;
}
