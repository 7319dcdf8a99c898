#pragma once

// The sky as the rest of the game drives it.

// Hides (1) or shows (0) sun and moon.
void SkyHideCelestials(int hide);
