/*
 * Answers sine and cosine from one table of 4096 entries, filled on the first call.
 */
#include "game/state/motion/heading_table.h"

#include <array>
#include <cmath>

namespace {

constexpr int kFullTurn = 4096;

const std::array<std::int32_t, kFullTurn>& SineTable() {
    static const std::array<std::int32_t, kFullTurn> table = [] {
        std::array<std::int32_t, kFullTurn> values{};
        for (int h = 0; h < kFullTurn; ++h)
            values[h] = static_cast<std::int32_t>(std::lround(65536.0 * std::sin(2.0 * M_PI * h / kFullTurn)));
        return values;
    }();
    return table;
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes 4095.
int WrapHeading(int heading) { return ((heading % kFullTurn) + kFullTurn) % kFullTurn; }

std::int32_t HeadingSine(int heading) { return SineTable()[WrapHeading(heading)]; }

// A quarter turn ahead, sine equals cosine: heading 0 reads entry 1024, which is 65536.
std::int32_t HeadingCosine(int heading) { return SineTable()[WrapHeading(heading + kFullTurn / 4)]; }
