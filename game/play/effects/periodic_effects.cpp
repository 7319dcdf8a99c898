/*
 * Replays one effect record on an object with a random pause between runs. The state is 0 when off
 * and otherwise alternates between two timed phases that UpdatePeriodicEffect steps through; a
 * phase changes when its timer reaches zero. An object has room for one periodic effect, and
 * setting another overwrites its fields. UpdateBreathBubbles is the user of this mechanism for
 * swimmers.
 */
#include "game/play/effects/periodic_effects.h"

#include "game/play/effects/timed_effects.h"
#include "game/state/player/own_object.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"

namespace {

// The phase after a start, lasting periodicDuration.
constexpr int kWaiting = 1;
// The pause before the next start; the effect fires when this phase runs out.
constexpr int kFiring = 2;
constexpr int kOwnBubblesBaseMs = 3000;
constexpr int kOtherBubblesBaseMs = 6000;
constexpr int kBubblesMs = 3000;
constexpr int kBubblesRandomMs = 3000;

}  // namespace

void SetPeriodicEffect(int object, bool startFiring, int effect, int baseMs, int durationMs, int randomMs)
{
    GameObject& kObject = GetGameObject(object);
    kObject.periodicState = static_cast<std::int16_t>(startFiring ? kFiring : kWaiting);
    // A zero timer makes the first update act at once: it fires when startFiring is set, and
    // otherwise only draws the first pause.
    kObject.periodicTimer = 0.0f;
    kObject.periodicEffect = static_cast<std::int16_t>(effect);
    kObject.periodicBase = baseMs;
    kObject.periodicDuration = durationMs;
    kObject.periodicRange = randomMs;
}

void ClearPeriodicEffect(int object)
{
    GameObject& kObject = GetGameObject(object);
    // Timed slots hold the effect id, not the record id, so it is looked up before ending them.
    const int iEffect = SpellEffectOfRecord(kObject.periodicEffect);
    if (iEffect != 0)
        EndTimedEffectsOf(object, iEffect);
    kObject.periodicState = 0;
    kObject.periodicTimer = 0.0f;
    kObject.periodicEffect = 0;
}

bool HasPeriodicEffect(int object)
{
    return GetGameObject(object).periodicState != 0;
}

void UpdatePeriodicEffect(int object, float dt)
{
    GameObject& kObject = GetGameObject(object);
    if (kObject.periodicState == 0)
        return;
    kObject.periodicTimer -= dt;
    if (kObject.periodicTimer > 0.0f)
        return;
    if (kObject.periodicState == kWaiting) {
        // The check avoids a remainder by zero. With base 6000 and range 3000 the pause is 6000 to
        // 8999 ms.
        const int iRandom = kObject.periodicRange > 0 ? CrtRand() % kObject.periodicRange : 0;
        kObject.periodicState = kFiring;
        kObject.periodicTimer = static_cast<float>(kObject.periodicBase + iRandom) / 1000.0f;
    } else if (kObject.dead == 0) {
        AddEffectFromRecordId(kObject.periodicEffect, object, 0, 0);
        if (kObject.periodicEffect == kBreathBubblesEffect)
            PlayNamedSoundAt("g_BreathBubbles", kObject.x, kObject.y, kObject.z);
        kObject.periodicState = kWaiting;
        kObject.periodicTimer = static_cast<float>(kObject.periodicDuration) / 1000.0f;
    }
}

void UpdateBreathBubbles(int object, bool playerUnderWater)
{
    const GameObject& kObject = GetGameObject(object);
    if (playerUnderWater && kObject.swimming != 0) {
        // Setting the effect again each frame would reset the timer, so a running one is left
        // alone.
        if (HasPeriodicEffect(object))
            return;
        const bool bOwn = IsPlayersOwnObject(object);
        // The player's own figure bubbles on the next update, while others first wait out a random
        // pause.
        SetPeriodicEffect(object, bOwn, kBreathBubblesEffect, bOwn ? kOwnBubblesBaseMs : kOtherBubblesBaseMs,
                          kBubblesMs, kBubblesRandomMs);
    } else if (HasPeriodicEffect(object)) {
        ClearPeriodicEffect(object);
    }
}
