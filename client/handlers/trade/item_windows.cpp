/*
 * Fills, opens and closes the trade, pet, timed action and chooser windows on server messages. The
 * trade and pet handlers read their variable-length contents into locals and change the shared
 * inventory table only once everything has parsed, so a refused message leaves the previous
 * contents in place. The interface is then fed from that table. Between messages the table also
 * keeps the pet's server id and the handle of the repair sound, which a later message needs to
 * stop it.
 */
#include "client/handlers/trade/item_windows.h"

#include <cstdio>
#include <cstring>

#include "client/handlers/trade/item_wire_record.h"
#include "client/protocol/payload_reader.h"
#include "client/state/records/inventory_table.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/player_pet.h"
#include "game/state/records/record_accessors.h"
#include "client/state/object_lookups.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_emblem.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_pet.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_trade_offer.h"
#include "util/string_table.h"

namespace {

constexpr int kTradeWindow = 13;
constexpr int kChooserWindow = 15;
constexpr int kTimedActionWindow = 17;
constexpr int kPetWindow = 18;

constexpr int kTradeHeaderSize = 40;
constexpr int kTradeClosed = 0;
constexpr int kTradeCancelled = 3;
constexpr int kTradeConfirming = 2;

constexpr int kPetHeaderSize = 16;
constexpr int kHelperPet = 38;
constexpr int kHelperPetOnSeat = 39;

constexpr int kRepairSound = 1594;

// The interface slot of an inventory slot offered in the trade.
std::int32_t TradeInterfaceSlot(std::int32_t slot) {
    // Takes away the offsets between the two numberings: slot 12 becomes 2 and slot 23 becomes 12,
    // while backpack slots keep their number. A slot outside the three ranges gives 0.
    if (slot >= 10 && slot <= 13) return slot - 10;
    if (slot >= 21 && slot <= 36) return slot - 11;
    if (slot >= kBackpackFirst && slot <= kBackpackLast) return slot;
    return 0;
}

// The first money list is the player's offer, the second the partner's.
constexpr int kOwnMoney = 0;
constexpr int kPartnerMoney = 1;

// Works from the table alone, so callers must fill or clear the table first; the closing branch
// uses the same call to show the emptied offers.
void ShowTradeLists() {
    const InventoryTable& table = Inventory();
    TradeItemRecords records = {};
    std::int32_t slots[kTradeOfferRows];
    std::int32_t ownCoins[kTradeOfferCoins];
    std::int32_t partnerCoins[kTradeOfferCoins];
    for (int i = 0; i < kTradeOfferRows; ++i) {
        slots[i] = TradeInterfaceSlot(table.tradeSlots[i]);
        const char* name = table.tradeItems[i].name;
        // The records start zeroed, so a shorter name is ended by the zeros behind it, and strnlen
        // keeps the copy within kItemNameSize bytes.
        std::memcpy(records[i], name, strnlen(name, kItemNameSize));
        // A row without a name holds no item and gets the icon -1 instead of the model of its
        // object row.
        const std::int32_t icon = name[0] != '\0' ? GetObjectModel(table.tradeItems[i].objectRow) : -1;
        std::memcpy(records[i] + kItemId, &icon, sizeof icon);
    }
    for (int coin = 0; coin < kTradeOfferCoins; ++coin) {
        ownCoins[coin] = table.tradeMoney[kOwnMoney][coin];
        partnerCoins[coin] = table.tradeMoney[kPartnerMoney][coin];
    }
    IFM_SetTradePartnerItems(records, partnerCoins);
    IFM_SetTradeOwnItems(slots, ownCoins);
    IFM_RefreshItemLists();
}

}  // namespace

void ApplyTradeWindow(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!reader.Holds(0, kTradeHeaderSize)) return LogShortPayload(message.code, message.length);
    const int count = reader.U8At(36);
    const int state = reader.U8At(37);
    const int playerAcceptance = reader.U8At(38);
    const int partnerAcceptance = reader.U8At(39);

    // Handled before the count and the items are looked at, so a closing message needs nothing
    // beyond its 40-byte header.
    if (state == kTradeClosed || state == kTradeCancelled) {
        ClearTradeTables();
        ShowTradeLists();
        IFM_SetTradeAcceptance(playerAcceptance, partnerAcceptance);
        IFM_ShowWindow(kTradeWindow, 0);
        return;
    }
    // The count comes from the message and drives the writes into the fixed array below, so it
    // must be bounded first.
    if (count > kTradePartnerItems) return LogBadPayload(message.code, message.length, "more partner items than the trade holds");

    ItemRecord items[kTradePartnerItems];
    int at = kTradeHeaderSize;
    for (int n = 0; n < count; ++n) {
        // One byte stands before each item and is skipped, hence the 1 added here and again when
        // stepping on.
        const int used = ParseItemRecord(reader, at + 1, items[n]);
        if (used < 0) return LogBadPayload(message.code, message.length, "partner item past the payload");
        at += 1 + used;
    }
    char partner[kItemLineNameSize];
    // The name follows the last item, so its place is known only after all items have been stepped
    // over.
    if (reader.ShortTextAt(at, partner, sizeof partner) < 0) {
        return LogBadPayload(message.code, message.length, "partner name past the payload");
    }

    ClearTradeTables();
    InventoryTable& table = Inventory();
    bool moneyOffered = false;
    for (int i = 0; i < kTradeSlotCount; ++i) table.tradeSlots[i] = reader.U8At(i);
    for (int list = 0; list < 2; ++list) {
        for (int i = 0; i < kTradeMoneyValues; ++i) {
            // The two lists start at byte 12 and lie 12 bytes apart; the third value of the second
            // list, for example, is at 12 + 12 + 4 = 28.
            table.tradeMoney[list][i] = reader.U16At(12 + list * 12 + i * 2);
            // Only the first list, the player's own money, counts towards ending the drag below.
            moneyOffered |= list == 0 && table.tradeMoney[0][i] != 0;
        }
    }
    if (moneyOffered && state == kTradeConfirming) IFM_CancelDrag();
    for (int n = 0; n < count; ++n) table.tradeItems[n] = items[n];
    IFM_SetTradePartnerName(partner);
    IFM_SetTradeAcceptance(playerAcceptance, partnerAcceptance);
    ShowTradeLists();
    IFM_ShowWindow(kTradeWindow, 1);
    IFM_SetSelectMode(1);
}

void ApplyPetWindow(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!reader.Holds(0, kPetHeaderSize)) return LogShortPayload(message.code, message.length);
    InventoryTable& table = Inventory();
    const std::int32_t serverId = static_cast<std::int32_t>(reader.U32At(12));

    // A 1 in this byte closes the window. The message's id stays in the table while the window is
    // hidden and its health zeroed, and becomes -1 afterwards; the pet's items stay in the table
    // until the next full message clears them.
    if (reader.U8At(3) == 1) {
        table.petServerId = serverId;
        IFM_ShowWindow(kPetWindow, 0);
        IFM_SetPetHealth(0);
        table.petServerId = -1;
        PlayerPet() = PlayerPetRecord{};
        return;
    }

    // The records and the name are checked before the table changes.
    struct PetSlot {
        int slot;
        ItemRecord record;
    };
    PetSlot read[kPetItems];
    const int count = reader.U8At(5);
    // Bounds the local array, as the slot check in the loop bounds the later writes into the
    // table.
    if (count > kPetItems) return LogBadPayload(message.code, message.length, "more pet items than the pet holds");
    int at = kPetHeaderSize;
    for (int n = 0; n < count; ++n) {
        read[n].slot = reader.U8At(at);
        if (read[n].slot >= kPetItems) return LogBadPayload(message.code, message.length, "pet item slot out of range");
        ItemRecord wire;
        const int used = ParseItemRecord(reader, at + 1, wire);
        if (used < 0) return LogBadPayload(message.code, message.length, "pet item past the payload");
        ItemRecord& kept = read[n].record;
        ResetItemRecord(kept);
        // Copies a chosen part of the wire record. Values 3, 9 and 10, the flags, the count and
        // the effects keep what ResetItemRecord gave them.
        for (int v : {0, 1, 2, 4, 5, 6, 7, 8}) kept.values[v] = wire.values[v];
        kept.objectRow = wire.objectRow;
        // Replaces the model that the parser derives from the object row with the pet's own wire
        // field. Flag bit 0 moves up to bit 16, so a field of 0x0123 with the flag set gives
        // 0x10123. The field lies in the fixed part of the record, which the parser has already
        // checked.
        kept.model = static_cast<std::int32_t>(reader.U16BigAt(at + 1 + kItemWirePetModel) | ((wire.flags & 1) << 16));
        std::memcpy(kept.name, wire.name, sizeof kept.name);
        at += 1 + used;
    }
    char name[kItemLineNameSize];
    if (reader.ShortTextAt(at, name, sizeof name) < 0) return LogBadPayload(message.code, message.length, "pet name past the payload");

    table.petServerId = serverId;
    // Clearing first leaves the slots the message doesn't name empty. If a slot is named twice,
    // the later record stays.
    ClearPetItems();
    for (int n = 0; n < count; ++n) table.petItems[read[n].slot] = read[n].record;
    int kind = reader.U8At(0);
    // On a vehicle seat, kind 38 is shown as 39 and the name gains a suffix, cut to the room left
    // in the field.
    if (kind == kHelperPet && IsPlayerVehicleSeatUnchecked()) {
        std::strncat(name, GetGameText(" Helper", 1924), sizeof name - std::strlen(name) - 1);
        kind = kHelperPetOnSeat;
    }
    // Byte 4 counts hundreds, so 12 is passed on as 1200.
    IFM_SetPetWindow(name, reader.U8At(4) * 100, reader.U8At(6), kind);
    const int pet = FindObjectByServerId(serverId);
    // The server id is kept even when no object is found for it; the object is then 0 and the
    // health is shown as 0.
    PlayerPet() = PlayerPetRecord{pet, serverId};
    IFM_SetPetHealth(pet != 0 ? GetGameObject(pet).health : 0);
    IFM_RefreshPetItems();
    IFM_ShowWindow(kPetWindow, 1);
}

void ApplyTimedAction(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    InventoryTable& table = Inventory();
    // A 0 in this byte ends the action: the sound is stopped through the kept handle, which then
    // returns to 0, the value for no sound.
    if (reader.U8At(3) == 0) {
        StopSound(table.timedActionSound);
        table.timedActionSound = 0;
        IFM_ShowWindow(kTimedActionWindow, 0);
        return;
    }
    char title[kItemLineNameSize];
    reader.TextAt(4, reader.Length() - 4, title, sizeof title);
    // Five characters are compared, so longer titles such as Repairing match as well.
    if (std::strncmp(title, "Repair", 5) == 0) {
        // The handle is about to be overwritten, after which a sound still playing could no longer
        // be stopped.
        if (table.timedActionSound != 0) StopSound(table.timedActionSound);
        int handle = 0;
        PlaySoundId(kRepairSound, 1.0f, 0.5f, false, 0, &handle);
        table.timedActionSound = handle;
    }
    IFM_SetTimedActionTitle(title);
    IFM_ShowWindow(kTimedActionWindow, 1);
}

void ApplyChooserStart(const ServerMessage&) {
    // The values lie in 0 to 15, 0 to 7, 0 to 2 and 0 to 9. A braced list is evaluated from left
    // to right, so the four draws take the random sequence in a fixed order.
    const int start[4] = {CrtRand() % 16, CrtRand() % 8, CrtRand() % 3, CrtRand() % 10};
    IFM_SetChooserValues(start);
    int shown[3] = {};
    IFM_GetPlayerDisplayValues(&shown[0], &shown[1], &shown[2], nullptr);
    IFM_SetPlayerDisplayValues(shown);
    IFM_ShowWindow(kChooserWindow, 1);
}
