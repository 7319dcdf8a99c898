#pragma once

#include <cstdint>

// The world's share of every frame of the world session: the clock and time
// of day, fog under storms and water, the zone temperature, the status
// feeders, the night lights and the streaming pass.

inline constexpr float kDaySeconds = 86400.0f;

struct WorldFrameState {
    std::int32_t frameInterval = 0;   // 0.1 ms, stored by the world session each frame
    float worldSeconds = 0.0f;
    float displayedTime = 43200.0f;   // seconds of the day
    float clockTime = 43200.0f;
    float timeRate = 60.0f;           // game seconds per real second
    std::int32_t clockEnabled = 1;
    float temperature = 40.0f;
    std::int32_t maximumFarDistance = 20000;
    std::int32_t storm = 0;           // 0..100
    std::int32_t house = 0;           // the current house, stored by the world session each frame
    // The scene fog of this frame.
    std::int32_t fogPercent = 0;
    std::int32_t farDistance = 0;
    // Frames until the player's figure is shown again: counted from the first
    // frame after a zone entry and from a frame whose window became active.
    std::int32_t figureRefreshCountdown = 0;
    bool windowWasActive = true;
    bool firstFrame = false;  // set by the zone entry
};
WorldFrameState& WorldFrame();

// Advances the running clock by frame seconds times the rate (1.25 times
// that while its hour is 6 or less or 18 or more), wrapped into the day.
void AdvanceClock(WorldFrameState& state, float frameSeconds);
// Moves the displayed time towards the target by at most frameInterval x
// rate x 0.025 seconds, the short way round the day, never past the target.
void MoveDisplayedTime(WorldFrameState& state, float target);
// Fog under water (100 % at 6000) or thickened by a storm of strength 0..100.
void ApplyStormFog(int storm, bool underwater, int* fogPercent, int* farDistance);
// Moves the temperature one degree per second towards the target without
// overshooting; true when its whole-number part changed.
bool StepTemperature(WorldFrameState& state, float target, float frameSeconds);

// The per-frame step; reads the frame interval stored in WorldFrame().
void WldWorldFrameUpdate();
// The camera's share of the frame: a ridden mount or vehicle carries the
// player's motion record, the selected camera mode places the camera, whose
// world position the motion record keeps for the trees, the sky and the
// boundary walls follow, and the ground-target marker follows the player.
void UpdatePlayerViewpoint();
// The view as the next frame draws it, without moving any clock: the camera
// placed, the sky and its lights at the displayed time of day, the water and
// the rivers' reflection for this view.
void RefreshWorldView();
