#pragma once

#include <cstddef>

// The in-game screen: overlays and the interface of a world session.

// Builds the in-game screen overlays and the interface after zone entry.
void CreatePlayScreenPolys(int zoneChange);
// Saves the per-character layout and destroys the interface.
void DestroyPlayScreen();
// "%s-%d": the character name and the last number of the service address, a
// last number of 5 written as 85. The result is cut to the output's size;
// path separators and drive colons in it become '_'.
void BuildLayoutName(const char* serviceAddress, char* out, std::size_t outSize, const char* characterName);
