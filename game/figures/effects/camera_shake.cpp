/*
 * Adds timed shakes at world positions and turns them into camera offsets. A fixed set of slots
 * holds the sources; CameraShakeApply sums those that have started, weakens each by its age and
 * the player's distance, and frees the ones that have run out. The offset's sign flips on every
 * call, so the apply step is meant for repeated calls and each one changes state.
 */
#include "game/figures/effects/camera_shake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/state/player/player_session.h"
#include "platform/system/clock.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMostShake = 3.0f;

struct ShakeSource {
    bool bActive = false;
    float fFrequency1 = 0.0f;
    float fFrequency2 = 0.0f;
    float fAmplitude = 0.0f;
    // Kept as the whole tick: a float loses whole milliseconds after 4.6 hours
    // of up-time.
    std::uint32_t uiStartMs = 0;
    float fDurationMs = 0.0f;
    float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
    float fRadiusSquared = 0.0f;
    float fDelayMs = 0.0f;
};

struct ShakeState {
    std::array<ShakeSource, kCameraShakeSources> akSources{};
    // Equals the number of active slots: raised when one is taken, lowered when one runs out and
    // reset together with them.
    int iActive = 0;
    bool bFlip = false;
};

ShakeState& Shake()
{
    static ShakeState kState;
    return kState;
}

// The player's world position; the origin without a motion record.
void PlayerPosition(float& fX, float& fY, float& fZ)
{
    const PlayerMotion* pkMotion = Session().records.motion;
    fX = pkMotion ? pkMotion->x : 0.0f;
    fY = pkMotion ? pkMotion->y : 0.0f;
    fZ = pkMotion ? pkMotion->z : 0.0f;
}

}  // namespace

bool CameraShakeAdd(float x, float y, float z, float radius, float frequency1, float frequency2, float amplitude,
                    float durationMs, float delayMs)
{
    ShakeState& kState = Shake();
    // With all slots taken the new shake is refused and the running ones go on.
    auto it = std::find_if(kState.akSources.begin(), kState.akSources.end(),
                           [](const ShakeSource& kSource) { return !kSource.bActive; });
    if (it == kState.akSources.end())
        return false;
    ShakeSource& kSource = *it;
    kSource = ShakeSource{};
    kSource.bActive = true;
    kSource.fFrequency1 = frequency1;
    kSource.fFrequency2 = frequency2;
    kSource.fAmplitude = amplitude;
    kSource.uiStartMs = GetTickCount();
    kSource.fDurationMs = durationMs;
    kSource.fX = x;
    kSource.fY = y;
    kSource.fZ = z;
    // Kept squared so that the distance test needs no square root.
    kSource.fRadiusSquared = radius * radius;
    kSource.fDelayMs = delayMs;
    ++kState.iActive;
    return true;
}

void CameraShakeApply(float& cameraY, float& cameraZ)
{
    ShakeState& kState = Shake();
    float fPlayerX = 0.0f, fPlayerY = 0.0f, fPlayerZ = 0.0f;
    PlayerPosition(fPlayerX, fPlayerY, fPlayerZ);
    const std::uint32_t uiNow = GetTickCount();
    float fFirst = 0.0f;
    float fSecond = 0.0f;
    for (ShakeSource& kSource : kState.akSources) {
        if (!kSource.bActive)
            continue;
        // The subtraction is done on unsigned ticks before the conversion, so it survives the
        // counter wrapping: start 0xFFFFFF00 and now 0x100 give 512 ms. A negative result means
        // the delay is still running.
        const float fRun = static_cast<float>(uiNow - kSource.uiStartMs) - kSource.fDelayMs;
        if (fRun < 0.0f)
            continue;
        // A duration of 0 or less counts as finished, which frees the slot on the first call after
        // the delay.
        const float fD = kSource.fDurationMs > 0.0f ? fRun / kSource.fDurationMs : 1.0f;
        const float dx = fPlayerX - kSource.fX;
        const float dy = fPlayerY - kSource.fY;
        const float dz = fPlayerZ - kSource.fZ;
        const float fDistanceSquared = dx * dx + dy * dy + dz * dz;
        // The radius test also guards the division below; a source with radius 0 shakes nothing
        // but holds its slot until its time is up.
        if (fD < 1.0f && fDistanceSquared <= kSource.fRadiusSquared && kSource.fRadiusSquared > 0.0f) {
            const float fWeight = (kSource.fRadiusSquared - fDistanceSquared) / kSource.fRadiusSquared;
            // At distance 50 of radius 100 the weight is (10000 - 2500) / 10000 = 0.75; halfway
            // through, with amplitude 4, the scale is 0.75 * 0.5 * 4 = 1.5.
            const float fScale = fWeight * (1.0f - fD) * kSource.fAmplitude;
            // The frequency counts half waves over the whole duration and not per second: 2 gives
            // one full swing however long the shake lasts.
            fFirst += fScale * std::sin(kPi * kSource.fFrequency1 * fD);
            fSecond += fScale * std::sin(kPi * kSource.fFrequency2 * fD);
        }
        // Stands outside the distance test so that sources far from the player expire too.
        if (fD >= 1.0f) {
            kSource.bActive = false;
            --kState.iActive;
        }
    }
    // The cap applies to the sum of the sources: two that add 2.0 each give 3.0.
    fFirst = std::min(fFirst, kMostShake);
    fSecond = std::min(fSecond, kMostShake);
    if (!kState.bFlip) {
        cameraY -= fFirst;
        cameraZ += fSecond;
    } else {
        cameraY += fFirst;
        cameraZ -= fSecond;
    }
    // Flips even when nothing shakes, so the sign of a new shake's first offset depends on the
    // calls before it.
    kState.bFlip = !kState.bFlip;
}

void CameraShakeClear()
{
    // Replacing the whole state resets slots, count and flip together, which keeps the count in
    // step with the slots.
    Shake() = ShakeState{};
}

int CameraShakeActiveCount()
{
    return Shake().iActive;
}
