#pragma once

#include <cstdint>

struct PlayerState;

// The world session: building the world of the region, the online entry
// handshake, then one frame after another until the session ends.

// 1 while the frame loop runs.
extern std::uint8_t InWorld;
// 1 from the world entry until the end of the first frame, then cleared at
// the end of every frame.
extern std::uint8_t InFrame;
// The GetTime of the last frame; kept between sessions, so the first frame
// of a session counts the time the world took to load.
extern std::uint64_t FrameTime;
// GetTime units (0.1 ms) since the previous frame.
extern std::uint64_t FrameDelta;
// Whole seconds spent in the world: cleared at each world build, increased
// when the session ends.
extern std::int32_t PlayTimeSeconds;
// Frames of the last whole second.
extern std::int32_t FramesLastSecond;
// Milliseconds the last tear-down's message pump took.
extern std::int32_t LastTearDownMs;

// 1 after a zone change (run again at once), otherwise 0.
int RunWorldSession(PlayerState* player);
// Builds the world of a region behind the loading screen; false when its
// zones could not be opened or built.
bool LoadWorldGrid(int region);
// The error screen of a region whose zone data cannot be opened; sets
// the run's startupFailed.
void ShowZoneLoadError(int region);
// Tears the world down at shutdown and at the end of each session, each step
// timed into debug.log.
void TearDownWorld();
// Removes every object of the object table.
void RemoveAllGameObjects();
// Scales the player's collision sizes by its model and size; false when the
// player has no own object.
bool ApplyPlayerSize();
// Leaves chat entry mode, empties the chat entry line, clears the chat
// target and the key states.
void ResetChatEntry();
// Removes the objects the service stopped updating (every 5 s online).
void SweepStaleObjects();
