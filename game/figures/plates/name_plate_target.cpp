#include "game/figures/plates/name_plate_target.h"

#include <bitset>

#include "game/figures/plates/name_plates.h"

namespace {

std::bitset<kNamePlateHandles>& TargetMarks() {
    static std::bitset<kNamePlateHandles> marks;
    return marks;
}

bool IsPlateHandle(int plate) { return plate >= 1 && plate < kNamePlateHandles; }

}  // namespace

void NamePlateSetTargeted(int plate, bool targeted) {
    // provisional: the full version also shows or hides the plate's target frame
    if (IsPlateHandle(plate)) TargetMarks()[static_cast<std::size_t>(plate)] = targeted;
}

bool IsNamePlateTargeted(int plate) { return IsPlateHandle(plate) && TargetMarks()[static_cast<std::size_t>(plate)]; }
