#include "ui/pregame/screens/model_race.h"

#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/character_versions.h"

int GetModelRaceIndex(int) {
    // provisional: the full version finds the race row whose figure template names match the model's
    return 0;
}

int GetModelGender(int) {
    // provisional: the full version tells which gender's table holds the model's figure template
    return -1;
}

bool UsesBaseModel(int model) { return GetCharacterVersion(GetModelRaceIndex(model), GetModelGender(model)) == 0; }

int FigureModelOf(int monster) { return GetMonsterNif(monster, UsesBaseModel(monster)); }
