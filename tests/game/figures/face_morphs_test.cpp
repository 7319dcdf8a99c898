/*
 * Checks the arithmetic that turns face sliders, helmet and hood values into morph weights, and
 * the step that carries head weights over to hair targets. A slider from 0 to 8 becomes x from 0
 * to 100, and each slider type owns a low and a high target on either side of the neutral 50.
 * Helmet or hood values then replace slider weights, and the hair step reads the finished weights
 * through a map. The inputs are plain structs, so no figure or data file is needed.
 */
#include <gtest/gtest.h>

#include "game/figures/appearance/face_morphs.h"

namespace {

constexpr int kPlainModel = 41;

// Helmet and hood fields keep their defaults, so the sliders, the sixth value and the model alone
// decide the result.
MorphWeights FromSliders(std::array<int, 5> sliders, int sixth, int model = kPlainModel)
{
    FaceMorphInputs inputs;
    inputs.model = model;
    inputs.sliders = sliders;
    inputs.sixthValue = sixth;
    return ComputeHeadMorphWeights(inputs);
}

TEST(FaceMorphs, SlidersDriveTheLowOrHighTargetOfTheirPair)
{
    struct Case {
        int iType;
        int iValue;
        int iLow;
        int iHigh;
        float fLow;
        float fHigh;
    };
    // Below 50 the low target gets (50 - x) / 50, above it the high target gets (x - 50) / 50.
    // Slider 2 is x 25, so the low weight is 25 / 50 = 0.5.
    const Case kCases[] = {
        {1, 8, 2, 1, 0.0f, 1.0f},    // x 100: the high target in full
        {1, 4, 2, 1, 0.0f, 0.0f},    // x 50: neither
        {0, 0, 4, 3, 1.0f, 0.0f},    // x 0: the low target in full
        {2, 2, 6, 5, 0.5f, 0.0f},    // x 25
        {3, 6, 8, 7, 0.0f, 0.5f},    // x 75
    };
    for (const Case& kCase : kCases) {
        // The value 4 is x 50, which moves neither target, so only the slider under test shows.
        std::array<int, 5> sliders = {4, 4, 4, 4, 4};
        sliders[static_cast<std::size_t>(kCase.iType)] = kCase.iValue;
        const MorphWeights kWeights = FromSliders(sliders, 4);
        EXPECT_FLOAT_EQ(kWeights[static_cast<std::size_t>(kCase.iLow)], kCase.fLow) << kCase.iType;
        EXPECT_FLOAT_EQ(kWeights[static_cast<std::size_t>(kCase.iHigh)], kCase.fHigh) << kCase.iType;
    }
}

TEST(FaceMorphs, TheFifthSliderNeedsSixthValueFourWhichAlsoDrivesFormOne)
{
    EXPECT_FLOAT_EQ(FromSliders({4, 4, 4, 4, 8}, 4)[12], 1.0f) << "type 4: low 11, high 12";
    EXPECT_FLOAT_EQ(FromSliders({4, 4, 4, 4, 8}, 2)[12], 0.0f) << "applied only with sixth value 4";
    EXPECT_FLOAT_EQ(FromSliders({4, 4, 4, 4, 4}, 2)[10], 0.5f) << "sixth value 2: x 25 on targets 10 and 9";
    EXPECT_FLOAT_EQ(FromSliders({4, 4, 4, 4, 4}, 8)[9], 1.0f);
}

TEST(FaceMorphs, TheModelsThatKeepTheirHairUseOneTargetForTheFirstPair)
{
    for (int iModel : {863, 867, 868}) {
        const MorphWeights kWeights = FromSliders({6, 4, 4, 4, 4}, 4, iModel);
        EXPECT_FLOAT_EQ(kWeights[4], 0.25f) << iModel << ": 1 - 0.01 x for x 75";
        // An ordinary model would split x 75 into 0.5 on target 3; here that target stays at zero.
        EXPECT_FLOAT_EQ(kWeights[3], 0.0f) << iModel;
    }
}

TEST(FaceMorphs, HelmetAndHoodValuesCountOneLowerUpToFiftyAndSkipZero)
{
    FaceMorphInputs inputs;
    inputs.model = kPlainModel;
    // Zero sliders put every low target at 1, which makes it visible whether a helmet value
    // replaced a weight or left it alone.
    inputs.sliders = {0, 0, 0, 0, 0};
    inputs.sixthValue = 4;
    inputs.helmetMorphSet = 3;
    inputs.helmetValues = {26, 0, 100, 51};
    const MorphWeights kHelmet = ComputeHeadMorphWeights(inputs);
    EXPECT_FLOAT_EQ(kHelmet[4], 0.5f) << "26 counts as 25";
    EXPECT_FLOAT_EQ(kHelmet[2], 1.0f) << "0 leaves the slider's weight";
    EXPECT_FLOAT_EQ(kHelmet[5], 1.0f) << "100 as it is";
    // (51 - 50) / 50 = 0.02; lowered by one it would have been 50 and given nothing.
    EXPECT_FLOAT_EQ(kHelmet[7], 0.02f) << "51 as it is";

    inputs.helmetMorphSet = 0;
    EXPECT_FLOAT_EQ(ComputeHeadMorphWeights(inputs)[4], 1.0f) << "no helmet morph set: only the sliders";

    inputs.hoodUp = true;
    inputs.hoodValues = {0, 0, 0, 0, 100};
    EXPECT_FLOAT_EQ(ComputeHeadMorphWeights(inputs)[12], 1.0f) << "the hood drives type 4 too";
}

TEST(HairMorphs, HeadWeightsCarryOverAndTheRulesNeedHoodOrHelmet)
{
    MorphWeights weights{};
    weights[2] = 0.6f;
    weights[3] = 0.00005f;
    // Positive keys are head targets and negative keys are rules: -1 answers to the hood, -2 and
    // -3 to the helmet cases below. The values are hair targets.
    const std::map<int, int> kMap = {{-3, 8}, {-2, 7}, {-1, 5}, {2, 1}, {3, 4}, {40, 6}, {-9, 9}};
    HairMorphInputs inputs;
    using Targets = std::vector<std::pair<int, float>>;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{1, 0.6f}}))
        << "tiny weights, unknown rules and head weights beyond the table set nothing";

    // Rule targets come before the carried head weights, so the order of the pairs is part of the
    // comparison.
    inputs.hoodUp = true;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{5, 1.0f}, {1, 0.6f}}));
    inputs.hairFlag = 1;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{1, 0.6f}})) << "the creature keeps its hair";

    inputs = {};
    inputs.helmetMorphSet = 2;
    inputs.wearsHelmet = true;
    inputs.hairWeight = 0.4f;
    inputs.helmetHairMode = 2;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{7, 0.4f}, {1, 0.6f}}));
    inputs.helmetHairMode = 0;
    inputs.helmetType = 1;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{8, 0.4f}, {1, 0.6f}}))
        << "mode 0 takes the helmet's type";
    inputs.hoodUp = true;
    EXPECT_EQ(ComputeHairMorphTargets(weights, kMap, inputs), (Targets{{5, 1.0f}, {1, 0.6f}}))
        << "a raised hood overrules the helmet";
}

}  // namespace
