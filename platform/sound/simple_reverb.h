#pragma once

#include <vector>

// A small room reverb on the mixer's wet send: a pre-delay line feeding four
// damped feedback combs in parallel and two all-pass stages in series
// (Schroeder's arrangement). Mono in, the same signal to both channels out.
class SimpleReverb {
public:
    explicit SimpleReverb(int rate);

    // Reverb time in seconds (the decay to -60 dB), pre-delay in seconds,
    // damping 0 (bright) .. 1 (dull). A time of 0 or below switches it off.
    void Configure(float time, float preDelay, float damping);
    bool On() const { return on_; }

    // Adds the reverb of count wet values to the stereo frames in out.
    void Process(const float* wet, float* out, int count);

private:
    struct Comb {
        std::vector<float> line;
        int position = 0;
        float feedback = 0.0f;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        int position = 0;
    };

    int rate_;
    bool on_ = false;
    float damping_ = 0.0f;
    std::vector<float> preDelay_;
    int preDelayLength_ = 1;
    int preDelayPosition_ = 0;
    Comb combs_[4];
    AllPass allPasses_[2];
};
