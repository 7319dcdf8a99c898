/*
 * Connects the interface windows to the client's messages and player actions. A window names a
 * request and up to five plain values; SendWindowRequest turns that pair into the matching
 * message. The remaining hooks either start an action, such as following or targeting, or read the
 * session, the inventory and the server's replies at the moment of the call. Since session records
 * can be absent, the hooks that read them give a neutral answer then: false, 0 or an empty text.
 */
#include "client/startup/window_action_links.h"

#include <cstring>

#include "client/handlers/trade/store_pages.h"
#include "client/messages/action_messages.h"
#include "client/messages/interface_messages.h"
#include "client/messages/item_messages.h"
#include "client/messages/target_messages.h"
#include "client/messages/use_request_messages.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/records/inventory_table.h"
#include "client/state/service_replies.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/interface_keys.h"
#include "game/play/player/player_actions.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/dispatch/window_actions.h"

namespace {

constexpr int kMapStateShownBase = 100;
constexpr int kFirstQuiverSlot = 14;
constexpr int kLastQuiverSlot = 17;

// The first value selects the form. From 100 up it is sent whole, base included, so 103 goes out
// as 103. The values 0 to 2 choose a kind and send the second value with it, and everything else
// sends nothing.
void SendMapState(const WindowRequestValues& v) {
    if (v.a >= kMapStateShownBase) {
        SendMsg72(v.a);
        return;
    }
    switch (v.a) {
        case 0: SendMsg72Kind0(v.b); break;
        case 1: SendMsg72Kind1(v.b); break;
        case 2: SendMsg72Kind2(v.b); break;
        default: break;
    }
}

// What the values a to e mean depends on the request, so a window must fill them in the order its
// case passes them on. Values a case does not use are ignored, and a request without a case sends
// nothing.
void SendWindowRequest(WindowRequest request, const WindowRequestValues& v) {
    switch (request) {
        case kRequestStorageClosed: SendMsg29(); break;
        case kRequestWarMapsSeen: SendMsg67(); break;
        case kRequestMapState: SendMapState(v); break;
        case kRequestQuestDelete: SendMsg79(v.a, v.b, v.c, v.d); break;
        case kRequestHookPointBuy: SendMsg100(v.a, v.b); break;
        case kRequestRealmBonuses: SendMsg102(); break;
        case kRequestUseRequest: SendUseRequest(v.a, v.b); break;
        case kRequestRemoveConc: SendMsg118(v.a); break;
        case kRequestMerchantBuy: SendMerchantBuy(v.a, v.b); break;
        case kRequestInteract: SendInteract(v.a); break;
        // Ordinary training fixes the second value at 0, whereas champion training passes three
        // values of its own.
        case kRequestTrain: SendMsg124(v.a, 0); break;
        case kRequestTrainChampion: SendMsg124Values(v.a, v.b, v.c); break;
        case kRequestDestroyItem: SendMsg128(v.a); break;
        case kRequestAnswer: SendMsg130(v.a, v.b, v.c, v.d, v.e); break;
        case kRequestGroupState: SendGroupSearch(v.a); break;
        case kRequestGroupQuery: SendGroupSearchCancel(v.a); break;
        case kRequestGroupInvite: SendMsg135(); break;
        case kRequestPetCommand: SendMsg138(v.a, v.b, v.c); break;
        case kRequestServerAnswer: SendMsg152(); break;
        case kRequestGroupDisband: SendMsg159(); break;
        case kRequestBonuses: SendMsg202(); break;
        case kRequestDelve: SendDelveRequest(v.a, v.b); break;
        case kRequestEffectsFlag: SendMsg220(); break;
        case kRequestMoveItem: SendMoveItem(v.a, v.b, v.c); break;
        case kRequestSlotAction: SendMsg224(v.a); break;
        case kRequestEmblem: SendMsg226(v.a, v.b, v.c, v.d); break;
        case kRequestSiege: SendMsg245(v.a, v.b); break;
    }
}

// Gives the player's position in the coordinates of the zone underfoot. The outputs are valid only
// when the result is true: outside any zone, the zone has already been set to a negative number
// while x, y and z are untouched.
bool PlayerZonePosition(int& zone, int& x, int& y, int& z) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return false;
    zone = WldGetZoneAtPoint(motion->x, motion->y);
    if (zone < 0) return false;
    x = WldWorldToZoneX(motion->x, motion->y);
    y = WldWorldToZoneY(motion->x, motion->y);
    // The cast drops the fraction, so a height of 12.9 becomes 12.
    z = static_cast<int>(motion->z);
    return true;
}

// A slot counts as filled when its object row is 0 or more; the name is not tested. The pointer
// leads into the inventory table itself, so it shows whatever the slot holds later.
const ItemRecord* InventoryItem(int slot) {
    if (slot < 0 || slot >= kInventorySlots) return nullptr;
    const ItemRecord& record = Inventory().inventory[slot];
    return record.objectRow >= 0 ? &record : nullptr;
}

}  // namespace

void ConnectWindowActions() {
    WindowActionHooks& actions = WindowActions();
    actions.sendRequest = SendWindowRequest;
    // The length passed leaves out the terminating zero, and the text must not be null, because
    // strlen reads it.
    actions.sendTextCommand = [](const char* text) {
        SendTextCommand(text, static_cast<int>(std::strlen(text)), 0, 0);
    };
    actions.sendChatLine = [](const char* text, int mode) { SendChatLine(text, static_cast<SendMode>(mode)); };
    actions.playerZonePosition = PlayerZonePosition;
    actions.setMapPosition = IFM_SetRealmWarPosition;
    // The realm comes from the client's choice, but it is reported only once the session has a
    // state record; until then the answer is 0.
    actions.playerRealm = [] {
        return Session().records.state != nullptr ? static_cast<int>(Client().choice.currentRealm) : 0;
    };
    actions.serverRuleType = [] { return static_cast<int>(Replies().account.serverRuleSet); };
    actions.playerDead = [] { return Session().records.state != nullptr && Session().records.state->dead != 0; };
    actions.playerName = [] { return Session().records.name != nullptr ? static_cast<const char*>(Session().records.name->name) : ""; };
    actions.itemName = [](int slot) {
        const ItemRecord* item = InventoryItem(slot);
        return item != nullptr ? static_cast<const char*>(item->name) : "";
    };
    // The range is tested first, so slot 18 is false even when it holds an item.
    actions.quiverSlotFilled = [](int slot) {
        return slot >= kFirstQuiverSlot && slot <= kLastQuiverSlot && InventoryItem(slot) != nullptr;
    };
    actions.merchantItemUsable = CanUseMerchantItem;
    actions.toggleAttackMode = ToggleAttackMode;
    actions.toggleSitting = ToggleSitting;
    actions.autoFollow = [](int distance, int mode) { StartFollowTarget(distance, mode); };
    actions.cycleCompassMode = CycleCompassMode;
    // The member number is used twice: to find the object in that list slot, and as the second
    // value given to the targeting call.
    actions.targetGroupMember = [](int member) { TargetObject(GetObjectIndexOfListSlot(member), member); };
    actions.targetPet = TargetPet;
}
