// The appearance page's layouts: which rows each layout kind shows, in which
// order and how far apart, and the random looks that keep locked rows.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/crt_rand.h"
#include "ui/pregame/creation/appearance_layout.h"

namespace {

// The counts are faces, hair styles and tattoos, in that order. With new figures, races 19 to 21
// get the minotaur layout whatever the counts are, even all zero; for other races the hair and
// tattoo counts decide. Without new figures the counts play no part, and race 21 gets the classic
// layout like race 1.
TEST(AppearanceLayout, KindFollowsTheFigureStyleRaceAndChoiceSet) {
    struct Case {
        bool newFigures;
        bool troll;
        int raceId;
        AppearanceCounts counts;
        int layout;
    };
    for (const Case& c : {Case{true, false, 1, {6, 4, 3}, kLayoutTattoosAndHair},
                          Case{true, false, 1, {6, 0, 3}, kLayoutTattoos},
                          Case{true, false, 1, {6, 4, 0}, kLayoutHair},
                          Case{true, false, 1, {0, 0, 0}, kLayoutPlain},
                          Case{false, false, 1, {6, 4, 3}, kLayoutClassic},
                          Case{false, true, 6, {6, 4, 3}, kLayoutClassicTattoos},
                          Case{true, false, 19, {6, 4, 3}, kLayoutMinotaur},
                          Case{true, false, 20, {0, 0, 0}, kLayoutMinotaur},
                          Case{true, false, 21, {6, 4, 3}, kLayoutMinotaur},
                          Case{false, false, 21, {6, 4, 3}, kLayoutClassic}}) {
        EXPECT_EQ(AppearanceLayoutFor(c.newFigures, c.troll, c.raceId, c.counts), c.layout)
            << c.newFigures << c.troll << " race " << c.raceId;
    }
}

// The rows top down per layout, as lock kinds; the size row comes last when
// asked for.
TEST(AppearanceLayout, RowsOfEachKind) {
    const std::vector<int> kShapes{kLockFirstShape, kLockFirstShape + 1, kLockFirstShape + 2, kLockFirstShape + 3,
                                   kLockMood, kLockEyeColour, kLockSkinTone};
    // Puts the face row first, as it is in every layout, then the given rows in order.
    const auto rows = [&](std::vector<int> middle, std::vector<int> tail) {
        std::vector<int> all{kLockFace};
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The fullest layout: face at index 0, the seven shape rows at 1 to 7, hair style and colour
    // at 8 and 9, tattoo at 10 and size at 11.
    EXPECT_EQ(AppearanceRows(kLayoutTattoosAndHair, true),
              rows(kShapes, {kLockHairStyle, kLockHairColour, kLockTattoo, kLockSize}));
    EXPECT_EQ(AppearanceRows(kLayoutTattoos, false), rows(kShapes, {kLockTattoo}));
    EXPECT_EQ(AppearanceRows(kLayoutHair, false), rows(kShapes, {kLockHairStyle, kLockHairColour}));
    EXPECT_EQ(AppearanceRows(kLayoutPlain, true), rows(kShapes, {kLockSize}));
    EXPECT_EQ(AppearanceRows(kLayoutClassic, true), rows({}, {kLockHairColour, kLockSize}));
    EXPECT_EQ(AppearanceRows(kLayoutClassicTattoos, false), rows({}, {kLockTattoo}));
    // Of the four shape rows the minotaur keeps only the first.
    EXPECT_EQ(AppearanceRows(kLayoutMinotaur, true),
              rows({kLockFirstShape, kLockMood, kLockEyeColour, kLockSkinTone},
                   {kLockHairStyle, kLockHairColour, kLockSize}));
    // Only the first kind has more than ten rows: its tattoo's lock is 1060.
    EXPECT_EQ(AppearanceRows(kLayoutTattoosAndHair, true)[10], kLockTattoo);
    // Indexed by the layout's value, so the layouts must run from 0 without gaps, and a new one
    // needs an entry here.
    const int heights[] = {39, 47, 42, 52, 45, 45, 67};
    for (int layout = kLayoutTattoosAndHair; layout <= kLayoutMinotaur; ++layout) {
        EXPECT_EQ(AppearanceRowHeight(layout), heights[layout]) << layout;
    }
}

// Fills the choices with 77, which is above every limit used in these tests. A field that still
// holds 77 was left alone, and one below its limit must have been drawn anew.
CreationChoices Marked() {
    CreationChoices c;
    for (int& morph : c.morphs) morph = 77;
    c.face = c.skinTone = c.eyeColour = c.hairStyle = c.hairColour = c.tattoo = 77;
    c.classicFace = c.classicColour = c.size = 77;
    return c;
}

TEST(RandomAppearance, LockedRowsKeepTheirValues) {
    const AppearanceCounts kCounts{6, 4, 3};
    bool all[kAppearanceLocks];
    for (bool& locked : all) locked = true;
    CreationChoices c = Marked();
    RandomAppearance(c, true, false, kCounts, all, false);
    for (const int morph : c.morphs) EXPECT_EQ(morph, 77);
    // A drawn value is below 77 and would lower the sum, so the sum holds only if none of the
    // seven was drawn.
    EXPECT_EQ(c.face + c.skinTone + c.eyeColour + c.hairStyle + c.hairColour + c.tattoo + c.size, 7 * 77);

    // Each lock alone keeps its row; the others are drawn within range.
    for (int kind = 0; kind < kAppearanceLocks; ++kind) {
        bool locked[kAppearanceLocks] = {};
        locked[kind] = true;
        c = Marked();
        RandomAppearance(c, true, false, kCounts, locked, false);
        // Both arrays are in the order of the lock numbers, with the mood in morphs[4] between the
        // shapes and the eye colour. A new lock needs an entry in each. The limits 6, 4 and 3 for
        // face, hair style and tattoo come from kCounts; the others do not depend on it.
        const int values[kAppearanceLocks] = {c.face,     c.morphs[0], c.morphs[1], c.morphs[2],
                                              c.morphs[3], c.morphs[4], c.eyeColour, c.skinTone,
                                              c.hairStyle, c.hairColour, c.tattoo,    c.size};
        const int limits[kAppearanceLocks] = {6, 9, 9, 9, 9, 9, 8, 8, 4, 16, 3, 3};
        for (int other = 0; other < kAppearanceLocks; ++other) {
            if (other == kind) EXPECT_EQ(values[other], 77) << kind;
            else EXPECT_LT(values[other], limits[other]) << "lock " << kind << ", row " << other;
        }
    }
}

TEST(RandomAppearance, ClassicTrollTattooSingleHairStyleAndCustomising) {
    // The same lock is used for both classic figures: it holds the troll's classicColour at 77 but
    // has no hold on that of the other, which is drawn below 8. The counts are empty, so the
    // classic limits do not come from them.
    bool tattooLocked[kAppearanceLocks] = {};
    tattooLocked[kLockTattoo] = true;
    CreationChoices c = Marked();
    RandomAppearance(c, false, true, {}, tattooLocked, false);
    EXPECT_EQ(c.classicColour, 77) << "the troll's tattoo is its classic colour";
    EXPECT_LT(c.classicFace, 12);
    c = Marked();
    RandomAppearance(c, false, false, {}, tattooLocked, false);
    EXPECT_LT(c.classicColour, 8) << "other classic figures draw their hair colour";

    const bool none[kAppearanceLocks] = {};
    // With no style or just one there is nothing to choose, and the style becomes 0 instead of
    // keeping its 77. A tattoo count of 0 does the opposite and leaves the old value.
    for (const int styles : {0, 1}) {
        c = Marked();
        RandomAppearance(c, true, false, {6, styles, 0}, none, true);
        EXPECT_EQ(c.hairStyle, 0) << styles;
        EXPECT_EQ(c.tattoo, 77) << "no tattoos to draw from";
        EXPECT_EQ(c.size, 77) << "customising keeps the size";
    }
}

}  // namespace
