/*
 * Keeps one SoundSystem, built on first use, and forwards plain function calls to its driver,
 * manager, ambience, zone configuration and tables. A table play turns a row and column into a
 * handle for the manager, while plays by server id go to the manager directly. UpdateSoundSystem
 * is the frame: it moves the ambience, ends animation sounds, runs the manager, then the zone's
 * sounds and the music set, and the driver last. Plays take effect once InitSoundSystem has
 * started the driver. ConfigureSoundSystem replaces the whole object, so references obtained
 * earlier from TheSoundDriver and its siblings must not be kept across it.
 */
#include "sound/system/sound_system.h"

#include "sound/ambient/ambient_sound_manager.h"
#include "sound/ambient/sound_emitter_grid.h"
#include "sound/manager/sound_manager.h"
#include "sound/sets/sound_set_notation.h"
#include "sound/system/music_sets.h"
#include "sound/system/sound_tables.h"
#include "sound/system/sound_world_hooks.h"
#include "sound/system/zone_sound_tracker.h"
#include "sound/zone/zone_sound_config.h"
#include "util/folders/data_folders.h"
#include "util/time/trace_marks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// Set to 1 when InitSoundSystem has run through and to 0 by ShutdownSoundSystem; the checks in
// this file ask the driver's Started() instead.
unsigned char SoundOutputOn = 0;

namespace {

constexpr int kSoundFolder = 11;
constexpr int kSoundSetRow = 1;
// Slot 0 is never bound, so 24 sounds can be bound at once.
constexpr int kAnimationSlots = 25;
constexpr std::int16_t kCrowdListenerId = 1;
constexpr float kCrowdRadius = 2000.0f;
constexpr int kTraceSoundStart = 61;
constexpr int kTraceSoundEnd = 62;

// Indexes both kTableShapes and SoundSystem::tables, so a new table needs its shape at the same
// position, and kTableCount has to stay last.
enum TableIndex { kCreatures, kWeapons, kSpells, kEvents, kInterface, kDoors, kMusic, kTableCount };

struct TableShape {
    int rows;
    int columns;
    bool keepName;
    SoundSetColumn file;
};

// Music is the one table whose lines carry no name field. Its 50 rows cover both music sets, 1 to
// 25 and 26 to 50; a set row beyond the table would give handle 0 and be skipped.
constexpr TableShape kTableShapes[kTableCount] = {
    {250, 25, true, kSetCreatures}, {50, 23, true, kSetWeapons}, {100, 8, true, kSetSpells},
    {20, 7, true, kSetEvents},      {20, 3, true, kSetInterface}, {30, 2, true, kSetDoors},
    {50, 1, false, kSetMusic},
};

// Ties a playing sound to the animation its object had when the sound began. Handle 0 marks the
// slot free.
struct AnimationSoundSlot {
    std::int32_t objectId = 0;
    std::int32_t animation = 0;
    std::int32_t handle = 0;
};

// The four objects of the sound system and the facade's own state.
struct SoundSystem {
    // The enemy test looks up SoundWorld() at each call, so hooks installed after construction
    // still take effect. The last argument for a table lets the creature table alone hold numeric
    // handles in place of names.
    SoundSystem(SoundDriver::DeviceOpener opener, SoundDriver::Clock clock)
        : driver(std::move(opener), clock),
          manager(driver),
          ambient(driver, manager, [](int objectId) { return SoundWorld().isEnemy(objectId); }),
          zone(driver, manager) {
        for (int t = 0; t < kTableCount; ++t)
            tables.emplace_back(kTableShapes[t].rows, kTableShapes[t].columns, kTableShapes[t].keepName, t == kCreatures);
    }

    // Declaration order matters: the manager is built from the driver, and the ambience and zone
    // configuration from both. Destruction runs the other way round.
    SoundDriver driver;
    SoundManager manager;
    AmbientSoundManager ambient;
    ZoneSoundConfig zone;
    std::vector<SoundTable> tables;
    AnimationSoundSlot animationSlots[kAnimationSlots];
    MusicSetPlayer musicSets;
    // The driver voice of the looping exclusive sound, 0 when there is none.
    int exclusive = 0;
    ZoneSoundTracker zoneTracker;
};

// Returns the pointer itself by reference so that ConfigureSoundSystem can swap the object behind
// it.
std::unique_ptr<SoundSystem>& System() {
    static std::unique_ptr<SoundSystem> system = std::make_unique<SoundSystem>(OpenAudioDevice, nullptr);
    return system;
}

SoundSystem& S() {
    return *System();
}

bool Running() {
    return S().driver.Started();
}

// Shared path of the table plays. A row or column outside the table becomes handle 0 in the
// request; the value returned is the manager's handle, not the one read from the table.
std::int32_t PlayTableSound(TableIndex table, int row, int column, bool positional, float x, float y, float z,
                            int delayMs) {
    SoundSystem& s = S();
    if (!s.driver.Started())
        return 0;
    SoundPlayRequest request;
    request.handle = s.tables[table].Handle(row, column);
    request.delayMs = delayMs;
    request.positional = positional;
    request.x = x;
    request.y = y;
    request.z = z;
    const std::int32_t handle = s.manager.Play(request);
    // Interface and event sounds get no zone reverb. The levels are set after Play because they
    // need the handle it returns.
    const bool reverbTable = table == kWeapons || table == kCreatures || table == kSpells || table == kDoors;
    if (handle != 0 && reverbTable && s.zone.Reverb().on)
        s.manager.SetReverbLevels(handle, s.zone.Reverb().wet, s.zone.Reverb().dry);
    return handle;
}

// Starts the chosen music set's next track when no music plays.
void PlayMusicSetTrack(SoundSystem& s) {
    // The stream test has to come before NextTrack, which moves the set's place each time it is
    // asked: calling it while music plays would skip tracks.
    if (!s.driver.Started() || s.driver.IsStreamPlaying())
        return;
    // Played without looping, so that the stream ends and a later frame can start the following
    // track.
    if (const std::int32_t handle = s.musicSets.NextTrack(s.tables[kMusic]); handle != 0)
        s.manager.PlayMp3(handle, 1.0f, false);
}

void ChooseMusicSet(MusicSet set) {
    SoundSystem& s = S();
    // The choice is stored even while the driver is stopped, and a later frame starts it. A track
    // already playing is not cut off; the new set begins when the stream ends.
    s.musicSets.Choose(set);
    PlayMusicSetTrack(s);
}

RegionSurroundings Surroundings(const SoundListenerPlace& player) {
    const SoundWorldHooks& world = SoundWorld();
    RegionSurroundings around;
    around.zoneUnderPlayer = world.zoneAtPoint(player.x, player.y);
    around.playerZ = player.z;
    // The hook takes z with its sign reversed, unlike playerZ above.
    around.nearClockNode = IsNearClockNode(world.nameAtPoint(player.x, player.y, -player.z));
    around.weatherIntensity = world.precipitationPercent();
    around.weatherLevel = world.temperature();
    around.underWater = player.underWater;
    return around;
}

}  // namespace

// --- the objects ---------------------------------------------------------

SoundDriver& TheSoundDriver() {
    return S().driver;
}

SoundManager& TheSoundManager() {
    return S().manager;
}

AmbientSoundManager& TheAmbientSoundManager() {
    return S().ambient;
}

ZoneSoundConfig& TheZoneSoundConfig() {
    return S().zone;
}

// The old system is shut down before its replacement is built. Tables, emitters and the chosen
// music set belong to the old object and go with it.
void ConfigureSoundSystem(SoundDriver::DeviceOpener opener, SoundDriver::Clock clock) {
    ShutdownSoundSystem();
    System() = std::make_unique<SoundSystem>(std::move(opener), clock);
}

// --- life cycle ----------------------------------------------------------

int InitSoundSystem() {
    SoundSystem& s = S();
    if (!s.driver.StartSoundDriver())
        return 0;
    const char* folder = GetFolderName(kSoundFolder);
    // Has to come before the tables, whose sound names are looked up in the manager as they load.
    s.manager.Init(folder, kSoundSetRow);
    for (int t = 0; t < kTableCount; ++t) {
        char path[512];
        std::snprintf(path, sizeof(path), "%s\\%s", folder,
                      SoundSetFileName(kSoundSetRow, kTableShapes[t].file).c_str());
        // Clearing first drops rows from an earlier start that the file no longer has. A file that
        // does not open leaves the table empty, and start-up goes on.
        s.tables[static_cast<std::size_t>(t)].Clear();
        s.tables[static_cast<std::size_t>(t)].LoadFile(path, s.manager);
    }
    if (!s.ambient.Init())
        return 0;
    // Ownership passes to the ambient manager; from then on EnableCrowdAmbience and
    // DisableCrowdAmbience reach the listener by its id.
    auto listener = std::make_unique<CrowdListener>();
    listener->id = kCrowdListenerId;
    listener->radius = kCrowdRadius;
    listener->gather = GatherCrowd;
    listener->update = UpdateCrowdAmbience;
    s.ambient.RegisterListener(std::move(listener));
    s.zone.SetReverb(ZoneReverb{});
    for (AnimationSoundSlot& slot : s.animationSlots)
        slot = AnimationSoundSlot{};
    // A fresh tracker counts no zone as loaded and holds no stop, so the first frame in a world
    // loads the zone's sounds.
    s.zoneTracker = ZoneSoundTracker{};
    SoundOutputOn = 1;
    return 1;
}

void UpdateSoundSystem() {
    PushTraceMark(kTraceSoundStart);
    SoundSystem& s = S();
    const SoundWorldHooks& world = SoundWorld();
    SoundListenerPlace player;
    const bool playerPresent = world.playerPlace(player);
    if (playerPresent)
        s.ambient.Frame(player.x, player.y, player.z);
    for (int slot = 1; slot < kAnimationSlots; ++slot) {
        AnimationSoundSlot& bound = s.animationSlots[slot];
        if (bound.handle == 0)
            continue;
        // A sound bound while its object played animation 12 stops when that animation ends, or as
        // soon as the object plays 30. The object is told to forget it before the slot is cleared,
        // since clearing also wipes objectId.
        if (world.objectAnimationDone(bound.objectId) || world.objectAnimation(bound.objectId) != bound.animation) {
            StopSound(bound.handle);
            world.forgetAnimationSound(bound.objectId);
            bound = AnimationSoundSlot{};
        }
    }
    s.manager.Frame();
    if (s.driver.Started()) {
        const bool worldPresent = world.worldLoaded() && playerPresent;
        if (worldPresent)
            s.driver.SetListener(player.heading, player.x, player.y, player.z);
        // The zone compared is the one after proxies: if zones 5 and 6 both have proxy 9, walking
        // between them loads nothing.
        const ZoneSoundTracker::Step step = s.zoneTracker.Frame(worldPresent, worldPresent ? GetSoundZoneId() : -1);
        // The tracker already counts the zone as loaded, so a file that fails to load is not tried
        // again every frame.
        if (step == ZoneSoundTracker::Step::kLoad) {
            char path[256];
            FormatZoneSoundDir(path, sizeof(path));
            // The count leaves room for the terminator, since strncat adds it beyond the
            // characters copied.
            std::strncat(path, "sounds.dat", sizeof(path) - std::strlen(path) - 1);
            LoadZoneSounds(path);
        }
        // A load step also runs the zone in the same frame. Both steps imply a present player, so
        // the place read above is filled in.
        if (step != ZoneSoundTracker::Step::kSilent) {
            s.zone.Frame(world.timeOfDay(), world.worldToZoneX(player.x, player.y),
                         world.worldToZoneY(player.x, player.y), Surroundings(player));
            PlayMusicSetTrack(s);
        }
        s.driver.SoundDriverFrame();
    }
    PushTraceMark(kTraceSoundEnd);
}

void ShutdownSoundSystem() {
    SoundSystem& s = S();
    s.manager.Shutdown();
    s.driver.StopSoundDriver();
    s.ambient.Shutdown();
    SoundOutputOn = 0;
}

// Stopping the voices alone is not enough: a remembered voice number or handle could later stop an
// unrelated sound that has come to use it, so the exclusive voice and the animation slots are
// forgotten too.
void StopAllSounds() {
    SoundSystem& s = S();
    if (!s.driver.Started())
        return;
    s.driver.StopAllVoices();
    s.exclusive = 0;
    for (AnimationSoundSlot& slot : s.animationSlots)
        slot = AnimationSoundSlot{};
    s.manager.ResetPlayers();
}

// --- playing -------------------------------------------------------------

int PlaySoundId(std::int32_t id, float volume, float, bool loop, int delayMs, int* outHandle) {
    if (!Running())
        return -1;
    return S().manager.PlayById(id, kCategoryEffects, volume, loop, delayMs, outHandle);
}

int PlaySoundIdAt(std::int32_t id, float x, float y, float z, float volume, bool loop, int delayMs) {
    if (!Running())
        return -1;
    return S().manager.PlayByIdAt(id, x, y, z, volume, loop, delayMs);
}

// The forms without a position pass zeros only to fill the parameters; the positional flag tells
// the manager which kind it is.
std::int32_t PlayWeaponSound(int row, int column, int delayMs) {
    return PlayTableSound(kWeapons, row, column, false, 0.0f, 0.0f, 0.0f, delayMs);
}

std::int32_t PlayWeaponSoundAt(int row, int column, float x, float y, float z, int delayMs) {
    return PlayTableSound(kWeapons, row, column, true, x, y, z, delayMs);
}

std::int32_t PlayCreatureSound(int row, int column, int delayMs) {
    return PlayTableSound(kCreatures, row, column, false, 0.0f, 0.0f, 0.0f, delayMs);
}

std::int32_t PlayCreatureSoundAt(int row, int column, float x, float y, float z, int delayMs) {
    return PlayTableSound(kCreatures, row, column, true, x, y, z, delayMs);
}

std::int32_t PlaySpellSoundAt(int row, int column, float x, float y, float z, int delayMs) {
    return PlayTableSound(kSpells, row, column, true, x, y, z, delayMs);
}

std::int32_t PlayInterfaceSound(int row, int column, int delayMs) {
    return PlayTableSound(kInterface, row, column, false, 0.0f, 0.0f, 0.0f, delayMs);
}

std::int32_t PlayEventSound(int row, int column, int delayMs) {
    return PlayTableSound(kEvents, row, column, false, 0.0f, 0.0f, 0.0f, delayMs);
}

std::int32_t PlayDoorSoundAt(int row, int column, float x, float y, float z, int delayMs) {
    return PlayTableSound(kDoors, row, column, true, x, y, z, delayMs);
}

// Gives way to music already playing, which PlayMusicHandle itself does not check.
void PlayMusicRow(int row, int column, bool loop) {
    SoundSystem& s = S();
    if (!s.driver.Started() || s.driver.IsStreamPlaying())
        return;
    PlayMusicHandle(s.tables[kMusic].Handle(row, column), 1.0f, loop);
}

// Loops until stopped or replaced, one at a time; the earlier one is stopped before the new one
// starts.
void PlayExclusiveSound(std::int32_t id, float volume, float) {
    SoundSystem& s = S();
    if (!s.driver.Started())
        return;
    StopExclusiveSound();
    const int voice = PlaySoundId(id, volume, 0.0f, true, 0, nullptr);
    // A failed play returns -1, kept as 0 so that StopExclusiveSound does not pass it to the
    // driver.
    s.exclusive = voice > 0 ? voice : 0;
}

void StopExclusiveSound() {
    SoundSystem& s = S();
    if (s.exclusive != 0)
        s.driver.StopVoice(s.exclusive);
    s.exclusive = 0;
}

// Takes the lowest free slot and notes the object's animation at this moment, which
// UpdateSoundSystem compares each frame. If the table play returns 0, the slot still counts as
// free although its number is returned.
int PlayAnimationSound(std::int32_t objectId, int row, int column, float x, float y, float z) {
    SoundSystem& s = S();
    if (!s.driver.Started())
        return -1;
    for (int slot = 1; slot < kAnimationSlots; ++slot) {
        AnimationSoundSlot& bound = s.animationSlots[slot];
        if (bound.handle != 0)
            continue;
        bound.objectId = objectId;
        bound.animation = SoundWorld().objectAnimation(objectId);
        bound.handle = PlayWeaponSoundAt(row, column, x, y, z, 0);
        return slot;
    }
    return -1;
}

// A free slot does no harm here, as StopSound ignores handle 0. The world's forget hook is not
// called on this path, only when the frame ends the sound.
void StopAnimationSound(int slot) {
    SoundSystem& s = S();
    if (slot < 1 || slot >= kAnimationSlots)
        return;
    StopSound(s.animationSlots[slot].handle);
    s.animationSlots[slot] = AnimationSoundSlot{};
}

void SetSoundPosition(int voice, float x, float y, float z) {
    S().driver.SetSoundPosition(voice, x, y, z);
}

// --- stopping and music --------------------------------------------------

void StopSound(std::int32_t handle) {
    SoundSystem& s = S();
    if (!s.driver.Started() || handle == 0)
        return;
    // Handle 31 is stopped as a driver voice; 32 and any negative handle go to the manager.
    if (handle > kDriverVoices - 1 || handle < 0)
        s.manager.Stop(handle);
    else
        s.driver.StopVoice(handle);
}

void PlayMusicHandle(std::int32_t handle, float volume, bool loop) {
    if (Running())
        S().manager.PlayMp3(handle, volume, loop);
}

void PlayMusicByName(const char* name, float volume, bool loop) {
    if (Running())
        PlayMusicHandle(S().manager.FindByName(name), volume, loop);
}

bool IsMusicPlaying(const char* name) {
    return Running() && S().manager.IsMp3Current(S().manager.FindByName(name));
}

bool IsMusicFading() {
    return Running() && S().driver.IsStreamFading();
}

void FadeOutMusic(float seconds) {
    // Fractions are dropped, so 2.9 fades over 2 seconds and 0.5 gives 0; negative times also
    // count as 0.
    if (Running())
        S().driver.FadeStreamVolume(0.0f, seconds < 0.0f ? 0 : static_cast<std::int32_t>(seconds));
}

// Silences only the current stream: with a music set chosen in a running world, the next frame
// starts the set's next track.
void StopMusic() {
    if (Running())
        S().driver.CloseStream();
}

void PlayNormalMusicSet() {
    ChooseMusicSet(MusicSet::kNormal);
}

void PlayFrontierMusicSet() {
    ChooseMusicSet(MusicSet::kFrontier);
}

void SetMasterVolume(float volume, float fadeSeconds) {
    if (Running())
        S().driver.FadeMasterVolume(volume, fadeSeconds < 0.0f ? 0 : static_cast<std::int32_t>(fadeSeconds));
}

void FreeAllSamples() {
    if (Running())
        S().driver.FreeAllSamples();
}

// --- zone sounds ---------------------------------------------------------

void ClearZoneSounds() {
    S().zone.Reset();
    // Without this the tracker would still take the zone as loaded and run the configuration just
    // reset.
    S().zoneTracker.Reload();
}

void StopZoneSounds() {
    S().zone.Reset();
    // Stop rather than Reload, since a reload would bring the zone's sounds back on the next frame
    // of the world being left.
    S().zoneTracker.Stop();
}

// Does not inform the tracker, so sounds loaded directly stay until the tracker next asks for a
// load.
bool LoadZoneSounds(const char* path) {
    S().zone.Reset();
    return S().zone.Load(path);
}

// Zone 12 with proxy 40 gives 40, and with proxy 0 gives 12; without a world or player the result
// is -1.
int GetSoundZoneId() {
    SoundListenerPlace player;
    if (!SoundWorld().worldLoaded() || !SoundWorld().playerPlace(player))
        return -1;
    const int zone = SoundWorld().zoneAtPoint(player.x, player.y);
    const int proxy = SoundWorld().proxyZone(zone);
    return proxy != 0 ? proxy : zone;
}

void FormatZoneSoundDir(char* out, std::size_t size) {
    // Each format takes exactly one int and ends in a slash, because UpdateSoundSystem appends the
    // file name directly. Zone 7 becomes "zone007".
    const char* format = "zones/zone%03d/";
    switch (SoundWorld().currentZoneFolder()) {
        case ZoneSoundFolder::kHousing: format = "zirodova/zones/zone%03d/"; break;
        case ZoneSoundFolder::kMarchfall: format = "marchfall/zones/zone%03d/"; break;
        case ZoneSoundFolder::kTutorial: format = "tutorial/zones/zone%03d/"; break;
        case ZoneSoundFolder::kZones: break;
    }
    std::snprintf(out, size, format, GetSoundZoneId());
}

bool IsNearClockNode(const char* nodeName) {
    if (nodeName == nullptr)
        return false;
    std::string lower(nodeName);
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t at = lower.find("clock");
    // "ClockTower" passes, as 0 + 5 is below 10; "OldClock" does not, as 3 + 5 equals its length
    // of 8.
    return at != std::string::npos && at + 5 < lower.size();
}

// --- emitters and ambience -----------------------------------------------
// The emitters follow the object table whether or not sound runs, so that
// the ambience finds them when it starts.

void AddSoundEmitter(std::int32_t objectId, float x, float y, float z, std::uint16_t flags) {
    S().ambient.AddSoundEmitter(objectId, x, y, z, flags);
}

void MoveSoundEmitter(std::int32_t objectId, float x, float y, float z) {
    S().ambient.MoveSoundEmitter(objectId, x, y, z);
}

void SetEmitterFlags(std::int32_t objectId, std::uint16_t bits) {
    S().ambient.SetEmitterFlags(objectId, bits);
}

void ClearEmitterFlags(std::int32_t objectId, std::uint16_t bits) {
    S().ambient.ClearEmitterFlags(objectId, bits);
}

void RemoveSoundEmitter(std::int32_t objectId) {
    S().ambient.RemoveSoundEmitter(objectId);
}

std::uint16_t GetEmitterFlags(std::int32_t objectId) {
    return S().ambient.EmitterFlags(objectId);
}

void KeepEmitterSoundAlive(std::uint16_t bits, std::int32_t objectId, float seconds) {
    S().ambient.KeepEmitterSoundAlive(bits, objectId, seconds);
}

void KeepCombatSoundsAlive(std::int32_t objectId, float seconds) {
    KeepEmitterSoundAlive(kEmitterInCombat, objectId, seconds);
}

// Unlike the table plays, this applies no zone reverb, and an unknown name ends before anything is
// requested.
std::int32_t PlayNamedSoundAt(const char* name, float x, float y, float z) {
    if (!Running())
        return 0;
    SoundPlayRequest request;
    request.handle = S().manager.FindByName(name);
    if (request.handle == 0)
        return 0;
    request.positional = true;
    request.x = x;
    request.y = y;
    request.z = z;
    return S().manager.Play(request);
}

void PlayMountSounds(bool on) {
    if (!Running())
        return;
    // Without a mount the loops playing now still fade out.
    S().ambient.PlayMountSounds(on, on ? SoundWorld().playerMountRow() : 0);
}

void EnableCrowdAmbience() {
    // Has to be the id under which InitSoundSystem registers the crowd listener.
    S().ambient.SetListenerActive(kCrowdListenerId, true);
}

void DisableCrowdAmbience() {
    S().ambient.SetListenerActive(kCrowdListenerId, false);
}

int SoundFileOfId(std::int32_t id) {
    return Running() ? S().manager.SoundFileOfId(id) : -1;
}
