#pragma once

#include <array>
#include <cstdint>

// What another player or a creature wears and holds, as its last worn-items
// message listed it, by object id. Held items come under their slot number
// (0-9 and 20 and above), worn items under slots 10-19.

inline constexpr int kItemSlotNumbers = 128;
inline constexpr int kFirstWornSlot = 10;
inline constexpr int kLastWornSlot = 19;

struct HeldItemEntry {
    std::uint32_t model = 0;   // the alternate-model flag in bit 16
    std::uint16_t colour = 0;  // 13 bits
    std::uint8_t attachKind = 0;
};
struct WornItemEntry {
    std::uint16_t colour = 0;  // 13 bits
    std::uint32_t model = 0;
    std::uint8_t effect = 0;
};
struct ObjectEquipment {
    std::array<HeldItemEntry, kItemSlotNumbers> held{};
    std::array<WornItemEntry, kLastWornSlot - kFirstWornSlot + 1> worn{};
    std::int16_t heldState = 0;  // 2 when any held item was listed, else 0
    std::uint8_t cloakHood = 0;
};

// The equipment of an object id; ids outside the object table share one
// record that is never written.
ObjectEquipment& EquipmentOf(int object);
// Stores the equipment of an object id (ignored outside the object table).
void SetEquipment(int object, const ObjectEquipment& equipment);
// Forgets every object's equipment.
void ClearObjectEquipment();
