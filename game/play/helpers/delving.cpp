/*
 * Turns a question about an interface slot or list entry into one information request. DelveInfo
 * checks the cool-down first, then RequestFor maps the source and slot to a kind and an index,
 * asking the installed hooks where the slot alone does not settle it. Kind 0 means there is
 * nothing to ask about; a request of another kind goes out through the dialog hooks.
 */
#include "game/play/helpers/delving.h"

#include "game/play/dialogs/dialog_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "util/string_table.h"

namespace {

// Kinds of information request.
enum DelveKind : int {
    kItemInfo = 1,
    kSpellInfo = 2,
    kAbilityInfo = 3,
    kStyleInfo = 4,
    kListInfo = 5,
    kMainWindowInfo = 6,
    kChatLinkInfo = 7,
    kInterfaceInfo = 8,
    kMainWindowValueInfo = 10,
    kRewardInfo = 19,
};

constexpr int kSelectedEntryBase = 150;
constexpr int kRewardsPerDialog = 16;

// The item index the service knows an inventory slot by, -1 for slots it
// does not describe.
int InventoryIndex(int slot) {
    // The four ranges land on separate results, so two slots never share an index: slot 2 gives
    // 12, slot 8 stays 8, slot 10 gives 21 and slot 26 gives 37. Slots 4..6 and 27..39 give -1.
    if (slot >= 0 && slot <= 3) return slot + 10;
    if (slot >= 7 && slot <= 9) return slot;
    if (slot >= 10 && slot <= 26) return slot + 11;
    if (slot >= 40 && slot <= 109) return slot;
    return -1;
}

struct Request {
    int kind = 0;
    int index = 0;
};

// The request of the source and slot; kind 0 when there is none.
Request RequestFor(int source, int slot) {
    const DelveSources& ui = DelveSourceHooks();
    switch (source) {
        case kDelveInterfaceEntry:
            return ui.hasInterfaceEntry(slot) ? Request{kInterfaceInfo, slot} : Request{};
        case kDelveQuickbar: {
            int line = 0, level = 0;
            if (ui.quickbarSpell(slot, line, level)) return {kSpellInfo, line * 100 + level};
            return {kAbilityInfo, slot};
        }
        case kDelveAbility: return {kAbilityInfo, slot};
        case kDelveInventory: {
            const int index = InventoryIndex(slot);
            return index >= 0 ? Request{kItemInfo, index} : Request{};
        }
        case kDelveStyle: return {kStyleInfo, slot};
        case kDelveInterfaceList: {
            const int index = ui.interfaceListIndex(slot);
            return index >= 0 ? Request{kListInfo, index} : Request{};
        }
        case kDelveMainWindowEntry:
            return ui.mainWindowHasEntry(slot) ? Request{kMainWindowInfo, slot} : Request{};
        // Each dialog value spans 16 numbers: slot 3 with value 2 gives 35.
        case kDelveReward: return {kRewardInfo, slot + kRewardsPerDialog * ui.rewardDialogValue()};
        case kDelveChatLink:
            ShowSystemLine("Delving %d", slot);
            return {kChatLinkInfo, slot};
        case kDelveListPage:
            return slot >= 0 && slot < ui.listCount() ? Request{kItemInfo, slot + ui.listBase()} : Request{};
        case kDelveSelectedListEntry: {
            const int selected = ui.selectedListEntry();
            return selected >= 0 ? Request{kItemInfo, selected + kSelectedEntryBase} : Request{};
        }
        case kDelveMainWindowValue: {
            const int value = ui.mainWindowValue();
            return value >= 0 ? Request{kMainWindowValueInfo, value} : Request{};
        }
        default: return {};
    }
}

}  // namespace

DelveSources& DelveSourceHooks() {
    static DelveSources hooks;
    return hooks;
}

bool DelveInfo(int source, int slot) {
    std::int32_t& cooldown = Session().controlTimers.delve;
    if (cooldown > 0) {
        ShowSystemLine("%s", GetGameText("You must wait one more second to get Information.", 372));
        return false;
    }
    const Request request = RequestFor(source, slot);
    if (request.kind != 0) Dialogs().sendDelveRequest(request.kind, request.index);
    // Set even when RequestFor found nothing, so an empty slot also costs the wait. The refusal
    // above returns before this line, so asking again too early does not lengthen it.
    cooldown = kDelveCooldownMs;
    return request.kind != 0;
}
