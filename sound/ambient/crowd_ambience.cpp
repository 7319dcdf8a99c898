// The battle ambience: a crowd loop in three levels that follows how many
// player figures near the player are fighting.

#include "sound/ambient/ambient_sound_manager.h"

#include "sound/driver/sound_driver.h"
#include "sound/manager/sound_manager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCrowdMinimum = 5;
constexpr std::int32_t kLevelSounds[3] = {1567, 1568, 1569};
constexpr float kFadeOutSeconds = 4.0f;
constexpr float kRadiusSquared = 2000.0f * 2000.0f;
// Not 0, because SoundDriver refuses to start an unpositioned voice at volume 0 and stops one that
// reaches it.
constexpr float kStartVolume = 0.0078f;
constexpr float kQuietLevel = 0.25f;

// The caller has already ruled out counts below 5, so 5 to 9 gives level 0, 10 to 34 gives level
// 1, and 35 or more gives level 2.
int LevelOfCount(int count) {
    return count < 10 ? 0 : count < 35 ? 1 : 2;
}

void ResetLevels(CrowdListener& listener) {
    for (CrowdListener::Level& level : listener.levels)
        level = CrowdListener::Level{};
}

}  // namespace

// An enemy counts as seen even when it is not fighting. Without one among the emitters found, the
// count becomes 0, which makes UpdateCrowdAmbience fade the loop out. With no fighters the old
// average stays, but it is not read while the count is 0.
void GatherCrowd(AmbientSoundManager& ambient, CrowdListener& listener, const std::vector<const SoundEmitter*>& found) {
    int count = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool enemySeen = false;
    for (const SoundEmitter* emitter : found) {
        if ((emitter->flags & (kEmitterFighting | kEmitterInCombat)) != 0) {
            ++count;
            x += emitter->x;
            y += emitter->y;
            z += emitter->z;
        }
        enemySeen = enemySeen || ambient.IsEnemy(emitter->objectId);
    }
    if (count != 0) {
        listener.averageX = x / static_cast<float>(count);
        listener.averageY = y / static_cast<float>(count);
        listener.averageZ = z / static_cast<float>(count);
    }
    listener.count = enemySeen ? count : 0;
}

void UpdateCrowdAmbience(AmbientSoundManager& ambient, CrowdListener& listener, float x, float y, float z) {
    SoundDriver& driver = ambient.Driver();
    if (listener.count < kCrowdMinimum) {
        if (listener.currentVoice == -1)
            return;
        // Ending takes several calls: the first starts a 4 second fade, later ones wait, and the
        // call that finds the fade over frees the voice and forgets the levels. If the crowd
        // returns meanwhile, its level is faded up again from the volume it has reached.
        if (!listener.allFadingOut) {
            driver.FadeVoiceVolume(listener.currentVoice, 0.0f, kFadeOutSeconds);
            listener.allFadingOut = true;
            if (listener.currentLevel >= 0)
                listener.levels[listener.currentLevel].fadingOut = true;
        } else if (!driver.IsVoiceFading(listener.currentVoice)) {
            driver.StopVoice(listener.currentVoice);
            listener.currentVoice = -1;
            listener.currentLevel = -1;
            listener.allFadingOut = false;
            ResetLevels(listener);
        }
        return;
    }

    const int chosen = LevelOfCount(listener.count);
    const float dx = listener.averageX - x, dy = listener.averageY - y, dz = listener.averageZ - z;
    // The falloff uses the squared distance: a crowd 1000 away gives 1000000 / 4000000 = 0.25, so
    // target is 0.75 and the fade lasts trunc(3.0) = 3 seconds. From 2000 on, target is 0 and
    // seconds is held at 1.
    const float distance = std::min(1.0f, (dx * dx + dy * dy + dz * dz) / kRadiusSquared);
    const float target = 1.0f - distance;
    const float seconds = std::max(1.0f, std::trunc(target * 4.0f));
    for (int i = 0; i < 3; ++i) {
        CrowdListener::Level& level = listener.levels[i];
        if (i != chosen) {
            if (level.voice != -1 && !level.fadingOut) {
                driver.FadeVoiceVolume(level.voice, 0.0f, kFadeOutSeconds);
                level.fadingOut = true;
            } else if (level.voice != -1 && !driver.IsVoiceFading(level.voice)) {
                driver.StopVoice(level.voice);
                level = CrowdListener::Level{};
            }
            continue;
        }
        if (level.fadingOut && level.voice != -1) {
            driver.FadeVoiceVolume(level.voice, target, seconds);
            level.fadingOut = false;
        }
        // A failed start leaves voice at -1, so the next call tries again.
        if (level.voice == -1) {
            const bool fadeIn = target >= kQuietLevel;
            const int voice =
                ambient.Manager().PlayById(kLevelSounds[i], kCategoryEffects, fadeIn ? kStartVolume : target, true, 0, nullptr);
            if (voice > 0) {
                level.voice = voice;
                if (fadeIn)
                    driver.FadeVoiceVolume(voice, target, seconds);
            }
        }
        // A running fade would overwrite this volume in the next driver frame, so the distance is
        // followed directly only once the fade is over.
        if (level.voice != -1 && !driver.IsVoiceFading(level.voice))
            driver.SetVoiceVolume(level.voice, target);
        listener.currentVoice = level.voice;
        listener.currentLevel = i;
    }
    listener.allFadingOut = false;
}
