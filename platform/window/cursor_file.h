#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The cursor file format: a directory of images, each a device-independent
// bitmap whose rows run bottom-up with the colour (XOR) picture first and a
// one-bit transparency (AND) mask after it, doubled in the header's height.

struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    // Top-down rows of straight RGBA bytes.
    std::vector<std::uint8_t> rgba;
};

// Decodes the directory entry nearest to the default cursor size (32) from a
// whole file in memory. Colour depths 1, 4, 8 (palette), 24 and 32 bits are
// read; 32-bit pictures whose alpha is all zero take their transparency from
// the mask. False for anything malformed or truncated.
bool ParseCursorFile(const std::uint8_t* data, std::size_t size, CursorPicture& picture);
