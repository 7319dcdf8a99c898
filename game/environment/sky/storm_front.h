#pragma once

// The storm the game service sends: a band along the world's x axis whose
// leading edge (front) moves towards larger x; strength rises linearly over
// the ramp at both edges to the peak.
struct StormFront {
    int active = 0;
    float front = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    float peakPercent = 0.0f;
    float ramp = 0.0f;
    float lastUpdateTime = 0.0f;  // sky clock of the last advance; 0 = none

    void Set(float frontX, float lengthX, float speedX, float rampX, float peak);
    // Moves the front by the sky clock's progress since the last advance.
    void Advance(float time);
    // 0..peak/100: 0 outside the band, without a ramp or without a storm.
    float StrengthAt(float x) const;
    // As the strength, but inside the ramps rain and snow start a quarter of
    // the ramp in and reach full strength with the storm.
    float PrecipitationAt(float x) const;

private:
    // How far inside the band x lies, as a share of the ramp (1 beyond it);
    // negative outside the band or without a storm.
    float EdgeShare(float x) const;
};

// Rain and snow out of the precipitation strength p by the temperature u:
// rain only from 41 to 69 (fading out towards 70), a mix from 30 to 40, snow
// below 30, nothing from 70 up.
struct PrecipitationAmounts {
    float rain = 0.0f;
    float snow = 0.0f;
};
inline constexpr int kNoPrecipitationTemperature = 70;
PrecipitationAmounts PrecipitationByTemperature(float p, int temperature);
