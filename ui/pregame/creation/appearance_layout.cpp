/*
 * Decides which rows the appearance page shows and draws new random looks. The layout is picked
 * first, from the kind of figure, the race and the counts of choices; the row height and the list
 * of lock kinds then follow from it. The random draw takes no layout, but it reads its locks by
 * the same numbering the rows use, so both must change together.
 */
#include "ui/pregame/creation/appearance_layout.h"

#include <initializer_list>

#include "platform/runtime/crt_rand.h"

namespace {

constexpr int kShapeSteps = 9;
constexpr int kEyeColours = 8;
constexpr int kSkinTones = 8;
constexpr int kHairColours = 16;
constexpr int kClassicFaces = 12;
constexpr int kClassicColours = 8;
constexpr int kSizeChoices = 3;
constexpr int kMinotaurRaces[] = {19, 20, 21};

bool Shows(int layout, std::initializer_list<int> layouts) {
    for (const int shown : layouts) {
        if (shown == layout) return true;
    }
    return false;
}

}  // namespace

int AppearanceLayoutFor(bool newFigures, bool trollTattoos, int raceId, const AppearanceCounts& counts) {
    if (!newFigures) return trollTattoos ? kLayoutClassicTattoos : kLayoutClassic;
    // The race is tested before the counts, so a Minotaur gets its own layout even when tattoos or
    // hair styles are available.
    for (const int minotaur : kMinotaurRaces) {
        if (raceId == minotaur) return kLayoutMinotaur;
    }
    const bool tattoos = counts.tattoos > 0;
    const bool hair = counts.hairStyles > 0;
    return tattoos ? (hair ? kLayoutTattoosAndHair : kLayoutTattoos) : (hair ? kLayoutHair : kLayoutPlain);
}

int AppearanceRowHeight(int layout) {
    constexpr int kHeights[] = {39, 47, 42, 52, 45, 45, 67};
    // A layout outside 0-6 gets the first height, 39, instead of a read past the table.
    return layout >= 0 && layout <= kLayoutMinotaur ? kHeights[layout] : kHeights[0];
}

std::vector<int> AppearanceRows(int layout, bool sizeRow) {
    std::vector<int> rows{kLockFace};
    if (!Shows(layout, {kLayoutClassic, kLayoutClassicTattoos})) {
        rows.push_back(kLockFirstShape);
        if (layout != kLayoutMinotaur) {
            for (int shape = 1; shape < 4; ++shape) rows.push_back(kLockFirstShape + shape);
        }
        rows.insert(rows.end(), {kLockMood, kLockEyeColour, kLockSkinTone});
    }
    // With the tests around it, kLayoutClassic ends up with face and hair colour, and
    // kLayoutClassicTattoos with face and tattoo.
    if (!Shows(layout, {kLayoutTattoos, kLayoutPlain, kLayoutClassicTattoos})) {
        if (layout != kLayoutClassic) rows.push_back(kLockHairStyle);
        rows.push_back(kLockHairColour);
    }
    if (!Shows(layout, {kLayoutHair, kLayoutPlain, kLayoutClassic, kLayoutMinotaur})) rows.push_back(kLockTattoo);
    if (sizeRow) rows.push_back(kLockSize);
    return rows;
}

void RandomAppearance(CreationChoices& c, bool newFigures, bool trollTattoos, const AppearanceCounts& counts,
                      const bool (&locked)[kAppearanceLocks], bool customise) {
    if (newFigures) {
        // Shape 4 is the mood: kLockFirstShape + 4 is 5, kLockMood.
        for (int shape = 0; shape < 5; ++shape) {
            if (!locked[kLockFirstShape + shape]) c.morphs[shape] = CrtRand() % kShapeSteps;
        }
        if (!locked[kLockFace] && counts.faces > 0) c.face = CrtRand() % counts.faces;
        if (!locked[kLockSkinTone]) c.skinTone = CrtRand() % kSkinTones;
        if (!locked[kLockEyeColour]) c.eyeColour = CrtRand() % kEyeColours;
        // Below two styles the result is fixed at 0, which also keeps a count of 0 out of the
        // remainder.
        if (!locked[kLockHairStyle]) c.hairStyle = counts.hairStyles >= 2 ? CrtRand() % counts.hairStyles : 0;
        if (!locked[kLockHairColour]) c.hairColour = CrtRand() % kHairColours;
        if (!locked[kLockTattoo] && counts.tattoos > 0) c.tattoo = CrtRand() % counts.tattoos;
    } else {
        if (!locked[kLockFace]) c.classicFace = CrtRand() % kClassicFaces;
        // Both classic layouts store into classicColour; only the lock that guards it differs,
        // matching the row shown.
        if (!locked[trollTattoos ? kLockTattoo : kLockHairColour]) c.classicColour = CrtRand() % kClassicColours;
    }
    if (!customise && !locked[kLockSize]) c.size = CrtRand() % kSizeChoices;
}
