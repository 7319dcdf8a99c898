#pragma once

#include "sound/ambient/sound_emitter_grid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AmbientSoundManager;
class SoundDriver;
class SoundManager;

// A listener of the emitters around the player: once a second it gathers
// the emitters within its radius, and every frame it updates its sound.
struct CrowdListener {
    using Gather = void (*)(AmbientSoundManager&, CrowdListener&, const std::vector<const SoundEmitter*>&);
    using Update = void (*)(AmbientSoundManager&, CrowdListener&, float x, float y, float z);

    struct Level {
        bool fadingOut = false;
        std::int32_t voice = -1;
    };

    std::int16_t id = 0;
    float radius = 1000.0f;
    std::int32_t currentVoice = -1;
    bool active = false;
    std::uint32_t lastGather = 0;
    Gather gather = nullptr;
    Update update = nullptr;
    Level levels[3];
    bool allFadingOut = false;
    float averageX = 0.0f, averageY = 0.0f, averageZ = 0.0f;
    std::int32_t count = 0;
    std::int32_t currentLevel = -1;
};

// The sounds of the situation around the player: the loops of the mount the
// player rides, and the battle ambience, a crowd loop whose level follows
// how many player figures nearby are fighting. It keeps one emitter per
// player figure, with the flag bits the object code sets while it fights.
class AmbientSoundManager {
public:
    using EnemyTest = bool (*)(int objectId);

    AmbientSoundManager(SoundDriver& driver, SoundManager& manager, EnemyTest isEnemy);

    bool Init();
    void Shutdown();
    void Frame(float x, float y, float z);

    bool AddSoundEmitter(std::int32_t objectId, float x, float y, float z, std::uint16_t flags);
    bool MoveSoundEmitter(std::int32_t objectId, float x, float y, float z);
    void SetEmitterFlags(std::int32_t objectId, std::uint16_t bits);
    void ClearEmitterFlags(std::int32_t objectId, std::uint16_t bits);
    void RemoveSoundEmitter(std::int32_t objectId);
    // The emitter's flag bits; 0 when the object has none.
    std::uint16_t EmitterFlags(std::int32_t objectId);
    void KeepEmitterSoundAlive(std::uint16_t bits, std::int32_t objectId, float seconds);

    // False when a listener with the same id is registered.
    bool RegisterListener(std::unique_ptr<CrowdListener> listener);
    CrowdListener* Listener(std::int16_t id);
    void SetListenerActive(std::int16_t id, bool active);

    // Starts the loops of the mount's objects.csv row, or fades them out.
    void PlayMountSounds(bool on, std::int32_t mountRow);
    const std::vector<int>& MountVoices() const { return mountVoices_; }

    SoundDriver& Driver() { return driver_; }
    SoundManager& Manager() { return manager_; }
    bool IsEnemy(int objectId) const { return isEnemy_(objectId); }
    SoundEmitterGrid& Grid() { return grid_; }

private:
    struct KeepAliveTimer {
        std::uint32_t start = 0;
        std::int32_t durationMs = 0;
        std::int32_t objectId = 0;
        std::uint16_t bits = 0;
    };

    void FadeOutMountVoices();

    SoundDriver& driver_;
    SoundManager& manager_;
    EnemyTest isEnemy_;
    SoundEmitterGrid grid_;
    std::vector<std::unique_ptr<CrowdListener>> listeners_;
    std::vector<KeepAliveTimer> keepAlives_;
    std::vector<int> fadingOut_;
    std::map<std::int32_t, std::vector<std::int32_t>> mountSoundSets_;
    std::vector<int> mountVoices_;
    std::vector<const SoundEmitter*> query_;
};

// The battle ambience's listener callbacks.
void GatherCrowd(AmbientSoundManager& ambient, CrowdListener& listener, const std::vector<const SoundEmitter*>& found);
void UpdateCrowdAmbience(AmbientSoundManager& ambient, CrowdListener& listener, float x, float y, float z);
