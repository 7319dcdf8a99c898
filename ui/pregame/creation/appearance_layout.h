#pragma once

#include <vector>

#include "ui/pregame/creation/creation_choices.h"

// The rows of the appearance page. Every row has a lock, named by the kind
// of choice the row makes; a locked row keeps its value when the looks are
// drawn at random.
enum AppearanceLock : int {
    kLockFace = 0,
    kLockFirstShape = 1,  // shapes 0-3 are locks 1-4
    kLockMood = 5,        // the fifth shape
    kLockEyeColour = 6,
    kLockSkinTone = 7,
    kLockHairStyle = 8,
    kLockHairColour = 9,
    kLockTattoo = 10,
    kLockSize = 11,
    kAppearanceLocks = 12,
};

// Which rows the page shows: new figures with tattoos and hair styles, with
// tattoos only, with hair styles only, with neither; classic figures;
// classic figures whose tattoo takes the colour's place (the Zazired
// Troll); new figures of the Minotaur.
enum AppearanceLayout : int {
    kLayoutTattoosAndHair = 0,
    kLayoutTattoos = 1,
    kLayoutHair = 2,
    kLayoutPlain = 3,
    kLayoutClassic = 4,
    kLayoutClassicTattoos = 5,
    kLayoutMinotaur = 6,
};

int AppearanceLayoutFor(bool newFigures, bool trollTattoos, int raceId, const AppearanceCounts& counts);
// Pixels from one row to the next.
int AppearanceRowHeight(int layout);
// The lock kinds of the layout's rows, top down; the size row only with
// sizeRow (creation, not customising).
std::vector<int> AppearanceRows(int layout, bool sizeRow);

// New random looks. A locked row keeps its value; the size changes only
// outside customising.
void RandomAppearance(CreationChoices& c, bool newFigures, bool trollTattoos, const AppearanceCounts& counts,
                      const bool (&locked)[kAppearanceLocks], bool customise);
