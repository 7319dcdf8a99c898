/*
 * Drives the looping sounds around the player from a grid of flagged emitters. Object code adds,
 * moves and flags emitters; Frame then expires timed flags, lets each active listener gather
 * nearby emitters and update its sound, and stops voices that have finished fading. Mount loops
 * run beside this: PlayMountSounds starts them, and Frame only cleans up after their fade. Init
 * must run before mount sounds are asked for, since it fills their table.
 */
#include "sound/ambient/ambient_sound_manager.h"

#include "sound/driver/sound_driver.h"
#include "sound/manager/sound_manager.h"

#include <algorithm>

namespace {

// Listeners gather at most once in this many milliseconds.
constexpr std::int32_t kGatherIntervalMs = 999;
// Mount loops start almost silent and are faded up to kMountVolume, so they don't cut in abruptly.
constexpr float kMountStartVolume = 0.0078f;
constexpr float kMountVolume = 0.25f;
constexpr float kMountFadeSeconds = 3.0f;

}  // namespace

AmbientSoundManager::AmbientSoundManager(SoundDriver& driver, SoundManager& manager, EnemyTest isEnemy)
    : driver_(driver), manager_(manager), isEnemy_(isEnemy) {}

bool AmbientSoundManager::Init() {
    grid_.Clear();
    // Maps a mount row to the sound ids that play together: row 1613 starts two loops, the others
    // one. A row not listed here is silent.
    mountSoundSets_ = {
        {1613, {1535, 1527}}, {1616, {1534}}, {2646, {1534}}, {2648, {1534}}, {1595, {1535}},
        {1612, {1535}},       {1614, {1535}}, {1615, {1535}}, {1657, {1535}}, {2647, {1535}},
    };
    return true;
}

// Listeners are dropped too, and Init does not bring them back, so they must be registered again
// after a restart.
void AmbientSoundManager::Shutdown() {
    grid_.Clear();
    listeners_.clear();
    keepAlives_.clear();
    fadingOut_.clear();
    mountVoices_.clear();
    mountSoundSets_.clear();
}

bool AmbientSoundManager::AddSoundEmitter(std::int32_t objectId, float x, float y, float z, std::uint16_t flags) {
    return grid_.Add(objectId, x, y, z, flags);
}

bool AmbientSoundManager::MoveSoundEmitter(std::int32_t objectId, float x, float y, float z) {
    return grid_.Move(objectId, x, y, z);
}

void AmbientSoundManager::SetEmitterFlags(std::int32_t objectId, std::uint16_t bits) {
    if (SoundEmitter* emitter = grid_.Find(objectId))
        emitter->flags = static_cast<std::uint16_t>(emitter->flags | bits);
}

void AmbientSoundManager::ClearEmitterFlags(std::int32_t objectId, std::uint16_t bits) {
    if (SoundEmitter* emitter = grid_.Find(objectId))
        emitter->flags = static_cast<std::uint16_t>(emitter->flags & ~bits);
}

void AmbientSoundManager::RemoveSoundEmitter(std::int32_t objectId) {
    grid_.Remove(objectId);
}

std::uint16_t AmbientSoundManager::EmitterFlags(std::int32_t objectId) {
    const SoundEmitter* emitter = grid_.Find(objectId);
    return emitter != nullptr ? emitter->flags : 0;
}

// Sets the bits now and lets Frame clear them when the time is up; 2.5 seconds becomes 2500 ms,
// and a negative time counts as 0 and ends at the next Frame. A repeat for the same object and
// bits restarts the running timer, as a second entry would leave the first to clear the bits too
// early.
void AmbientSoundManager::KeepEmitterSoundAlive(std::uint16_t bits, std::int32_t objectId, float seconds) {
    const auto durationMs = static_cast<std::int32_t>(std::max(0.0f, seconds) * 1000.0f);
    for (KeepAliveTimer& timer : keepAlives_) {
        if (timer.objectId == objectId && timer.bits == bits) {
            timer.start = driver_.Now();
            timer.durationMs = durationMs;
            return;
        }
    }
    SetEmitterFlags(objectId, bits);
    keepAlives_.push_back(KeepAliveTimer{driver_.Now(), durationMs, objectId, bits});
}

bool AmbientSoundManager::RegisterListener(std::unique_ptr<CrowdListener> listener) {
    // The id must be unique because Listener returns the first match. A refused listener is
    // destroyed on return, as ownership has already passed in.
    if (listener == nullptr || Listener(listener->id) != nullptr)
        return false;
    listeners_.push_back(std::move(listener));
    return true;
}

CrowdListener* AmbientSoundManager::Listener(std::int16_t id) {
    for (auto& listener : listeners_) {
        if (listener->id == id)
            return listener.get();
    }
    return nullptr;
}

void AmbientSoundManager::SetListenerActive(std::int16_t id, bool active) {
    if (CrowdListener* listener = Listener(id))
        listener->active = active;
}

void AmbientSoundManager::Frame(float x, float y, float z) {
    const std::uint32_t now = driver_.Now();
    // Expired flags are cleared before the listeners run, so a gather in this frame no longer sees
    // them.
    keepAlives_.erase(std::remove_if(keepAlives_.begin(), keepAlives_.end(),
                                     [&](const KeepAliveTimer& timer) {
                                         // The unsigned difference stays right when the clock
                                         // wraps.
                                         if (static_cast<std::int32_t>(now - timer.start) < timer.durationMs)
                                             return false;
                                         ClearEmitterFlags(timer.objectId, timer.bits);
                                         return true;
                                     }),
                      keepAlives_.end());

    const bool ambientOn = driver_.CategoryEnabled(kCategoryAmbient);
    // Remembers which radius query_ was filled for in this frame, so neighbouring listeners with
    // equal radii share one grid search. The start value of -1 matches no real radius and forces
    // the first search.
    float queriedRadius = -1.0f;
    for (auto& listener : listeners_) {
        if (listener->active && ambientOn) {
            // At 999 ms the listener still waits; at 1000 it gathers again.
            if (static_cast<std::int32_t>(now - listener->lastGather) > kGatherIntervalMs) {
                if (queriedRadius != listener->radius) {
                    grid_.Query(x, y, z, listener->radius, query_);
                    queriedRadius = listener->radius;
                }
                listener->gather(*this, *listener, query_);
                listener->lastGather = now;
            }
            listener->update(*this, *listener, x, y, z);
        } else if (listener->currentVoice != -1) {
            // A listener switched off, or silenced with the ambient category, still has a voice to
            // wind down. It is given an empty crowd in each frame, without the gather interval,
            // until its currentVoice is -1.
            listener->gather(*this, *listener, {});
            listener->update(*this, *listener, x, y, z);
        }
    }

    // Stops each voice once the driver reports its fade over; until then it stays listed.
    fadingOut_.erase(std::remove_if(fadingOut_.begin(), fadingOut_.end(),
                                    [&](int voice) {
                                        if (driver_.IsVoiceFading(voice))
                                            return false;
                                        driver_.StopVoice(voice);
                                        return true;
                                    }),
                     fadingOut_.end());
}

// Moves the loops to fadingOut_ rather than stopping them, which frees mountVoices_ for the next
// mount while the old sounds die away.
void AmbientSoundManager::FadeOutMountVoices() {
    for (int voice : mountVoices_) {
        driver_.FadeVoiceVolume(voice, 0.0f, kMountFadeSeconds);
        fadingOut_.push_back(voice);
    }
    mountVoices_.clear();
}

void AmbientSoundManager::PlayMountSounds(bool on, std::int32_t mountRow) {
    // This comes before the checks, so the old loops also fade when the category is off or the new
    // row has no sounds. Calling again for the same mount fades its loops and starts new ones.
    FadeOutMountVoices();
    if (!on || !driver_.CategoryEnabled(kCategoryAmbient))
        return;
    auto set = mountSoundSets_.find(mountRow);
    if (set == mountSoundSets_.end())
        return;
    for (std::int32_t id : set->second) {
        const int sample = manager_.SoundFileOfId(id);
        // A sound without a usable sample is skipped and the rest of the set still plays.
        if (sample <= 0)
            continue;
        const int voice = driver_.PlayVoice(kCategoryAmbient, sample, kMountStartVolume, 0.5f, 0, true);
        if (voice <= 0)
            continue;
        driver_.FadeVoiceVolume(voice, kMountVolume, kMountFadeSeconds);
        // Only loops that really started are kept, so the later fade never touches a failed voice
        // number.
        mountVoices_.push_back(voice);
    }
}
