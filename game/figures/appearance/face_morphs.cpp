/*
 * Turns face sliders, helmet values and hood values into head morph weights, and those weights
 * into a list of hair morph targets. Each input drives a pair of opposed targets, and a later
 * input replaces an earlier one on the same pair instead of adding to it. The order sliders,
 * helmet, hood therefore decides which wins. The hair step takes the finished head weights, so
 * hair follows the face.
 */
#include "game/figures/appearance/face_morphs.h"

#include "game/figures/appearance/part_numbers.h"

namespace {

constexpr float kSliderStep = 12.5f;
constexpr int kHoodRule = -1;
constexpr int kHelmetHairRule = -2;
constexpr int kHelmetNoHairRule = -3;
constexpr int kHairDownMode = 2;
constexpr int kHairHiddenMode = 3;

struct Pair {
    int low = 0;
    int high = 0;
};

// An unknown type or form yields the pair 0, 0, which sends the weight to index 0; the hair map
// and the head morph loop both start at index 1, so it has no effect.
Pair PairOf(int type, int form) {
    if (form == 1) return type == 0 ? Pair{10, 9} : Pair{};
    static constexpr Pair kForm0[] = {{4, 3}, {2, 1}, {6, 5}, {8, 7}, {11, 12}};
    return type >= 0 && type < 5 ? kForm0[type] : Pair{};
}

// A helmet or hood value: 0 skipped, 50 or less counts one lower.
void ApplyItemValue(MorphWeights& weights, int value, int type, int model) {
    if (value == 0) return;
    // Zero means unset, so the lower half is stored one higher: 1 stands for 0 and gives the low
    // target full weight, and 50 stands for 49. From 51 on the value is taken as it is.
    ApplyMorphPair(weights, static_cast<float>(value <= 50 ? value - 1 : value), type, 0, model);
}

}  // namespace

void ApplyMorphPair(MorphWeights& weights, float x, int type, int form, int model) {
    const Pair pair = PairOf(type, form);
    // Both sides are cleared first, so a neutral 50 also removes what an earlier input had set.
    weights[static_cast<std::size_t>(pair.low)] = 0.0f;
    weights[static_cast<std::size_t>(pair.high)] = 0.0f;
    // Only type 0 of form 0 has low target 4. For these models that one target fades over the
    // whole range, so 25 gives 0.75 where the usual rule gives 0.5.
    if (pair.low == 4 && KeepsHairUnderHelmet(model)) {
        weights[4] = 1.0f - 0.01f * x;
        return;
    }
    if (x < 50.0f) {
        weights[static_cast<std::size_t>(pair.low)] = 1.0f - 0.02f * x;
    } else if (x > 50.0f) {
        weights[static_cast<std::size_t>(pair.high)] = (x - 50.0f) * 0.02f;
    }
}

MorphWeights ComputeHeadMorphWeights(const FaceMorphInputs& in) {
    MorphWeights weights{};
    for (int type = 0; type < 4; ++type) {
        // Slider step 4 is the neutral 50; step 2 is 25 and gives the low target 0.5, step 6 is 75
        // and gives the high target 0.5.
        ApplyMorphPair(weights, kSliderStep * static_cast<float>(in.sliders[static_cast<std::size_t>(type)]), type, 0,
                       in.model);
    }
    // A sixth value of 4 is also the neutral 50 for the form 1 pair below, so the fifth slider
    // counts just when that pair is at rest.
    if (in.sixthValue == 4) ApplyMorphPair(weights, kSliderStep * static_cast<float>(in.sliders[4]), 4, 0, in.model);
    ApplyMorphPair(weights, kSliderStep * static_cast<float>(in.sixthValue), 0, 1, in.model);
    if (in.helmetMorphSet != 0) {
        for (int type = 0; type < 4; ++type) {
            ApplyItemValue(weights, in.helmetValues[static_cast<std::size_t>(type)], type, in.model);
        }
    }
    if (in.hoodUp) {
        for (int type = 0; type < 5; ++type) {
            ApplyItemValue(weights, in.hoodValues[static_cast<std::size_t>(type)], type, in.model);
        }
    }
    return weights;
}

std::vector<std::pair<int, float>> ComputeHairMorphTargets(const MorphWeights& weights, const std::map<int, int>& map,
                                                           const HairMorphInputs& in) {
    const bool helmetRules = in.helmetMorphSet != 0 && in.hairFlag == 0 && !in.hoodUp && in.wearsHelmet;
    // An explicit mode decides first and the helmet type only fills in for mode 0. A mode such as
    // 1 makes both flags false, so neither helmet rule fires.
    const bool hairDown = in.helmetHairMode == kHairDownMode || (in.helmetHairMode == 0 && in.helmetType == 2);
    const bool hairHidden = in.helmetHairMode == kHairHiddenMode || (in.helmetHairMode == 0 && in.helmetType != 2);
    std::vector<std::pair<int, float>> targets;
    for (const auto& [key, target] : map) {
        if (key >= 1 && target >= 1) {
            // The bound is tested before the index is used, so a map key of 13 or more is skipped.
            if (key < kHeadMorphWeights && weights[static_cast<std::size_t>(key)] > kMorphThreshold) {
                targets.emplace_back(target, weights[static_cast<std::size_t>(key)]);
            }
        } else if (key == kHoodRule) {
            if (in.hairFlag == 0 && in.hoodUp) targets.emplace_back(target, 1.0f);
        } else if (key == kHelmetHairRule) {
            if (helmetRules && hairDown) targets.emplace_back(target, in.hairWeight);
        } else if (key == kHelmetNoHairRule) {
            if (helmetRules && hairHidden) targets.emplace_back(target, in.hairWeight);
        }
    }
    return targets;
}
