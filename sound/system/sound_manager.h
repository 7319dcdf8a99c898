#pragma once

// Sounds and music tracks by handle.

class SoundManager {
public:
    // The handle of a named sound or track; 0 when nothing has that name.
    static int FindByName(const char* name);
};

// Plays a sound or track handle.
void PlayTrack(int handle, float volume, bool looping);
