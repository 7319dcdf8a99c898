#pragma once

// The sound system as the client core drives it.

// Starts sound; false on failure.
bool InitSoundSystem();
// The per-frame sound work.
void UpdateSoundSystem();
// Stops and frees sound.
void ShutdownSound();
// Starts a music track by name.
void PlayMusic(const char* name, float volume, bool looping);
void StopMusic();
// Fades the music volume to 0 over the given seconds.
void FadeOutMusic(float seconds);
// The name of the music track playing ("" none) and whether it is fading out.
const char* PlayingMusic();
bool MusicFading();
// Ends the sample on every voice and clears the pending sound requests.
void StopAllSounds();
// Sets the master volume, faded over the seconds or at once with 0.
void SetMasterVolume(float volume, float fadeSeconds);
// Frees every loaded sample.
void FreeAllSamples();
// Stops the zone's sounds.
void StopZoneSounds();
// 1 while sound output is on.
extern unsigned char SoundOutputOn;
