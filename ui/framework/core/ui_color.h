#pragma once

#include "engine/core/math/ni_color.h"

// The interface's fixed colour palette.
struct UIColor {
    // Opaque colour of a palette index; an unknown index gives (6, 5, 5).
    static NiRGBA FromPaletteIndex(int iIndex);
    // Palette index of a target colour kind 1 to 7; 0 for any other.
    static int PaletteIndexOfKind(int iKind);
};
