#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

// The morph weights that shape a fig3 face and the hair that follows it:
// face sliders, a worn helmet's morph set and a raised hood drive pairs of
// head morph targets; hair morph maps carry head weights to hair targets.

inline constexpr int kHeadMorphWeights = 13;
using MorphWeights = std::array<float, kHeadMorphWeights>;
// Weights at or below this are not applied.
inline constexpr float kMorphThreshold = 0.0001f;

// Sets the pair of type 0..4 and form 0..1 from x (0..100): below 50 the low
// target, above 50 the high one, 50 neither.
void ApplyMorphPair(MorphWeights& weights, float x, int type, int form, int model);

struct FaceMorphInputs {
    int model = 0;
    std::array<int, 5> sliders{};  // slider types 0..4
    int sixthValue = 0;
    int helmetMorphSet = 0;        // 0: no helmet morphs
    std::array<int, 4> helmetValues{};  // by type 0..3, 0 skipped
    bool hoodUp = false;
    std::array<int, 5> hoodValues{};    // by type 0..4, 0 skipped
};
MorphWeights ComputeHeadMorphWeights(const FaceMorphInputs& inputs);

struct HairMorphInputs {
    int hairFlag = 0;  // the creature row's: non-zero keeps the hair as it is
    bool hoodUp = false;
    int helmetMorphSet = 0;
    int helmetHairMode = 0;
    int helmetType = 0;
    bool wearsHelmet = false;
    float hairWeight = 1.0f;
};
// Hair target -> weight, in the map's key order, from a map of head morph
// index (or -1, -2, -3 for hood and helmet rules) -> hair target.
std::vector<std::pair<int, float>> ComputeHairMorphTargets(const MorphWeights& weights, const std::map<int, int>& map,
                                                           const HairMorphInputs& inputs);
