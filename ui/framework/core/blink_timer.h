#pragma once

#include <cstdint>

// The timed dim (pulse) or blink (flash) of an icon. A pulse holds the dim
// brightness and brightens over its last half second; a flash alternates
// half seconds shown and hidden once less than a second is left, and runs
// until it is stopped.
struct BlinkTimer {
    enum Mode : int { MODE_NONE = 0, MODE_PULSE = 1, MODE_FLASH = 2 };
    static constexpr float kDim = 0.4f;

    // What one step asks of the icon.
    struct Step {
        bool setBrightness = false;
        float brightness = 1.0f;
        // -1 unchanged, 0 hide, 1 show.
        int visibility = -1;
    };

    void Start(int iMode, int iMilliseconds, uint32_t uiNow)
    {
        mode = iMode;
        remaining = iMilliseconds;
        lastTick = uiNow;
    }
    void Stop()
    {
        mode = MODE_NONE;
        remaining = 0;
        lastTick = 0;
    }
    bool IsRunning() const { return mode != MODE_NONE; }
    Step Advance(uint32_t uiNow);

    int mode = MODE_NONE;
    int remaining = 0;
    uint32_t lastTick = 0;
};
