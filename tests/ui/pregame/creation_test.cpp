/*
 * Checks the parts of character creation that work on plain values, with no window or
 * installation: the preview camera, the choosers, the parsed choice lists, the byte records and
 * the race model tables. CreationChoices is the state in the middle: choosers change it, and the
 * fill functions turn it into bytes at fixed offsets. In the chooser tests a result of 2 means the
 * choice was taken and 0 that it was refused. Steps within a test build on the values left by
 * earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/pregame/creation/creation_camera.h"
#include "ui/pregame/creation/creation_choices.h"
#include "ui/pregame/figures/race_model_tables.h"

namespace {

constexpr float kPi = 3.14159265f;

TEST(CreationCamera, ZoomTurnAndTilt) {
    CreationCamera camera;
    camera.Reset();
    EXPECT_FLOAT_EQ(camera.distance, 164.0f);
    EXPECT_TRUE(camera.Wheel(1));
    // One wheel step is 13.6, a tenth of the 136 between the nearest distance, 28, and the
    // farthest, 164.
    EXPECT_NEAR(camera.distance, 164.0f - 13.6f, 1e-3f);
    camera.zoomMotion = 2;
    camera.Tick(1.0f);
    EXPECT_FLOAT_EQ(camera.distance, 164.0f);
    camera.zoomMotion = 0;
    camera.yaw = 0.1f;
    camera.yawMotion = 2;
    camera.Tick(1.0f);
    EXPECT_GE(camera.yaw, 0.0f);
    EXPECT_LT(camera.yaw, 2.0f * kPi);
    // Turning by a quarter of pi from 0.1 gives about -0.685, which is wrapped to about 5.598 to
    // keep the yaw from 0 up to two pi.
    EXPECT_NEAR(camera.yaw, 0.1f - kPi / 4.0f + 2.0f * kPi, 1e-4f);
    camera.pitch = 0.0f;
    // Pitch is held between 0 and kMaxPitch, so a drag past either end stops there.
    camera.Turn(0, -100);
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);
    camera.Turn(0, 10000);
    EXPECT_FLOAT_EQ(camera.pitch, CreationCamera::kMaxPitch);
    // Fully in the focus is the head, fully out the default focus.
    camera.headFocus = NiVec3(0.0f, 0.0f, 60.0f);
    camera.pitch = 0.0f;
    camera.yaw = 0.0f;
    camera.distance = CreationCamera::kMinDistance;
    const NiVec3 near = camera.Position(NiVec3(0.0f, 0.0f, 0.0f));
    camera.distance = CreationCamera::kMaxDistance;
    const NiVec3 far = camera.Position(NiVec3(0.0f, 0.0f, 0.0f));
    // Taking the rotated view offset off the position leaves the focus: height 60 at distance 28,
    // and 44 at 164.
    EXPECT_NEAR(near.z - camera.Rotation().Apply(NiVec3(-28.0f, 0.0f, 0.0f)).z, 60.0f, 1e-3f);
    EXPECT_NEAR(far.z - camera.Rotation().Apply(NiVec3(-164.0f, 0.0f, 0.0f)).z, 44.0f, 1e-3f);
}

TEST(CreationCamera, DragArea) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The cases sit on the borders: y 65 is out and 66 in, x 770 in and 771 out. The lower left
    // corner is cut away, so (100, 560) is out while (200, 560) is in.
    for (const Case c : {Case{100, 560, false}, Case{100, 500, true}, Case{200, 560, true}, Case{771, 300, false},
                         Case{0, 66, true}, Case{0, 65, false}, Case{770, 625, true}}) {
        EXPECT_EQ(IsInFigureDragArea(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(AppearanceChoosers, WrapAndRefuse) {
    CreationChoices c;
    const AppearanceCounts counts{6, 1, 0};
    // Six faces make 0 to 5 valid: stepping back from 0 gives 5, forward from 5 gives 0, and
    // setting 6 is refused.
    EXPECT_EQ(ChooseFace(c, true, counts, kChoosePrevious, 0), 2);
    EXPECT_EQ(c.face, 5);
    EXPECT_EQ(ChooseFace(c, true, counts, kChooseNext, 0), 2);
    EXPECT_EQ(c.face, 0);
    EXPECT_EQ(ChooseFace(c, true, counts, kChooseSet, 6), 0);
    // Classic faces ignore the counts and have their own field: 11 is accepted although the counts
    // allow six, and the next step returns to 0.
    EXPECT_EQ(ChooseFace(c, false, counts, kChooseSet, 11), 2);
    EXPECT_EQ(c.classicFace, 11);
    EXPECT_EQ(ChooseFace(c, false, counts, kChooseNext, 0), 2);
    EXPECT_EQ(c.classicFace, 0);
    EXPECT_EQ(ChooseEyeColour(c, 7, false), 2);
    EXPECT_EQ(ChooseEyeColour(c, 8, false), 0);
    // With the last argument true even a valid colour is refused, and the 7 chosen before stays.
    EXPECT_EQ(ChooseEyeColour(c, 3, true), 0);
    EXPECT_EQ(c.eyeColour, 7);
    EXPECT_EQ(ChooseHairColour(c, true, kChooseSet, 15), 2);
    EXPECT_EQ(ChooseHairColour(c, true, kChooseSet, 16), 0);
    EXPECT_EQ(ChooseHairColour(c, false, kChoosePrevious, 0), 2);
    EXPECT_EQ(c.classicColour, 7);
    EXPECT_EQ(ChooseSize(c, kChooseSet, 3), 0);
    EXPECT_EQ(ChooseSize(c, kChooseNext, 0), 2);
}

TEST(AppearanceChoosers, ChoiceSetsCountNamesAndCapFaces) {
    ChoiceSets sets;
    // The two leading lines are skipped. A row gives race, list and an unused field before its
    // names; empty names keep their place but are not counted, so "x,,y" counts 2.
    sets.Read("h\nh\n3,0,,a,b,c,d,e,f,g,h,i,j\n3,1,,x,,y\n64,0,,bad\n0,0,,bad\n3,5,,bad\n");
    EXPECT_EQ(sets.Count(3, kFaces), 8);
    EXPECT_EQ(sets.Count(3, kHairStyles), 2);
    EXPECT_EQ(sets.lists[3][kHairStyles].size(), 25u);
    EXPECT_EQ(sets.Count(64, kFaces), 0);
    // The count stops at 8 faces, yet the tenth name can still be read; index 25 lies past the 25
    // places of a list.
    ASSERT_NE(sets.Name(3, kFaces, 9), nullptr);
    EXPECT_EQ(*sets.Name(3, kFaces, 9), "j");
    EXPECT_EQ(sets.Name(3, kFaces, 25), nullptr);
}

TEST(CreationRecords, ResultAndChoiceLayouts) {
    CreationChoices c;
    c.name = "Aldwyn";
    c.gender = 1;
    c.size = 2;
    c.classicFace = 4;
    c.classicColour = 3;
    c.tutorial = 1;
    // The base is 60 for the stats read below, so 5 points added at index 2 make 65, written as
    // the second stat byte.
    c.stats.FillBase(nullptr);
    c.stats.added[2] = 5;  // Dex
    c.face = 6;
    c.hairStyle = 2;
    c.morphs[4] = 8;
    unsigned char result[kCreationResultSize];
    FillCreationResult(c, 19, 35, result);
    EXPECT_STREQ(reinterpret_cast<const char*>(result), "Aldwyn");
    EXPECT_EQ(result[64], 60);  // Str
    EXPECT_EQ(result[65], 65);  // Dex comes second
    EXPECT_EQ(result[66], 60);  // then Con
    EXPECT_EQ(result[72], 35);
    EXPECT_EQ(result[73], 19);
    EXPECT_EQ(result[74], 2);
    EXPECT_EQ(result[75], 3);
    EXPECT_EQ(result[76], 4);
    EXPECT_EQ(result[77], 5);
    EXPECT_EQ(result[78], 2);
    EXPECT_EQ(result[83], 8);
    EXPECT_EQ(result[84], 6);
    EXPECT_EQ(result[89], 0);
    EXPECT_EQ(result[90], 3);
    unsigned char choice[kAppearanceChoiceSize];
    // The classic face 4 is written as 5 and the size 2 as 3, one higher, while the morph 8 keeps
    // its value.
    FillAppearanceChoice(c, 19, choice);
    EXPECT_EQ(choice[0], 19);
    EXPECT_EQ(choice[4], 5);
    EXPECT_EQ(choice[6], 3);
    EXPECT_EQ(choice[8], 2);
    EXPECT_EQ(choice[28], 8);
    EXPECT_EQ(choice[32], 4);
    EXPECT_EQ(choice[42], 3);
}

TEST(RaceModels, RowsOfBothTables) {
    struct Case {
        int race, row, genderIndex, model;
    };
    // Race 0 gives the same model as race 1; a race past the table, or a row without a model for
    // that gender, gives 0.
    for (const Case c : {Case{1, 1, 1, 14}, Case{1, 12, 2, 478}, Case{10, 6, 1, 552}, Case{14, 12, 2, 837},
                         Case{21, 12, 2, 0}, Case{21, 12, 1, 1430}, Case{0, 1, 1, 14}, Case{22, 1, 1, 0}}) {
        EXPECT_EQ(ModelFromRow(c.race, c.row, c.genderIndex), c.model) << c.race << "/" << c.row;
    }
    // The reverse lookup counts rows from 1, which leaves 0 to say that the model is not in that
    // race.
    EXPECT_EQ(ModelRowInRace(39, 3, 0), 1);
    EXPECT_EQ(ModelRowInRace(490, 3, 0), 12);
    EXPECT_EQ(ModelRowInRace(551, 10, 0), 0);
}

}  // namespace
