#include <algorithm>
#include <array>

#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/objects/figure_refresh.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_items.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kRecordsOffset = 5;
constexpr int kSelectorNone = 15;
constexpr int kFirstWornSlot = 10;
constexpr int kLastWornSlot = 19;
constexpr int kFirstAttachSlot = 20;
constexpr unsigned kWideModel = 0x80;
constexpr unsigned kNarrowModel = 0x40;
constexpr unsigned kEffectFollows = 0x20;

// What a worn-items message lists for the figure: the models of the four
// held slots and the worn items of slots 10-19.
struct ListedItems {
    std::array<int, kHeldSlots> held{};
    std::array<WornItem, kLastWornSlot - kFirstWornSlot + 1> worn{};
};

bool IsWornSlot(int slot) { return slot >= kFirstWornSlot && slot <= kLastWornSlot; }

int Selector(unsigned nibble) { return nibble == kSelectorNone ? kNoActiveSlot : static_cast<int>(nibble); }

// Reads the n item records; false when one runs past the payload.
bool ReadRecords(PayloadReader& reader, int count, ListedItems& items) {
    reader.Seek(kRecordsOffset);
    for (int i = 0; i < count; ++i) {
        const unsigned first = reader.U8();
        const unsigned second = reader.U8();
        const auto colour = static_cast<std::uint32_t>(((second & 0x1F) << 8) | reader.U8());
        const int slot = static_cast<int>(first & 0x7F);
        if (slot >= kFirstAttachSlot) reader.U8();  // the attach byte
        int model = 0;
        if ((second & kWideModel) != 0) {
            const int high = reader.U8();
            model = (high << 8) | reader.U8();
        } else if ((second & kNarrowModel) != 0) {
            model = reader.U8();
        }
        if ((second & kEffectFollows) != 0) reader.U8();  // the item's effect
        if (reader.Overrun()) return false;
        if (IsWornSlot(slot)) {
            items.worn[static_cast<std::size_t>(slot - kFirstWornSlot)] = WornItem{model, colour, 0};
        } else if (slot < kHeldSlots) {
            items.held[static_cast<std::size_t>(slot)] = model;
        }
    }
    return true;
}

// The figure's worn looks: every worn entry cleared, then slots 10-19 from
// the list.
void FillLook(int object, const ListedItems& items, std::uint8_t hood) {
    ObjectLook& look = GetObjectLook(object);
    look.worn = {};
    std::copy(items.worn.begin(), items.worn.end(), look.worn.begin());
    look.hoodUp = hood;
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
    if (!ReadRecords(reader, reader.U8At(4), items) || reader.Remaining() != 0) {
        LogBadPayload(message.code, message.length, "item records do not fill the payload");
        return;
    }
    GameObject& o = GetGameObject(object);
    const unsigned selectors = reader.U8At(3);
    int a = Selector(selectors >> 4);
    int b = Selector(selectors & 0x0F);
    if (o.kind == kCreatureKind) DefaultCreatureSelectors(items, a, b);
    o.activeSlotA = static_cast<std::int16_t>(a);
    o.activeSlotB = static_cast<std::int16_t>(b);
    std::copy(items.held.begin(), items.held.end(), o.heldItems);
    const auto hood = static_cast<std::uint8_t>((reader.U8At(2) >> 1) & 1);
    o.cloakState = hood;
    SetObjectPartState(0, object, false);
    FillLook(object, items, hood);
    RebuildAndShowFigure(object);
}
