/*
 * Scatters stars over a half sphere and tells how many of them show at a given angle. LayOutStars
 * draws two random numbers per star, so the layout follows from the generator's state, and dims
 * the stars along the list. ActiveStarsPerField is plain arithmetic and touches no stars.
 */
#include "game/environment/sky/star_layout.h"

#include <cmath>

#include "platform/runtime/crt_rand.h"

namespace {

constexpr float kAroundStep = 0.0001917533f;   // 2π / 32767
constexpr float kUpStep = 0.000047938323f;     // (π/2) / 32767
constexpr float kNineEighthsPi = 3.534289f;
constexpr float kFiveQuartersPi = 3.9269876f;
constexpr float kSevenQuartersPi = 5.4977827f;
constexpr float kFifteenEighthsPi = 5.8904815f;
constexpr float kEighthPi = 0.39269876f;
constexpr float kEightOverPi = 2.5464811f;

}  // namespace

StarField LayOutStars(int n, float distance, const std::vector<StarClass>& classes, std::vector<int>& usedCounts) {
    StarField field;
    if (n <= 0 || classes.empty()) return field;
    // Adds zeroed entries for a first field; the counts of earlier fields stay, which lets one
    // limit span several fields.
    usedCounts.resize(classes.size(), 0);
    field.positions.reserve(static_cast<std::size_t>(n));
    field.colours.reserve(static_cast<std::size_t>(n));
    const int k = static_cast<int>(classes.size());
    // The first class from c on that is not yet full; with every class full
    // the search ends where it began.
    const auto open = [&](int c) {
        for (int tries = 0; tries < k; ++tries, c = (c + 1) % k) {
            if (usedCounts[static_cast<std::size_t>(c)] < classes[static_cast<std::size_t>(c)].count) return c;
        }
        return c;
    };
    int c = open(0);
    for (int i = 0; i < n; ++i) {
        // theta goes once round and phi from the horizon to the zenith, so with a positive
        // distance no star lies below z = 0.
        const float theta = static_cast<float>(CrtRand()) * kAroundStep;
        const float phi = static_cast<float>(CrtRand()) * kUpStep;
        field.positions.push_back({distance * std::sin(theta) * std::cos(phi),
                                   distance * std::cos(theta) * std::cos(phi), distance * std::sin(phi)});
        // Falls from 1 to just above one half: four stars get 1, 0.875, 0.75 and 0.625.
        const float dim = 1.0f - static_cast<float>(i) * 0.5f / static_cast<float>(n);
        const NiRGBA& colour = classes[static_cast<std::size_t>(c)].colour;
        field.colours.push_back({colour.r * dim, colour.g * dim, colour.b * dim, colour.a});
        ++usedCounts[static_cast<std::size_t>(c)];
        if (i + 1 < n) c = open((c + 1) % k);
    }
    return field;
}

int ActiveStarsPerField(float a, std::uint16_t maximumStars, int fieldCount) {
    if (fieldCount <= 0) return 0;
    const float m = static_cast<float>(maximumStars);
    int total = 0;
    if (a > kNineEighthsPi && a <= kFiveQuartersPi) {
        total = static_cast<int>((kEighthPi - (kFiveQuartersPi - a)) * kEightOverPi * m);
    } else if (a > kFiveQuartersPi && a <= kSevenQuartersPi) {
        total = maximumStars;
    } else if (a > kSevenQuartersPi && a <= kFifteenEighthsPi) {
        // Falls from the maximum to none: at 5.69 with 1000 stars this gives 510, and four fields
        // get 127 each, the rest being cut off.
        total = static_cast<int>((kFifteenEighthsPi - a) * kEightOverPi * m);
    }
    return total / fieldCount;
}
