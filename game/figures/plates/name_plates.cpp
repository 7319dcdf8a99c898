#include "game/figures/plates/name_plates.h"

#include <array>

#include "game/figures/objects/figure_display.h"
#include "game/objects/plates/object_plates.h"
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
    PlateHeightCalls& calls = RecordedPlateHeightCalls();
    ++calls.count;
    calls.lastObject = object;
    calls.lastPosture = GetGameObject(object).posture;
    GameObject& record = GetGameObject(object);
    if (record.namePlate == 0 || record.size == 0 || record.figureId == 0) return;
    const int height = NamePlateHeightFor(object);
    if (height == record.plateHeight) return;
    FigureSetOffsetHeight(record.figureId, static_cast<float>(height));
    record.plateHeight = static_cast<std::int16_t>(height);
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
