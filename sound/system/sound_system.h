#pragma once

#include "sound/driver/sound_driver.h"

#include <cstddef>
#include <cstdint>

class AmbientSoundManager;
class SoundManager;
class ZoneSoundConfig;

// The sound system's front door: plain functions that the rest of the
// client calls to start and stop sound, run it once per frame, and play,
// place and stop sounds. Behind it stand the driver, the sound manager, the
// ambient sound manager and the zone sound configuration, one of each, and
// the seven sound tables. Main thread only. Until the driver has started
// every play and stop does nothing (plays return 0 or -1).

// Life cycle.
int InitSoundSystem();
void UpdateSoundSystem();
void ShutdownSoundSystem();
void StopAllSounds();
// 1 while sound output is on.
extern unsigned char SoundOutputOn;

// Playing by server sound id: the driver voice, or -1.
int PlaySoundId(std::int32_t id, float volume, float unusedFloat, bool loop, int delayMs, int* outHandle);
int PlaySoundIdAt(std::int32_t id, float x, float y, float z, float volume, bool loop, int delayMs);

// Playing a column of a sound table's row: the sound manager's handle, or 0.
std::int32_t PlayWeaponSound(int row, int column, int delayMs);
std::int32_t PlayWeaponSoundAt(int row, int column, float x, float y, float z, int delayMs);
std::int32_t PlayCreatureSound(int row, int column, int delayMs);
std::int32_t PlayCreatureSoundAt(int row, int column, float x, float y, float z, int delayMs);
std::int32_t PlaySpellSoundAt(int row, int column, float x, float y, float z, int delayMs);
// Plays the sound of the set named so at a world position; 0 when the set
// has no such sound.
std::int32_t PlayNamedSoundAt(const char* name, float x, float y, float z);
std::int32_t PlayInterfaceSound(int row, int column, int delayMs);
std::int32_t PlayEventSound(int row, int column, int delayMs);
std::int32_t PlayDoorSoundAt(int row, int column, float x, float y, float z, int delayMs);
void PlayMusicRow(int row, int column, bool loop);

void PlayExclusiveSound(std::int32_t id, float volume, float unusedFloat);
void StopExclusiveSound();
// Plays a weapon-table sound bound to the object's current animation; the
// slot 1..24, or -1 when all are busy. The sound stops when the animation
// ends or changes.
int PlayAnimationSound(std::int32_t objectId, int row, int column, float x, float y, float z);
void StopAnimationSound(int slot);
void SetSoundPosition(int voice, float x, float y, float z);

// Stopping and music.
// A handle above 31 is the sound manager's; 1..31 is a driver voice.
void StopSound(std::int32_t handle);
void PlayMusicHandle(std::int32_t handle, float volume, bool loop);
void PlayMusicByName(const char* name, float volume, bool loop);
bool IsMusicPlaying(const char* name);
bool IsMusicFading();
void FadeOutMusic(float seconds);
void StopMusic();
// Chooses the world's background music set (music_sets.h); its tracks play
// whenever no other music plays while a world is loaded.
void PlayNormalMusicSet();
void PlayFrontierMusicSet();
// The master volume, faded over whole seconds, or at once with 0.
void SetMasterVolume(float volume, float fadeSeconds);
void FreeAllSamples();

// Zone sounds.
void ClearZoneSounds();
// Stops the zone's sounds when a world session ends: they and the world's
// music set stay silent while that world is still there (behind the error
// screen of a lost link), and the next world loads its zone's sounds anew.
void StopZoneSounds();
bool LoadZoneSounds(const char* path);
int GetSoundZoneId();
// The folder of the current sound zone ("zones/zone012/" and its kin).
void FormatZoneSoundDir(char* out, std::size_t size);
// True when a world node's name holds "clock" with more after it.
bool IsNearClockNode(const char* nodeName);

// Emitters and ambience.
void AddSoundEmitter(std::int32_t objectId, float x, float y, float z, std::uint16_t flags);
void MoveSoundEmitter(std::int32_t objectId, float x, float y, float z);
void SetEmitterFlags(std::int32_t objectId, std::uint16_t bits);
void ClearEmitterFlags(std::int32_t objectId, std::uint16_t bits);
void RemoveSoundEmitter(std::int32_t objectId);
// The emitter's flag bits; 0 when the object has none.
std::uint16_t GetEmitterFlags(std::int32_t objectId);
void KeepEmitterSoundAlive(std::uint16_t bits, std::int32_t objectId, float seconds);
// The object's emitter keeps its combat sounds for the seconds.
void KeepCombatSoundsAlive(std::int32_t objectId, float seconds);
void PlayMountSounds(bool on);
void EnableCrowdAmbience();
void DisableCrowdAmbience();

// Look-ups.
int SoundFileOfId(std::int32_t id);

// The objects behind the facade, for the callers that use them directly.
SoundDriver& TheSoundDriver();
SoundManager& TheSoundManager();
AmbientSoundManager& TheAmbientSoundManager();
ZoneSoundConfig& TheZoneSoundConfig();

// Builds the sound system anew around an output and a clock (tests and
// headless tools); call before InitSoundSystem.
void ConfigureSoundSystem(SoundDriver::DeviceOpener opener, SoundDriver::Clock clock);
