/*
 * Stores worn and held items per object id in one heap table, allocated on first use and kept
 * until the program ends.
 */
#include "client/state/object_equipment.h"

#include <memory>

#include "game/objects/table/game_object_table.h"

namespace {

using EquipmentTable = std::array<ObjectEquipment, kGameObjectSlots>;

EquipmentTable& Table() {
    static const auto table = std::make_unique<EquipmentTable>();
    return *table;
}

bool Valid(int object) { return object > 0 && object < kGameObjectSlots; }

}  // namespace

ObjectEquipment& EquipmentOf(int object) {
    static ObjectEquipment none;
    if (!Valid(object)) {
        // Wiped for each bad id, so nothing written through an earlier reference shows up in the
        // next look-up.
        none = {};
        return none;
    }
    return Table()[static_cast<std::size_t>(object)];
}

void SetEquipment(int object, const ObjectEquipment& equipment) {
    if (Valid(object)) Table()[static_cast<std::size_t>(object)] = equipment;
}

void ClearObjectEquipment() { Table().fill({}); }
