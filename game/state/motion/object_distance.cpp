/*
 * Computes lengths in double, so squaring large floats does not overflow, then cuts them to int:
 * (1, 1) gives 1.
 */
#include "game/state/motion/object_distance.h"

#include <cmath>
#include <limits>

namespace {

int ToDistance(double distance) {
    // Converting an out-of-range double to int is undefined, so it is tested first; NaN fails the
    // test and gives the largest int.
    return distance < static_cast<double>(std::numeric_limits<int>::max())
               ? static_cast<int>(distance)
               : std::numeric_limits<int>::max();
}

double Square(float value) {
    return static_cast<double>(value) * static_cast<double>(value);
}

}  // namespace

int Distance2D(float dx, float dy) {
    return ToDistance(std::sqrt(Square(dx) + Square(dy)));
}

int Distance3D(float dx, float dy, float dz) {
    return ToDistance(std::sqrt(Square(dx) + Square(dy) + Square(dz)));
}
