/*
 * Keeps one appearance record per object slot in a static array and maps part kinds to the mesh
 * number fields of the game object record. Callers get references into the array, so what they
 * write stays until ResetObjectLook puts the defaults back. Wanted and applied part numbers sit in
 * two parallel sets of fields, and the two switches that find them must list the same kinds.
 */
#include "game/figures/appearance/object_look.h"

#include "game/state/table/game_object.h"
#include "game/state/table/game_object_table.h"

namespace {

std::array<ObjectLook, kGameObjectSlots> g_looks;
ObjectLook g_scratch;

}  // namespace

ObjectLook& GetObjectLook(int object) {
    if (object < 0 || object >= kGameObjectSlots) {
        // Cleared on each out-of-range call, so a value written through an earlier scratch
        // reference does not show up in a later lookup.
        g_scratch = ObjectLook{};
        return g_scratch;
    }
    return g_looks[static_cast<std::size_t>(object)];
}

void ResetObjectLook(int object) {
    GetObjectLook(object) = ObjectLook{};
}

std::int32_t* PartNumberOf(GameObject& o, int kind) {
    switch (kind) {
        case kHeadPart: return &o.partMeshSlot0;
        case kBodyPart: return &o.partMeshSlot1;
        case kLbodyPart: return &o.partMeshSlot2;
        case kLegsPart: return &o.partMeshSlot3;
        case kBootsPart: return &o.partMeshSlot4;
        case kArmsPart: return &o.partMeshSlot5;
        case kGlovesPart: return &o.partMeshSlot6;
        case kCloakPart: return &o.partMeshSlot7;
        case kHairPart: return &o.partMeshSlot8;
        // Slot 10 has a field although kind 9 has none; 9 falls to the default and gives null.
        case kExtraPartSlot: return &o.partMeshSlot10;
        default: return nullptr;
    }
}

std::int32_t* AppliedPartNumberOf(GameObject& o, int kind) {
    switch (kind) {
        case kHeadPart: return &o.appliedMeshSlot0;
        case kBodyPart: return &o.appliedMeshSlot1;
        case kLbodyPart: return &o.appliedMeshSlot2;
        case kLegsPart: return &o.appliedMeshSlot3;
        case kBootsPart: return &o.appliedMeshSlot4;
        case kArmsPart: return &o.appliedMeshSlot5;
        case kGlovesPart: return &o.appliedMeshSlot6;
        case kCloakPart: return &o.appliedMeshSlot7;
        case kHairPart: return &o.appliedMeshSlot8;
        case kExtraPartSlot: return &o.appliedMeshSlot10;
        default: return nullptr;
    }
}

int PartNumber(int object, int kind) {
    const std::int32_t* field = PartNumberOf(GetGameObject(object), kind);
    return field != nullptr ? *field : 0;
}

void SetPartNumber(int object, int kind, int value) {
    if (std::int32_t* field = PartNumberOf(GetGameObject(object), kind)) *field = value;
}

bool& PrivilegedPlateView() {
    static bool on = false;
    return on;
}
