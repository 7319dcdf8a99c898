#pragma once

class UIWindowBase;

// Mouse event kinds of the pre-game facade: 0 move, odd presses (1 right,
// 3 left), even releases above 0.
inline constexpr int kPregameMouseMove = 0;
inline constexpr int kPregameRightPress = 1;
inline constexpr int kPregameLeftPress = 3;

// Hands a facade mouse event (screen point) to a window; a right press is
// taken as a left one when rightAsLeft is set. Kinds above 10 are ignored.
void ForwardMouse(UIWindowBase& window, int x, int y, int kind, bool rightAsLeft);

// What the installed-content probe found, handed over by the client at
// start-up: an expansion's zone set is missing (the login screen then shows
// the title picture), and whether the tutorial is installed.
void SetPregameContentFlags(bool expansionMissing, bool tutorialInstalled);
bool PregameExpansionMissing();
bool PregameTutorialInstalled();
