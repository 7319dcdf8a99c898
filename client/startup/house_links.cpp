/*
 * Connects the housing windows to the client: outgoing requests go to the message builders,
 * notices go to the chat line, and the garden window learns which inventory item is being dragged.
 * The small lambdas adapt signatures or fix an argument.
 */
#include "client/startup/house_links.h"

#include <cstdio>
#include <cstring>

#include "client/diagnostics/chat_lines.h"
#include "client/messages/action_messages.h"
#include "client/messages/house_messages.h"
#include "client/messages/target_messages.h"
#include "client/state/records/inventory_table.h"
#include "game/play/player/targeting.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_item_info.h"
#include "ui/windows/housing/house_message_hooks.h"

namespace {

// Room for the leading '&', 30 characters of text and the terminator.
constexpr int kCommandSize = 32;
// The slot kind of a dragged inventory item, and where its record keeps
// the object type (bits 0-5 of value 5).
constexpr int kInventoryItemSlotKind = 5;
// Index from zero, so 4 is the fifth value of the record.
constexpr int kObjectTypeValue = 4;
constexpr int kObjectTypeBits = 0x3F;

// The drag under way as the garden window follows it: an inventory item
// brings its object type and its objects-table row's footprint.
void GardenDrag(GardenPlacementWindow::Drag& out) {
    // Writes only what it knows: fields of out that do not apply keep what the caller put there. A
    // drag of another kind, or of an empty slot, is reported as active but without an item type or
    // footprint.
    int kind = 0;
    const int slot = IFM_GetDraggedObject(&kind);
    if (slot < 0) return;
    out.active = true;
    if (kind != kInventoryItemSlotKind || slot >= kInventorySlots) return;
    const ItemRecord& record = Inventory().inventory[slot];
    if (record.name[0] == '\0') return;
    // The bits above the low six are dropped: 0x47 becomes 7.
    out.itemType = record.values[kObjectTypeValue] & kObjectTypeBits;
    out.itemSlot = slot;
    const HouseItemInfo info = GetHouseItemInfo(record.objectRow);
    for (int i = 0; i < 4; ++i) out.values[i] = info.values[i];
}

}  // namespace

void ConnectHouseMessages() {
    HouseMessageHooks hooks;
    hooks.sendTarget = SendMsg0;
    hooks.lastTarget = [] { return static_cast<int>(LastMsg0ServerId); };
    hooks.clearTarget = [] { SetPlayerTarget(0); };
    hooks.sendAppearance = SendMsg1;
    hooks.requestFriendList = SendMsg3;
    hooks.requestPermissions = SendMsg5;
    hooks.sendFriendLevel = SendMsg6;
    hooks.sendPermissions = [](const std::uint8_t (&record)[kPermissionRecordSize], int house, int level) {
        SendMsg7(record, house, level);
    };
    hooks.sendGardenPlacement = SendMsg12;
    hooks.sendGardenRemoval = [](int entry, int house) { SendMsg13(entry, house, 0); };
    hooks.sendRotation = [](int index, int group, int step, int form) {
        // Form 3 has a message builder of its own; every other form goes out as kind 2.
        if (form == 3) {
            SendMsg14Kind3(index, group, step);
        } else {
            SendMsg14Kind2(index, group, step);
        }
    };
    hooks.sendTextCommand = [](const char* text) {
        char line[kCommandSize];
        // Commands go out with a leading '&'. Text beyond 30 characters is cut, and strlen then
        // measures what is really in the buffer, where the result of snprintf would count the cut
        // part as well.
        std::snprintf(line, sizeof line, "&%s", text);
        SendTextCommand(line, static_cast<int>(std::strlen(line)), 0, 0);
    };
    hooks.systemLine = [](const char* text) { SystemMessage("%s", text); };
    SetHouseMessageHooks(hooks);
    HouseWindowLinks& links = CurrentHouseWindowLinks();
    links.gardenDrag = GardenDrag;
    links.endDrag = IFM_CancelDrag;
}
