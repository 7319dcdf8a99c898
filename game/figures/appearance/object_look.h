#pragma once

#include <array>
#include <cstdint>

struct GameObject;

// The appearance state of an object's figure: its worn items, the part
// texture records its parts are textured from, and the choices that decide
// its part meshes. One record per object id 0..1999; the part numbers
// themselves live in the object record (see PartNumberOf).

inline constexpr int kWornSlots = 16;
// The local player's list holds one more entry, copied but never shown.
inline constexpr int kWornEntries = 17;
inline constexpr int kPartKinds = 10;
inline constexpr int kExtraPartSlot = 10;

// Part kinds, in their fixed order.
enum PartKind : int {
    kHeadPart = 0,
    kBodyPart = 1,
    kLbodyPart = 2,
    kLegsPart = 3,
    kBootsPart = 4,
    kArmsPart = 5,
    kGlovesPart = 6,
    kCloakPart = 7,
    kHairPart = 8,
    kLodPart = 9,
};

// Worn slots with a rule of their own.
enum WornSlot : int {
    kHelmetSlot = 0,
    kGlovesSlotWorn = 1,
    kBootsSlotWorn = 2,
    kTorsoSlot = 4,
    kCloakSlotWorn = 5,
    kLegsSlotWorn = 6,
    kArmsSlotWorn = 7,
};

struct WornItem {
    int item = 0;              // objects.csv row; 0 empty
    std::uint32_t colour = 0;  // tint number below 256, packed emblem above
    int variant = 0;           // model variant (fig3 part number)
    std::uint8_t effect = 0;   // item effect shown on the worn item; 0 none
};

struct PartRecord {
    int base = 0;
    int layerA = 0;
    int layerB = 0;
    int layerC = 0;
    int projected = 0;
    std::uint32_t colour = 0xFFFFFF;
    std::uint32_t secondColour = 0xFFFFFF;
    std::uint8_t flag = 0;
};

struct ObjectLook {
    std::array<WornItem, kWornEntries> worn{};
    std::array<int, kWornSlots> appliedItems{};
    // By part kind; the Cloak kind shares the Body record.
    std::array<PartRecord, kPartKinds> records{};
    std::uint8_t hoodUp = 0;
    std::uint16_t hairStyle = 0;  // fig3 hair number; 0 unset (taken as 1)
    std::int32_t appearanceVariant = 0;
    std::int32_t partMode = 0;  // 7 or 8 select a reduced outfit
    std::int32_t bardingFlag = 0;
    std::int32_t armourTheme = 0;
    std::int32_t horseColour = 0;
    // The barding's two material choices (layers 1 and 2 of the horse
    // material map; layer 0 comes from the armour theme).
    std::int32_t horseMaterial1 = 0;
    std::int32_t horseMaterial2 = 0;
    std::uint8_t alternateModel = 0;
    // Set by the service from the object's flags: the plate shows it marked.
    std::uint16_t dorMark = 0;
};

// The record of an object id 0..1999; a shared scratch record outside.
ObjectLook& GetObjectLook(int object);
// Back to the start state (a new object in the slot).
void ResetObjectLook(int object);

// The part number field of a kind 0..8 or slot 10 of the object; kind 9 has
// none (null). The applied copy is taken after each model rebuild.
std::int32_t* PartNumberOf(GameObject& object, int kind);
std::int32_t* AppliedPartNumberOf(GameObject& object, int kind);
// The record's part number of a kind (0 when it has none).
int PartNumber(int object, int kind);
void SetPartNumber(int object, int kind, int value);
// Set by a server message: plates of marked objects are shown.
bool& PrivilegedPlateView();
