#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/objects/figure_refresh.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_equipment.h"
#include "client/state/object_lookups.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kRecordsOffset = 5;
constexpr int kSelectorNone = 15;
constexpr int kFirstAttachSlot = 20;
constexpr int kQuiverSlot = 25;
constexpr int kQuiverKind = 3;
constexpr std::uint8_t kQuiverAttach = 7;
constexpr std::uint8_t kBeltAttach = 1;
constexpr int kFirstBeltSlot = 27;
constexpr int kLastBeltSlot = 28;
constexpr unsigned kWideModel = 0x80;
constexpr unsigned kNarrowModel = 0x40;
constexpr unsigned kEffectFollows = 0x20;
constexpr std::uint32_t kAlternateFlag = 0x10000;

bool IsWornSlot(int slot) { return slot >= kFirstWornSlot && slot <= kLastWornSlot; }

int Selector(unsigned nibble) { return nibble == kSelectorNone ? kNoActiveSlot : static_cast<int>(nibble); }

// Reads the n item records; false when one runs past the payload.
bool ReadRecords(PayloadReader& reader, int count, ObjectEquipment& equipment) {
    reader.Seek(kRecordsOffset);
    std::uint8_t attach = 0;
    bool held = false;
    for (int i = 0; i < count; ++i) {
        const unsigned first = reader.U8();
        const unsigned second = reader.U8();
        const auto colour = static_cast<std::uint16_t>(((second & 0x1F) << 8) | reader.U8());
        const int slot = static_cast<int>(first & 0x7F);
        if (slot >= kFirstAttachSlot) attach = reader.U8();
        std::uint32_t model = 0;
        if ((second & kWideModel) != 0) {
            const std::uint32_t high = reader.U8();
            model = (high << 8) | reader.U8();
            if ((first & 0x80) != 0) model += kAlternateFlag;
        } else if ((second & kNarrowModel) != 0) {
            model = reader.U8();
        }
        const std::uint8_t effect = (second & kEffectFollows) != 0 ? reader.U8() : 0;
        if (reader.Overrun()) return false;
        if (IsWornSlot(slot)) {
            equipment.worn[static_cast<std::size_t>(slot - kFirstWornSlot)] = WornItemEntry{colour, model, effect};
            continue;
        }
        std::uint8_t kind = attach;
        if (slot == kQuiverSlot && GetHeldItemRow(static_cast<int>(model & 0xFFFF)).weaponKind == kQuiverKind) {
            kind = kQuiverAttach;
        } else if (slot == kFirstBeltSlot || slot == kLastBeltSlot) {
            kind = kBeltAttach;
        }
        equipment.held[static_cast<std::size_t>(slot)] = HeldItemEntry{model, colour, kind};
        held = true;
    }
    equipment.heldState = static_cast<std::int16_t>(held ? 2 : 0);
    return true;
}

// The figure's worn looks: every worn entry cleared, then slots 10-19 from
// the list, and the cloak's hood.
void FillLook(int object, const ObjectEquipment& equipment) {
    ObjectLook& look = GetObjectLook(object);
    look.worn = {};
    for (std::size_t i = 0; i < equipment.worn.size(); ++i) {
        const WornItemEntry& entry = equipment.worn[i];
        look.worn[i] = WornItem{static_cast<int>(entry.model & 0xFFFF), entry.colour, 0};
    }
    look.hoodUp = equipment.cloakHood;
}

bool HoldsInSlot(const ObjectEquipment& equipment, int slot) {
    return equipment.held[static_cast<std::size_t>(slot)].model != 0;
}

// A creature that names no selector holds what it carries.
void DefaultCreatureSelectors(const ObjectEquipment& equipment, int& a, int& b) {
    if (b == kNoActiveSlot && HoldsInSlot(equipment, 0)) b = 0;
    if (a == kNoActiveSlot && HoldsInSlot(equipment, 1)) a = 1;
    if (a == kNoActiveSlot && b == kNoActiveSlot) {
        if (HoldsInSlot(equipment, 2)) {
            a = b = 2;
        } else if (HoldsInSlot(equipment, 3)) {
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
    ObjectEquipment equipment;
    equipment.cloakHood = static_cast<std::uint8_t>((reader.U8At(2) >> 1) & 1);
    if (!ReadRecords(reader, reader.U8At(4), equipment) || reader.Remaining() != 0) {
        LogBadPayload(message.code, message.length, "item records do not fill the payload");
        return;
    }
    GameObject& o = GetGameObject(object);
    const unsigned selectors = reader.U8At(3);
    int a = Selector(selectors >> 4);
    int b = Selector(selectors & 0x0F);
    if (o.kind == kCreatureKind) DefaultCreatureSelectors(equipment, a, b);
    SetEquipment(object, equipment);
    o.activeSlotA = static_cast<std::int16_t>(a);
    o.activeSlotB = static_cast<std::int16_t>(b);
    for (int slot = 0; slot < kHeldSlots; ++slot) {
        o.heldItems[slot] = static_cast<std::int32_t>(equipment.held[static_cast<std::size_t>(slot)].model & 0xFFFF);
    }
    o.cloakState = equipment.cloakHood;
    SetObjectPartState(0, object, false);
    FillLook(object, equipment);
    RebuildAndShowFigure(object);
}
