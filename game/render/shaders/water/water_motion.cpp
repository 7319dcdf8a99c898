/*
 * Supplies the shared arithmetic of the water surfaces: the wrapped texture scroll, the wave
 * constants for a given time and the fixed constants of the wave programs. The functions hold no
 * state, so a caller keeps its own scroll offset and feeds it back in.
 */
#include "game/render/shaders/water/water_motion.h"

#include <cmath>
#include <numbers>

#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"

float AdvanceScroll(float fOffset, float fDeltaSeconds, float fSpeed)
{
    // Offset 0.9 at speed 4 after 50 seconds gives 0.9 + 0.2 = 1.1, which wraps to 0.1; going
    // backwards wraps too, -0.1 becoming 0.9.
    const float fNext = fOffset + fDeltaSeconds * fSpeed * 0.001f;
    // Callers feed the result back in, so one NaN would otherwise stay in the scroll for good.
    if (!std::isfinite(fNext))
        return 0.0f;
    const float fWrapped = fNext - std::floor(fNext);
    // floor of a value just below an integer can leave exactly 1.
    return fWrapped < 1.0f ? fWrapped : 0.0f;
}

void WaveConstants(const WaterWaves& kWaves, float fTime, float afPhase[4], float afWave[4])
{
    const float fPhase = std::numbers::pi_v<float> * fTime;
    afPhase[0] = fPhase * kWaves.speed[0];
    afPhase[1] = fPhase * kWaves.speed[1];
    afPhase[2] = fPhase;
    afPhase[3] = fPhase;
    afWave[0] = kWaves.amplitude[0];
    afWave[1] = kWaves.frequency[0];
    afWave[2] = kWaves.amplitude[1];
    afWave[3] = kWaves.frequency[1];
}

void AddWaveProgramConstants(NiD3DShaderConstantMap& kMap)
{
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float ONE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float PIS[4] = {PI, 2.0f * PI, 1.0f / (2.0f * PI), 0.5f};
    static constexpr float SINE_SERIES[4] = {1.0f, -1.0f / 6.0f, 1.0f / 120.0f, -1.0f / 5040.0f};
    const uint32_t uiVector = NiD3DShaderConstantMapEntry::TYPE_POINT4;
    kMap.AddConstantEntry("One", uiVector, 0, 1, 1, nullptr, sizeof(ONE), sizeof(float), ONE, true);
    kMap.AddConstantEntry("Pis", uiVector, 0, 20, 1, nullptr, sizeof(PIS), sizeof(float), PIS, true);
    kMap.AddConstantEntry("sin", uiVector, 0, 17, 1, nullptr, sizeof(SINE_SERIES), sizeof(float), SINE_SERIES, true);
}
