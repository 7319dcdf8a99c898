/*
 * Turns the events that the windows post into requests to the service, text commands and window
 * changes. DispatchInterfaceEvents takes them off the queue one by one, and DispatchInterfaceEvent
 * offers each to a chain of handlers until one returns true to claim it. The handlers reach the
 * service and the windows mostly through the hooks of WindowActions(). Some steps depend on
 * earlier events: describing an entry stores the selection that later use, delve and self-work
 * events read, and training and slot interactions share one countdown in the session. After the
 * queue, the map windows are brought up to date.
 */
#include "ui/windows/dispatch/interface_event_dispatch.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/play/dialogs/confirmations.h"
#include "game/play/helpers/delving.h"
#include "game/play/helpers/player_helpers.h"
#include "game/state/player/player_session.h"
#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/commands/chat_command.h"
#include "ui/windows/community/community_commands.h"
#include "ui/windows/dispatch/described_selection.h"
#include "ui/windows/dispatch/interface_event_ids.h"
#include "ui/windows/dispatch/storage_drop.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "ui/windows/help/appeals.h"
#include "ui/windows/quests/quest_events.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/tooltips/delve_routines.h"
#include "util/string_table.h"

namespace {

// Base of the visibility report: 100 goes out for a hidden map window, 101 for a shown one.
constexpr int kMapStateShown = 100;
constexpr int kMaxMerchantQuantity = 150;
// The interaction countdown after a training request and after a slot interaction.
constexpr std::int32_t kTrainCooldownMs = 1000;
constexpr std::int32_t kSlotInteractCooldownMs = 200;
// The quiver takes item slots 14 to 17; the select, add and dump actions all count from here.
constexpr int kFirstQuiverSlot = 14;
constexpr int kQuiverSlots = 4;
// As the destination of a move request, this slot drops the item on the ground.
constexpr int kGroundSlot = 1;
// Added to the siege weapon's id to form a move destination, so weapon 7 is addressed as 1007.
constexpr int kSiegeStorageOffset = 1000;
// Sent when no ammunition is selected; it lies just past the valid selections 0 to 19.
constexpr int kNoAmmunition = 20;
constexpr int kLastRealmRank = 3;

// The visibility last reported, 0 or 1. UpdateMapWindows compares against it, so that a report
// goes out on a change and not in every pass.
int g_mapWindowShown = 0;

// The braces at the call sites fill a, b, c, d and e in that order, and values left out stay 0.
// The meaning of each position depends on the request and is listed beside its code in
// window_actions.h.
void Send(WindowRequest request, WindowRequestValues values = {}) { WindowActions().sendRequest(request, values); }

void SendCommandWord(const std::string& word) {
    // The joined string is a temporary that ends with this statement, so the hook must not keep
    // the pointer.
    WindowActions().sendTextCommand(("&" + word).c_str());
}

void PrintText(const char* defaultText, int id) { WindowActions().systemLine(GetGameText(defaultText, id)); }

// Gives null for an event without a plain command word, which tells DispatchPlayerEvent to go on
// to its own cases.
const char* CommandWordOf(int eventId) {
    switch (eventId) {
        case kEventRealm: return "realm";
        case kEventSprint: return "sprint";
        case kEventTask: return "task";
        case kEventAfk: return "afk";
        case kEventAnon: return "anon";
        case kEventPray: return "pray";
        case kEventRelease: return "release";
        case kEventRelic: return "relic";
        case kEventBind: return "bind";
        case kEventQuit: return "quit";
        default: return nullptr;
    }
}

// True means the caller must stop, and the player has been told why. The countdown is only read
// here: callers start it after sending, so a refused click does not lengthen the wait.
bool RunningCooldown() {
    if (Session().controlTimers.interaction == 0) return false;
    PrintText("You must wait one more second to interact again!", 407);
    return true;
}

// Self-repair (100), self-craft (101) and self-salvage (102) of the
// described slot.
void WorkOnDescribedSlot(int delveKind, const char* defaultText, int textId) {
    // Takes the index of the last described entry, so index 12 works on item slot 23. An index
    // outside the mapped ranges ends the action without a message.
    const int slot = MapUiSlotToItemSlot(CurrentDescribedSelection().index);
    if (slot == kNoItemSlot) return;
    char line[256];
    // The looked-up text is the format itself, so each wording of it needs exactly one %s for the
    // item name. A result longer than 255 characters is cut.
    std::snprintf(line, sizeof line, GetGameText(defaultText, textId), WindowActions().itemName(slot));
    WindowActions().systemLine(line);
    Send(kRequestDelve, {delveKind, slot});
}

// With `info` set this asks for a description of the selected row, otherwise it trains it. When
// several lists have a selection, the skill row wins over the realm row, and the realm row over
// the champion ability.
void Train(bool info) {
    const int skillRow = WindowActions().selectedListRow("train_skills");
    const int realmRow = WindowActions().selectedListRow("train_realm");
    // The champion selection is left out for a description. The next check then guarantees a skill
    // or realm row, which the info branch relies on when it falls back to the realm row.
    const int champion = info ? -1 : WindowActions().championSelection();
    if (skillRow < 0 && realmRow < 0 && champion < 0) return;
    // Tested after the selection, so a click with nothing selected prints no waiting message.
    if (RunningCooldown()) return;
    if (info) {
        // Realm rows are told from skill rows by an offset of 50: skill row 2 is sent as 2, realm
        // row 2 as 52. Training uses an offset of 100 instead.
        Send(kRequestDelve, {9, skillRow >= 0 ? skillRow : realmRow + 50});
    } else if (skillRow >= 0) {
        Send(kRequestTrain, {skillRow});
        WindowActions().refreshTrainerWindow();
    } else if (realmRow >= 0) {
        Send(kRequestTrain, {realmRow + 100});
    } else {
        Send(kRequestTrainChampion, {champion / 256, WindowActions().championTrainerLine(), champion % 256});
    }
    // Descriptions start the countdown as well as training does.
    Session().controlTimers.interaction = kTrainCooldownMs;
}

// Buys at once when the item is usable. Otherwise nothing is sent yet: the item and quantity are
// handed to the confirmation question.
void BuyFromMerchant(int quantity, int item) {
    // Both ends are allowed: 0 and 150 pass, while -1 and 151 are dropped silently.
    if (quantity < 0 || quantity > kMaxMerchantQuantity) return;
    if (WindowActions().merchantItemUsable(item)) {
        Send(kRequestMerchantBuy, {item, quantity});
        WindowActions().cancelDrag();
        return;
    }
    AskConfirmation(kBuyUnusableItemQuestion, GetGameText("You cannot use this item.\nDo you really wish to buy it?", 383),
                    kQuestionTextKind, item, quantity, 0, 0);
    WindowActions().clearMerchantSelection();
}

// The mapped slot, or the number itself outside the three ranges.
int SlotOrNumber(int uiSlot) {
    const int slot = MapUiSlotToItemSlot(uiSlot);
    return slot == kNoItemSlot ? uiSlot : slot;
}

// Shares its countdown with Train, so a training click within the 200 ms set here is refused too,
// and a slot click within the 1000 ms after training likewise.
void InteractWithSlot(int uiSlot) {
    if (RunningCooldown()) return;
    Send(kRequestInteract, {SlotOrNumber(uiSlot)});
    Session().controlTimers.interaction = kSlotInteractCooldownMs;
}

// Each siege action has its own command number in the first value. `param2` matters only for
// selecting ammunition, moving and adding ammunition.
void Siege(int eventId, int param2) {
    switch (eventId) {
        case kEventSiegeArm: Send(kRequestSiege, {2, 0}); break;
        case kEventSiegeLoad: {
            const int ammunition = WindowActions().siegeAmmunition();
            // A selection of -1 becomes 20, so the load command still goes out when nothing is
            // selected.
            Send(kRequestSiege, {1, ammunition >= 0 ? ammunition : kNoAmmunition});
            break;
        }
        case kEventSiegeAim: Send(kRequestSiege, {3, 0}); break;
        case kEventSiegeFire: Send(kRequestSiege, {4, 0}); break;
        case kEventSiegeSelectAmmo: Send(kRequestSiege, {10, param2}); break;
        case kEventSiegeRelease: Send(kRequestSiege, {8, 0}); break;
        case kEventSiegeRepair: Send(kRequestSiege, {6, 0}); break;
        case kEventSiegeSalvage: Send(kRequestSiege, {7, 0}); break;
        // A nonzero `param2` sends command 9, zero sends 5. The type is spelled out because a bare
        // brace list cannot be an operand of the conditional operator.
        case kEventSiegeMove: Send(kRequestSiege, param2 != 0 ? WindowRequestValues{9, 0} : WindowRequestValues{5, 0}); break;
        case kEventSiegeAddAmmo: {
            const int weapon = WindowActions().siegeWeaponId();
            // Without a siege weapon the id is -1 and nothing is moved. Otherwise the item in slot
            // `param2` goes to the weapon's id plus 1000, with a count of 0.
            if (weapon >= 0) Send(kRequestMoveItem, {weapon + kSiegeStorageOffset, param2, 0});
            break;
        }
        default: break;
    }
}

// The three values of a pet command are combat state, movement state and order, where order 1
// attacks and 2 releases. Each event fills one and leaves the others 0. Targeting the pet sends no
// pet command from here.
void Pet(int eventId, int param2) {
    switch (eventId) {
        case kEventPetSetMoveState: Send(kRequestPetCommand, {0, param2, 0}); break;
        case kEventPetSetCombatState: Send(kRequestPetCommand, {param2, 0, 0}); break;
        case kEventPetAttack: Send(kRequestPetCommand, {0, 0, 1}); break;
        case kEventPetRelease: Send(kRequestPetCommand, {0, 0, 2}); break;
        case kEventPetTarget: WindowActions().targetPet(); break;
        default: break;
    }
}


// The realm of the war map events' first value: 2 -> 1, 1 -> 2, 0 -> 3.
int WarMapRealm(int value) { return value >= 0 && value <= 2 ? kLastRealmRank - value : 0; }

// Rule types 0, 2 and 5 offer the bonuses. The server rule hook answers 0 until the client
// installs its own, which counts as allowed.
bool RealmBonusesAllowed() {
    const int rule = WindowActions().serverRuleType();
    return rule == 0 || rule == 2 || rule == 5;
}

// The realm and battle events send the converted realm number, the teleport event the unconverted
// first value.
void WarMap(const UIEvent& event) {
    const int realm = WarMapRealm(event.param1);
    switch (event.eventId) {
        case kEventWarmapRealm: Send(kRequestMapState, {0, realm}); break;
        case kEventWarmapUpdateBattles: Send(kRequestMapState, {1, realm}); break;
        case kEventWarmapTeleportRequest: Send(kRequestMapState, {2, event.param1}); break;
        case kEventWarmapUpdateBonuses:
            if (RealmBonusesAllowed()) {
                Send(kRequestRealmBonuses);
                WindowActions().showWindow(kRealmBonusesWindowKind, true);
            }
            break;
        default: break;
    }
    // Sent after every event that reaches this function, also when the server rule has just kept
    // the bonuses window closed.
    Send(kRequestWarMapsSeen);
}

// Cancelling matches neither condition and only closes the window, which the other two choices do
// as well after their commands.
void KeepUpgrade(int eventId) {
    if (eventId == kEventKeepUpgradeRelease) SendCommandWord("gc release");
    if (eventId == kEventKeepUpgradeAccept) {
        int level = 0;
        int type = 0;
        WindowActions().keepUpgradeChoice(level, type);
        // The window's level counts from 0 and the command's from 1, so level 2 is sent as "gc
        // upgrade 3". The type goes out unchanged in a second command.
        SendCommandWord("gc upgrade " + std::to_string(level + 1));
        SendCommandWord("gc type " + std::to_string(type));
    }
    WindowActions().showWindow(kKeepUpgradeWindowKind, false);
}

// Offers two routes for the described entry: a request with the mapped item slot, or a slash line
// with the raw kind and index.
void UseDescribedSlot(int eventId) {
    const DescribedSelection& described = CurrentDescribedSelection();
    // Only inventory entries have an item slot. For other kinds the requests below carry
    // kNoItemSlot, while the slash lines still name the entry by kind and index.
    const int slot = described.kind == kDescribedInventory ? MapUiSlotToItemSlot(described.index) : kNoItemSlot;
    // Large enough for the longest line: "/use2 " and two numbers of up to 11 characters take 29.
    char line[64];
    switch (eventId) {
        case kEventUseDescribed: Send(kRequestUseRequest, {slot, 1}); break;
        case kEventUseDescribedCommand:
            std::snprintf(line, sizeof line, "/use %d %d", described.kind, described.index);
            WindowActions().sendChatLine(line, 2);
            break;
        case kEventUseDescribedSecond: Send(kRequestUseRequest, {slot, 2}); break;
        case kEventUseDescribedSecondCommand:
            std::snprintf(line, sizeof line, "/use2 %d %d", described.kind, described.index);
            WindowActions().sendChatLine(line, 2);
            break;
        case kEventDelveDescribed: Send(kRequestDelve, {1, slot}); break;
        default: break;
    }
}

void DelveChampionAbility() {
    const int ability = WindowActions().championSelection() - 257;
    if (ability < 0) return;
    // The delve kind is 150 plus the window's subclass number, so subclass 3 asks for kind 153.
    Send(kRequestDelve, {150 + WindowActions().championSubclass(), ability});
}

// Runs the describing routine and then remembers what was described, which kEventDelve, the use
// events and the self-work events act on later. Listed abilities carry their index in the first
// event value, the other kinds in the second.
void Describe(const UIEvent& event, void (*routine)(const UIEvent&), int kind) {
    routine(event);
    CurrentDescribedSelection() = {kind, kind == kDescribedListedAbility ? event.param1 : event.param2};
}

// The events of the first table rows: commands, windows and the player.
bool DispatchPlayerEvent(const UIEvent& event) {
    // The plain command words are tried first; an event found there never reaches the cases below.
    if (const char* word = CommandWordOf(event.eventId)) {
        SendCommandWord(word);
        return true;
    }
    switch (event.eventId) {
        case kEventToggleAttackMode: WindowActions().toggleAttackMode(); return true;
        case kEventToggleSitting: WindowActions().toggleSitting(); return true;
        case kEventFollow: WindowActions().autoFollow(256, 0); return true;
        case kEventStick: WindowActions().autoFollow(100, 1); return true;
        case kEventFace: WindowActions().autoFollow(0, 2); return true;
        case kEventHelp: {
            const char* topic = GetGameText("Help", 134);
            WindowActions().showHelpTopic(topic, topic);
            return true;
        }
        case kEventBonuses: Send(kRequestBonuses); return true;
        case kEventShowKeyboardConfig: WindowActions().showWindow(kKeyConfigWindowKind, true); return true;
        case kEventJournal: ToggleJournalWindow(); return true;
        case kEventFriends:
            WindowActions().showWindow(kFriendsWindowKind, !WindowActions().isWindowShown(kFriendsWindowKind));
            return true;
        case kEventToggleCompass: WindowActions().cycleCompassMode(); return true;
        case kEventInteract: InteractKeywordClicked(event.param1); return true;
        default: break;
    }
    // Counts on the eight member ids being consecutive: the id three past the first targets member
    // 3. A dead player's click is claimed but does nothing.
    if (event.eventId >= kEventSelectGroupMember0 && event.eventId <= kEventSelectGroupMember7) {
        if (!WindowActions().playerDead()) WindowActions().targetGroupMember(event.eventId - kEventSelectGroupMember0);
        return true;
    }
    return false;
}

// Claims the events about items, training, merchants, storage, descriptions and the quickbar. The
// description cases go through Describe, so they also change what later events act on.
bool DispatchSlotEvent(const UIEvent& event) {
    switch (event.eventId) {
        case kEventRepair: WorkOnDescribedSlot(100, "Attempting to self-repair your %s", 988); return true;
        case kEventCraft: WorkOnDescribedSlot(101, "Attempting to self-craft your %s", 989); return true;
        case kEventSalvage: WorkOnDescribedSlot(102, "Attempting to self-salvage your %s", 990); return true;
        case kEventRemoveConc: Send(kRequestRemoveConc, {event.param1}); return true;
        case kEventConcQuickDesc: DelveConcentrationEffect(event); return true;
        case kEventTrain: Train(false); return true;
        case kEventTrainInfo: Train(true); return true;
        case kEventMerchantBuy: BuyFromMerchant(event.param1, event.param2); return true;
        case kEventSlotInteract: InteractWithSlot(event.param2); return true;
        case kEventSlotAction: Send(kRequestSlotAction, {SlotOrNumber(event.param2)}); return true;
        case kEventMerchantItemDescription: Describe(event, DelveInventoryItem, kDescribedMerchantItem); return true;
        case kEventEffectsFlag: Send(kRequestEffectsFlag); return true;
        case kEventDelveSlot: Send(kRequestDelve, {event.param1, event.param2}); return true;
        case kEventStorageDrop: DropOnStorageSlot(event.param1, event.param2); return true;
        case kEventStorageClosed: Send(kRequestStorageClosed); return true;
        case kEventStorageItemDescription: Describe(event, DelvePagedItem, kDescribedStorageItem); return true;
        case kEventStatsDescription: Describe(event, DelveStatsEntry, kDescribedStatsEntry); return true;
        case kEventListedAbilityDescription: Describe(event, DelveListedAbility, kDescribedListedAbility); return true;
        case kEventAbilityDescription: Describe(event, DelveAbility, kDescribedAbility); return true;
        case kEventDelve:
            // Describes the remembered entry again in full, whatever window it came from; the
            // event's own values are not used.
            DelveInfo(CurrentDescribedSelection().kind, CurrentDescribedSelection().index);
            return true;
        // The second event value is the quickbar slot, and the first is translated to a slot kind.
        // The two quickbar calls take these in opposite order.
        case kEventQuickBarEvent: ActOnQuickbarSlot(event.param2, IFM_QuickbarSlotKind(event.param1)); return true;
        case kEventQuickBarQuickDesc:
            DescribeQuickbarSlot(IFM_QuickbarSlotKind(event.param1), event.param2);
            return true;
        default: return false;
    }
}

bool DispatchGroupEvent(const UIEvent& event) {
    switch (event.eventId) {
        case kEventGroupQuerySolo: Send(kRequestGroupQuery, {1}); return true;
        case kEventGroupQueryGroup: Send(kRequestGroupQuery, {0}); return true;
        case kEventGroupSoloSeeking: Send(kRequestGroupState, {1}); return true;
        case kEventGroupSoloNotSeeking: Send(kRequestGroupState, {0}); return true;
        case kEventGroupSeekingNone: Send(kRequestGroupState, {10}); return true;
        case kEventGroupInvite: Send(kRequestGroupInvite); return true;
        case kEventGroupDisband: Send(kRequestGroupDisband); return true;
        default: break;
    }
    // The ids in this range all send mode 16. kEventGroupSeekingNone is answered in the switch
    // above with mode 10 and never gets here.
    if (event.eventId >= kEventGroupSeekingAll && event.eventId <= kEventGroupSeekingRogue) {
        Send(kRequestGroupState, {16});
        return true;
    }
    return false;
}

// Recognizes siege, pet and quiver events by id ranges, so a new id placed inside a range in
// interface_event_ids.h is claimed here as well.
bool DispatchEquipmentEvent(const UIEvent& event) {
    if (event.eventId >= kEventSiegeArm && event.eventId <= kEventSiegeAddAmmo) {
        Siege(event.eventId, event.param2);
        return true;
    }
    if (event.eventId >= kEventPetSetMoveState && event.eventId <= kEventPetTarget) {
        Pet(event.eventId, event.param2);
        return true;
    }
    if (event.eventId >= kEventQuiverSelect0 && event.eventId < kEventQuiverSelect0 + kQuiverSlots) {
        // The third quiver button, two past the first, uses item slot 16. Use kind 0 sets it apart
        // from the kinds 1 and 2 sent for described slots.
        Send(kRequestUseRequest, {kFirstQuiverSlot + event.eventId - kEventQuiverSelect0, 0});
        return true;
    }
    if (event.eventId >= kEventQuiverAdd0 && event.eventId < kEventQuiverAdd0 + kQuiverSlots) {
        // Moves the item from slot `param2` into the chosen quiver slot, with `param1` as the
        // count.
        Send(kRequestMoveItem, {kFirstQuiverSlot + event.eventId - kEventQuiverAdd0, event.param2, event.param1});
        return true;
    }
    if (event.eventId == kEventQuiverDump) {
        DumpQuiver();
        return true;
    }
    // Claimed without any action, so that it is not offered to the handlers further down the
    // chain.
    return event.eventId == kEventQuiverSelectInventory;
}

// Last in the chain, so its result decides nothing: an id it does not know is dropped.
bool DispatchWorldEvent(const UIEvent& event) {
    switch (event.eventId) {
        case kEventShowWarmap:
            ToggleRealmWarMap();
            // Goes out whether the toggle opened a map, closed one or was refused by the server
            // rule.
            Send(kRequestWarMapsSeen);
            return true;
        case kEventEmblemAccept: {
            int values[4];
            WindowActions().emblemChoice(values);
            Send(kRequestEmblem, {values[0], values[1], values[2], values[3]});
            return true;
        }
        case kEventTellFromNameList: StartTellToName(WindowActions().nameListEntry(event.param2)); return true;
        case kEventKeepUpgradeRelease:
        case kEventKeepUpgradeCancel:
        case kEventKeepUpgradeAccept: KeepUpgrade(event.eventId); return true;
        case kEventKeepStatusRepair: SendCommandWord("repair"); return true;
        case kEventHookpointStoreBuy:
            Send(kRequestHookPointBuy, {event.param1, event.param2});
            WindowActions().showWindow(kHookPointStoreWindowKind, false);
            return true;
        case kEventSetTitle: WindowActions().sendSelectedTitle(); return true;
        case kEventTitle:
            WindowActions().showWindow(kTitlesWindowKind, !WindowActions().isWindowShown(kTitlesWindowKind));
            return true;
        case kEventMapState:
            // Repeats the "shown" report, 101, but only while the last report said the map is
            // open.
            if (g_mapWindowShown != 0) Send(kRequestMapState, {kMapStateShown + 1});
            return true;
        case kEventSubclassDelve: DelveChampionAbility(); return true;
        case kEventMountPage: IFM_RefreshMountSlots(event.param1); return true;
        case kEventSummaryToggleExp: IFM_ToggleSummaryExperience(); return true;
        case kEventRemoveQuest: WindowActions().askDeleteQuest(); return true;
        case kEventMinoRelicDrop: RunChatCommand("&dropmr", false); return true;
        default: break;
    }
    if (event.eventId >= kEventWarmapRealm && event.eventId <= kEventWarmapUpdateBonuses) {
        WarMap(event);
        return true;
    }
    if (event.eventId >= kEventUseDescribed && event.eventId <= kEventDelveDescribed) {
        UseDescribedSlot(event.eventId);
        return true;
    }
    return false;
}

// Runs once for each pass over the queue. The position is handed on every time the player stands
// in a zone; without one the marker keeps its last place.
void UpdateMapWindows() {
    int zone = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    if (WindowActions().playerZonePosition(zone, x, y, z)) WindowActions().setMapPosition(zone, x, y, z);
    const int shown = WindowActions().isWindowShown(kMapWindowKind) ? 1 : 0;
    if (shown == g_mapWindowShown) return;
    // Opening the map sends 101 and closing it 100. The stored value changes right after, so the
    // next pass stays quiet.
    Send(kRequestMapState, {kMapStateShown + shown});
    g_mapWindowShown = shown;
}

}  // namespace

// Community events are taken out first. For the rest the || chain stops at the first handler that
// claims the event, so an id known to two handlers belongs to the earlier one.
void DispatchInterfaceEvent(const UIEvent& event) {
    if (IsCommunityEvent(event.eventId)) {
        HandleCommunityEvent(event.eventId);
        return;
    }
    if (DispatchPlayerEvent(event) || DispatchSlotEvent(event) || DispatchGroupEvent(event) ||
        DispatchEquipmentEvent(event) || DispatchQuestEvent(event))
        return;
    DispatchWorldEvent(event);
}

void DispatchInterfaceEvents() {
    if (UIEventQueue* queue = GetUIEventQueue()) {
        UIEvent event;
        // The count is read anew each round, which is how events posted by a handler still get
        // their turn in this pass.
        while (queue->GetCount() > 0) {
            queue->PeekFront(event);
            // Removed before its handler runs, so a handler that touches the queue no longer finds
            // this event at the front.
            queue->PopFront(event);
            DispatchInterfaceEvent(event);
        }
    }
    // Done even when there is no queue.
    UpdateMapWindows();
}

void ToggleJournalWindow() {
    WindowActions().showWindow(kJournalWindowKind, !WindowActions().isWindowShown(kJournalWindowKind));
}

// Only answers and prints; no request goes to the service from here.
bool SummonMount() {
    if (CanSummonMount()) return true;
    PrintText("Your mount cannot be summoned in this location.\n", 2280);
    return false;
}

// Sends one move to the ground slot for each filled quiver slot, with a count of 0. The message
// depends on whether a move was sent, not on an answer from the service.
void DumpQuiver() {
    bool sent = false;
    for (int slot = kFirstQuiverSlot; slot < kFirstQuiverSlot + kQuiverSlots; ++slot) {
        if (!WindowActions().quiverSlotFilled(slot)) continue;
        Send(kRequestMoveItem, {kGroundSlot, slot, 0});
        sent = true;
    }
    if (sent)
        PrintText("All arrows from your quiver have been dropped on the ground.", 1764);
    else
        PrintText("No arrows remain in your quiver.", 1765);
}

int MapWindowShownReported() { return g_mapWindowShown; }
// After a reset, a map window that is still open is reported as shown again in the next pass,
// while a closed one causes no report.
void ResetMapWindowShownReported() { g_mapWindowShown = 0; }
