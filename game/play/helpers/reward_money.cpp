/*
 * Computes a quest's money reward by looking up the amount for the level and scaling it by a
 * percentage.
 */
#include "game/play/helpers/reward_money.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRewardByLevel[50] = {
    0,       115,     310,     630,     1015,    1923,    3106,    4778,    7490,     11365,
    14700,   17897,   21601,   25359,   31171,   38322,   47197,   55945,   67005,    81063,
    92865,   109341,  145712,  153350,  179629,  208979,  242462,  273694,  320555,   375366,
    432613,  488446,  556087,  641920,  735351,  816085,  935985,  1059493, 1142836,  1282954,
    3000555, 5031641, 5546643, 5955362, 6729142, 7352371, 8235521, 9064368, 10056130, 11018817,
};

}  // namespace

std::uint64_t RewardMoney(std::uint8_t level, std::uint8_t percent) {
    // The hundredth is a single-precision constant, so whole percentages can
    // come out a copper short (level 4 at 100 % gives 1014).
    constexpr double kHundredth = 0.01f;
    // Both inputs are capped before use, which also keeps the index inside the 50 entries: level
    // 60 at 150 % counts as level 49 at 100 %. The cast below drops the fraction, so level 1 at 50
    // % gives 57.
    const double amount = static_cast<double>(kRewardByLevel[std::min<std::uint8_t>(level, 49)]) *
                          static_cast<double>(std::min<std::uint8_t>(percent, 100)) * kHundredth;
    return static_cast<std::uint64_t>(amount);
}
