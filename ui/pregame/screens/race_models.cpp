#include "ui/pregame/screens/race_models.h"

namespace {

constexpr int kRaces = 21;

// The first model of each race's row, by gender.
constexpr int kDefaultModels[2][kRaces] = {
    {14, 61, 39, 48, 153, 137, 185, 169, 302, 286, 334, 318, 716, 773, 700, 1008, 1051, 1075, 1395, 1407, 1419},
    {35, 65, 43, 52, 161, 145, 193, 177, 310, 294, 342, 326, 724, 781, 708, 1020, 1063, 1087, 0, 0, 0},
};

}  // namespace

int RaceDefaultModel(int race, int gender) {
    // provisional: the full version keeps the twelve models of each race's row for the character screens
    if (race < 1 || race > kRaces || gender < 0 || gender > 1) {
        return 0;
    }
    return kDefaultModels[gender][race - 1];
}

void DeriveSlotAppearance(int slot, int mode) {
    // provisional: the full version fills the slot's appearance values from its model's rows of the character-selection tables
    static_cast<void>(slot);
    static_cast<void>(mode);
}
