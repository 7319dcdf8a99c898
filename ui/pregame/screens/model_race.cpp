/*
 * Searches the per-race model tables for a model and turns the position found into a race row and
 * gender; these select the character version, which in turn decides the figure model.
 */
#include "ui/pregame/screens/model_race.h"

#include "game/figures/templates/monster_models.h"
#include "game/state/settings/character_versions.h"
#include "ui/pregame/figures/race_model_tables.h"

namespace {

// Two models match when their numbers or their figure files agree.
bool SameFigure(int a, int b) {
    if (a == b) return true;
    const int figureA = GetMonsterNif(a, true);
    // A figure of 0 never matches, so two models without one are not taken as equal.
    return figureA != 0 && figureA == GetMonsterNif(b, true);
}

// The table entry holding the model: gender and index, or false.
bool FindModel(int model, int& gender, int& index) {
    if (model == 0) return false;
    // Gender 0 is searched first, so a model held by both tables reports gender 0.
    for (gender = 0; gender < 2; ++gender) {
        for (index = 0; index < kModelRaces * kModelsPerRace; ++index) {
            const int entry = ModelTableEntry(gender, index);
            if (entry != 0 && SameFigure(entry, model)) return true;
        }
    }
    return false;
}

}  // namespace

// Row 0 is also the answer for an unknown model; GetModelGender tells the two apart with -1.
int GetModelRaceIndex(int model) {
    int gender = 0;
    int index = 0;
    return FindModel(model, gender, index) ? index / kModelsPerRace : 0;
}

int GetModelGender(int model) {
    int gender = 0;
    int index = 0;
    return FindModel(model, gender, index) ? gender : -1;
}

bool UsesBaseModel(int model) { return GetCharacterVersion(GetModelRaceIndex(model), GetModelGender(model)) == 0; }

int FigureModelOf(int monster) { return GetMonsterNif(monster, UsesBaseModel(monster)); }
