/*
 * Keeps the figure version per race and gender in a zero-initialised table, with the horse version
 * and the newer-figures option beside it. The setter and getter reach a version through one lookup
 * that returns a pointer, or nullptr for a bad pair, so neither indexes the arrays itself.
 */
#include "game/state/settings/character_versions.h"

namespace {

constexpr int kGenders = 2;

int versions[kCharacterVersionRaces][kGenders] = {};
int horseVersion = 0;
int skellmoorFigures = 0;

// The entry of the arguments; nullptr outside the table.
int* Entry(int race, int gender) {
    // Tested before the range check, which would reject row 500.
    if (race == kHorseVersionRow && gender == 0) {
        return &horseVersion;
    }
    if (race < 0 || race >= kCharacterVersionRaces || gender < 0 || gender >= kGenders) {
        return nullptr;
    }
    return &versions[race][gender];
}

}  // namespace

void ClearCharacterVersions() {
    for (auto& race : versions) {
        for (int& version : race) {
            version = 0;
        }
    }
    horseVersion = 0;
    skellmoorFigures = 0;
}

void SetCharacterVersion(int race, int gender, int value) {
    if (int* entry = Entry(race, gender)) {
        *entry = value;
    }
}

int GetCharacterVersion(int race, int gender) {
    const int* entry = Entry(race, gender);
    return entry != nullptr ? *entry : 1;
}

void SetSkellmoorFigures(int value) {
    skellmoorFigures = value;
}

int SkellmoorFigures() {
    return skellmoorFigures;
}
