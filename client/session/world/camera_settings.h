#pragma once

// The camera, pointer, name-plate and torch settings that a world session
// takes from user.dat [main] at entry and gives back at its end.

struct SessionViewSettings {
    // "pointermode" as read; written back only when it was 0 or 1.
    int pointerMode = 1;
    // "torchmode": the torch is lit in the first frame when set.
    int torchMode = 0;
};

// Reads the settings of userFile and applies the camera, the cursor and the
// name-plate option.
SessionViewSettings ReadSessionViewSettings(const char* userFile);
// Writes the camera values, the cursor state and the torch word back.
void SaveSessionViewSettings(const char* userFile, const SessionViewSettings& settings);
