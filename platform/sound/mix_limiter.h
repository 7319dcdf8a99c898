#pragma once

// Keeps the mixed output under full scale. Voices, the reverb and the music
// are summed at their own volumes, so a few loud sounds together can exceed
// the range of the output format and would be cut off there. The limiter
// lowers the gain at once when a frame would rise above the ceiling and
// lets it recover to 1 slowly, so that a mix that stays below the ceiling
// passes unchanged.
class MixLimiter {
public:
    // The highest absolute value that leaves the limiter.
    static constexpr float kCeiling = 0.95f;
    // The time the gain needs to recover most of the way (1 - 1/e) to 1.
    static constexpr float kReleaseSeconds = 0.25f;

    explicit MixLimiter(int rate);

    // Limits frames stereo frames in place.
    void Process(float* stereo, int frames);
    double Gain() const { return gain_; }

private:
    double release_;
    double gain_ = 1.0;
};
