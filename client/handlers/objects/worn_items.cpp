#include <algorithm>
#include <array>

#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/objects/figure_refresh.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/state/player/player_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kRecordsOffset = 5;
constexpr int kSelectorNone = 15;
constexpr int kFirstWornSlot = 10;
constexpr int kLastWornSlot = 19;
constexpr int kFirstAttachSlot = 20;
constexpr int kQuiverSlot = 25;
constexpr int kQuiverItemKind = 3;
constexpr std::uint8_t kQuiverAttach = 7;
constexpr int kFirstBeltSlot = 27;
constexpr int kLastBeltSlot = 28;
constexpr std::uint8_t kBeltAttach = 1;
constexpr unsigned kWideModel = 0x80;
constexpr unsigned kNarrowModel = 0x40;
constexpr unsigned kEffectFollows = 0x20;
constexpr std::int16_t kHeldListed = 2;

// What a worn-items message lists: held items by slot number, with their
// colours and how they are carried, and the worn items of slots 10-19.
struct ListedItems {
    std::array<std::int32_t, kListedItemSlots> held{};
    std::array<std::int32_t, kListedItemSlots> colours{};
    std::array<std::uint8_t, kListedItemSlots> attach{};
    std::array<WornItem, kLastWornSlot - kFirstWornSlot + 1> worn{};
    bool anyHeld = false;
};

bool IsWornSlot(int slot) { return slot >= kFirstWornSlot && slot <= kLastWornSlot; }

int Selector(unsigned nibble) { return nibble == kSelectorNone ? kNoActiveSlot : static_cast<int>(nibble); }

// How a held item is carried: a quiver-kind item in slot 25 as a quiver,
// slots 27 and 28 on the belt, any other as the latest attach byte says.
std::uint8_t AttachKind(int slot, int model, std::uint8_t latestAttach) {
    if (slot == kQuiverSlot && GetHeldItemRow(model).weaponKind == kQuiverItemKind) return kQuiverAttach;
    if (slot == kFirstBeltSlot || slot == kLastBeltSlot) return kBeltAttach;
    return latestAttach;
}

// A worn item shows the effect its record names; a coloured item without
// one shows the effect of its objects-table row.
std::uint8_t WornEffect(std::uint32_t colour, int model, std::uint8_t listed) {
    if (colour == 0 || listed != 0) return listed;
    return static_cast<std::uint8_t>(GetObjectItemEffect(model));
}

// Reads the n item records; the reason when one runs past the payload or
// names a slot outside the listed range, else null.
const char* ReadRecords(PayloadReader& reader, int count, ListedItems& items) {
    reader.Seek(kRecordsOffset);
    std::uint8_t latestAttach = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned first = reader.U8();
        const unsigned second = reader.U8();
        const auto colour = static_cast<std::uint32_t>(((second & 0x1F) << 8) | reader.U8());
        const int slot = static_cast<int>(first & 0x7F);
        if (slot >= kFirstAttachSlot) latestAttach = static_cast<std::uint8_t>(reader.U8());
        int model = 0;
        if ((second & kWideModel) != 0) {
            const int high = reader.U8();
            model = (high << 8) | reader.U8();
        } else if ((second & kNarrowModel) != 0) {
            model = reader.U8();
        }
        const auto effect = static_cast<std::uint8_t>((second & kEffectFollows) != 0 ? reader.U8() : 0);
        if (reader.Overrun()) return "item records do not fill the payload";
        if (slot >= kListedItemSlots) return "item slot out of range";
        if (IsWornSlot(slot)) {
            items.worn[static_cast<std::size_t>(slot - kFirstWornSlot)] =
                WornItem{model, colour, 0, WornEffect(colour, model, effect)};
            continue;
        }
        const auto at = static_cast<std::size_t>(slot);
        items.held[at] = model;
        items.colours[at] = static_cast<std::int32_t>(colour);
        items.attach[at] = AttachKind(slot, model, latestAttach);
        items.anyHeld = true;
    }
    return reader.Remaining() != 0 ? "item records do not fill the payload" : nullptr;
}

// The figure's worn looks: every worn entry cleared, then slots 10-19 from
// the list.
void FillLook(int object, const ListedItems& items, std::uint8_t hood) {
    ObjectLook& look = GetObjectLook(object);
    look.worn = {};
    std::copy(items.worn.begin(), items.worn.end(), look.worn.begin());
    look.hoodUp = hood;
}

void FillHeld(GameObject& o, const ListedItems& items) {
    std::copy(items.held.begin(), items.held.end(), o.heldItems);
    std::copy(items.colours.begin(), items.colours.end(), o.heldColours);
    std::copy(items.attach.begin(), items.attach.end(), o.heldAttachKinds);
    o.heldItemsState = items.anyHeld ? kHeldListed : 0;
}

// A creature that names no selector holds what it carries.
void DefaultCreatureSelectors(const ListedItems& items, int& a, int& b) {
    const auto holds = [&items](int slot) { return items.held[static_cast<std::size_t>(slot)] != 0; };
    if (b == kNoActiveSlot && holds(0)) b = 0;
    if (a == kNoActiveSlot && holds(1)) a = 1;
    if (a == kNoActiveSlot && b == kNoActiveSlot) {
        if (holds(2)) {
            a = b = 2;
        } else if (holds(3)) {
            a = b = 3;
        }
    }
}

}  // namespace

void ApplyWornItems(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    if (serverId == GetPlayerStat(kOwnServerIdStat)) return;
    const int object = FindObjectByServerId(serverId);
    if (object == 0) return;
    ListedItems items;
    if (const char* reason = ReadRecords(reader, reader.U8At(4), items)) {
        LogBadPayload(message.code, message.length, reason);
        return;
    }
    GameObject& o = GetGameObject(object);
    const unsigned selectors = reader.U8At(3);
    int a = Selector(selectors >> 4);
    int b = Selector(selectors & 0x0F);
    if (o.kind == kCreatureKind) DefaultCreatureSelectors(items, a, b);
    o.activeSlotA = static_cast<std::int16_t>(a);
    o.activeSlotB = static_cast<std::int16_t>(b);
    FillHeld(o, items);
    const auto hood = static_cast<std::uint8_t>((reader.U8At(2) >> 1) & 1);
    o.cloakState = hood;
    SetObjectPartState(0, object, false);
    FillLook(object, items, hood);
    RebuildAndShowFigure(object);
}
