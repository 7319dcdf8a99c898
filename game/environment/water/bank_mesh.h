#pragma once

#include <cstdint>

// The half column count m of one bank pair of the given width
// (configuration units): the width rounded to whole world units at the
// scale, then to whole configuration units c; m = c / 2, made even and at
// least 2. A body's mesh has (largest m) / 2 + 1 columns.
std::int64_t BankPairColumns(float width, float scale);
