#include "game/figures/plates/name_plates.h"

#include <array>

#include "game/objects/table/game_object_table.h"

namespace {

std::array<int, kNamePlateHandles>& PlateKinds() {
    static std::array<int, kNamePlateHandles> kinds{};
    return kinds;
}

bool IsPlateHandle(int plate) {
    return plate >= 1 && plate < kNamePlateHandles;
}

}  // namespace

PlateHeightCalls& RecordedPlateHeightCalls() {
    static PlateHeightCalls calls;
    return calls;
}

void UpdateNamePlateHeight(int object) {
    // provisional: the full version sets the plate's height from the object's size, posture, seat, mount and death state
    PlateHeightCalls& calls = RecordedPlateHeightCalls();
    ++calls.count;
    calls.lastObject = object;
    calls.lastPosture = GetGameObject(object).posture;
}

int GetNamePlateKind(int plate) {
    return IsPlateHandle(plate) ? PlateKinds()[static_cast<std::size_t>(plate)] : 0;
}

void NamePlateSetKind(int kind, int plate) {
    // provisional: the full version also restyles the plate for its new kind
    if (IsPlateHandle(plate)) {
        PlateKinds()[static_cast<std::size_t>(plate)] = kind;
    }
}

void RefreshAllNamePlateColors() {
    // provisional: the full version gives the plate of every object with one the colour of its relation to the player
}
