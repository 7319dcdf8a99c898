/*
 * Looks up default models and passes slot conversion on.
 */
#include "ui/pregame/screens/race_models.h"

#include "ui/pregame/figures/figure_conversion.h"
#include "ui/pregame/figures/race_model_tables.h"

int RaceDefaultModel(int race, int gender) {
    if (race < 1 || race > kModelRaces || gender < 0 || gender > 1) {
        return 0;
    }
    // Races count from 1 but rows from 0: race 3 reads entry 2 * kModelsPerRace.
    return ModelTableEntry(gender, (race - 1) * kModelsPerRace);
}

void DeriveSlotAppearance(int slot, int mode) { ConvertSlotAppearance(slot, mode); }
