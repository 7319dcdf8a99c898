#include "sound/system/sound_system.h"

#include <cstdio>

unsigned char SoundOutputOn = 0;

namespace {

struct MusicState {
    char name[64] = {};
    bool fading = false;
};
MusicState gMusic;

}  // namespace

bool InitSoundSystem() {
    // provisional: the full version starts the driver, the sound manager, the tables and the listener
    return true;
}

void UpdateSoundSystem() {
    // provisional: the full version runs the per-frame sound work
}

void ShutdownSound() {
    // provisional: the full version stops and frees sound
}

void PlayMusic(const char* name, float, bool) {
    // provisional: the full version starts the named music track
    std::snprintf(gMusic.name, sizeof gMusic.name, "%s", name);
    gMusic.fading = false;
}

void StopMusic() {
    // provisional: the full version stops the music
    gMusic = MusicState{};
}

const char* PlayingMusic() { return gMusic.name; }

bool MusicFading() { return gMusic.fading; }

void StopAllSounds() {
    // provisional: the full version ends every voice and the pending requests
}

void SetMasterVolume(float, float) {
    // provisional: the full version sets or fades the master volume
}

void FadeOutMusic(float) {
    // provisional: the full version fades the music volume to 0 over the seconds
    gMusic.fading = gMusic.name[0] != '\0';
}

void FreeAllSamples() {
    // provisional: the full version frees every loaded sample
}

void StopZoneSounds() {
    // provisional: the full version stops the zone's ambient and point sounds
}
