#pragma once

class NiD3DShaderConstantMap;

// A water texture's scroll after dt seconds at the speed (thousandths of the
// texture per second), kept within 0 to 1 whatever the step.
float AdvanceScroll(float fOffset, float fDeltaSeconds, float fSpeed);

// Two travelling sine waves that lift a water surface: their heights,
// frequencies (radians per unit along x and y) and phase speeds.
struct WaterWaves {
    float amplitude[2] = {5.0f, 5.0f};
    float frequency[2] = {0.02f, 0.02f};
    float speed[2] = {1.0f, 1.0f};
};

// The wave programs' constants at the time: the phases (pi t speed x,
// pi t speed y, pi t, pi t) and (amplitude x, frequency x, amplitude y,
// frequency y).
void WaveConstants(const WaterWaves& kWaves, float fTime, float afPhase[4], float afWave[4]);

// The fixed constants of the wave programs: "One" c1 (1, 1, 1, 1), "Pis"
// c20 (pi, 2 pi, 1 / 2 pi, 0.5) and "sin" c17 (the sine series 1, -1/6,
// 1/120, -1/5040).
void AddWaveProgramConstants(NiD3DShaderConstantMap& kMap);
