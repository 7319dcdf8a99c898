#pragma once

#include <cstdint>

struct PlayerState;

// The world session: the online entry handshake, then one frame after
// another until the session ends.

// 1 while the frame loop runs.
extern std::uint8_t InWorld;
// GetTime units (0.1 ms) since the previous frame.
extern std::uint64_t FrameDelta;
// Whole seconds spent in the world.
extern std::int32_t PlayTimeSeconds;
// Frames of the last whole second.
extern std::int32_t FramesLastSecond;

// 1 after a zone change (run again at once), otherwise 0.
int RunWorldSession(PlayerState* player);
// Tears the world down at shutdown and at the end of each session.
void TearDownWorld();
// Removes the objects the service stopped updating (every 5 s online).
void SweepStaleObjects();
