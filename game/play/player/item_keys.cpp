#include "game/play/player/item_keys.h"

#include "game/play/dialogs/confirmations.h"
#include "game/play/helpers/delving.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/player/world_clicks.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"

namespace {

constexpr int kCraftingWindowKind = 25;
constexpr int kTrainerDragKind = 7;
constexpr int kTrainerRows = 30;
constexpr int kSellWaitMs = 200;
constexpr int kTrainWaitMs = 1000;
// Backpack slots from here on carry no sellable item.
constexpr int kFirstSpecialSlot = 500;

// The item slot of the dragged backpack icon, -1 for none.
int DraggedItemSlot(int& kind, int& slot) {
    slot = Interface().draggedObject(&kind);
    if (kind != kBackpackDragKind || slot >= kFirstSpecialSlot) return -1;
    return BackpackItemSlot(slot);
}

// Runs the request unless the interaction countdown still runs.
template <typename Request>
void Interact(int waitMs, Request request) {
    PlayerControlTimers& timers = Session().controlTimers;
    if (timers.interaction != 0) {
        ShowSystemLine("%s", "You must wait one more second to interact again!");
        return;
    }
    request();
    timers.interaction = waitMs;
}

}  // namespace

void SellDraggedItem() {
    int kind = -1;
    int slot = 0;
    const int item = DraggedItemSlot(kind, slot);
    if (item >= 0) {
        Interact(kSellWaitMs, [item] { Service().sellItem(item); });
    } else if (kind == kTrainerDragKind && slot >= 0 && slot < kTrainerRows) {
        Interact(kTrainWaitMs, [slot] { Service().trainRow(slot); });
    }
}

void DestroyDraggedItem() {
    int kind = -1;
    int slot = 0;
    const int item = DraggedItemSlot(kind, slot);
    if (item < 0) return;
    AskConfirmation(kDestroyItemQuestion, "Do you really wish to\ndestroy this item?", kQuestionTextKind, item, 0, 0,
                    0);
}

void CraftSelectedItem() {
    int kind = 0;
    const int slot = Interface().selectedObject(&kind);
    if (kind != kBackpackDragKind) {
        ShowSystemLine("%s", "You must select an item in your backpack!");
        return;
    }
    Interface().setCraftItem(Interface().backpackItemName(slot).c_str());
    Interface().showWindow(kCraftingWindowKind, true);
}

void DelveSelectedItem() {
    int kind = 0;
    const int slot = Interface().selectedObject(&kind);
    DelveInfo(kind, slot);
}
