#pragma once

#include <cstdint>

struct NetLinkBlock;
struct PlayerState;

// The periodic work of the world frames, counted in milliseconds of frame
// time: the player-interaction updates every 250 ms, online the position
// report every 500 ms and the stale-object sweep every 5000 ms, and once a
// second the frame count and the pruning of distant objects.
struct FrameCountdowns {
    std::int64_t interaction = 0;
    std::int64_t position = 500;
    std::int64_t sweep = 5000;
    std::int64_t second = 1000;
    std::int32_t frames = 0;
};

// Which periodic steps one frame ran.
struct FrameWork {
    bool interaction = false;
    bool position = false;
    bool sweep = false;
};

// Advances the counters by a frame delta (GetTime units) and runs what is
// due; the online steps only while the connection is online.
FrameWork RunFrameCountdowns(FrameCountdowns& counts, std::uint64_t frameDelta, PlayerState* player);

// Advances the once-a-second countdown; when it went below 0 stores the
// frames of the last second, restarts the frame count and prunes distant
// objects, and returns true.
bool RunSecondCountdown(FrameCountdowns& counts, std::uint64_t frameDelta);

// The world update of a frame: the figures learn the frame of the current
// second and the frames of the last one (0 until a second has passed), so
// that far figures animate on their share of the frames and catch up the
// skipped time.
void UpdateWorldFrame(const FrameCountdowns& counts, PlayerState* player);

// The frame loop: runs frames on the link until one of the exit conditions
// holds (the link lost among them). torchPending lights the torch in the first frame.
void RunWorldFrames(NetLinkBlock& link, PlayerState* player, bool torchPending);
