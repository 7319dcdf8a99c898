#pragma once

#include <cstdint>
#include <cstdio>

// Compresses rows of 8-bit red, green, blue pixels as a baseline JPEG of the
// given quality into an open file. Errors of the JPEG library end the write
// and return false; the library never ends the process.
bool WriteRgbJpeg(std::FILE* file, const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                  int quality);
