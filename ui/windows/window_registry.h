#pragma once

// Hands the game's window classes to the interface manager (its window
// factory); the client calls it once at start-up.
void RegisterGameWindows();
