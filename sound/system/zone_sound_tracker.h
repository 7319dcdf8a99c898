#pragma once

// Which zone's sounds the sound system has loaded, and whether they were
// stopped at the end of a world session. Stopped zone sounds stay silent
// (no region sound and no music-set track starts again) while the world
// that is being left is still there, behind an error screen for instance,
// and the next world loads its zone's sounds afresh.
class ZoneSoundTracker {
public:
    enum class Step { kSilent, kLoad, kRun };

    // The frame's step: kSilent while no world with a player is there (which
    // also ends a stop) and while the zone's sounds are stopped; kLoad when
    // the player's sound zone differs from the one loaded, which then counts
    // as loaded; kRun otherwise.
    Step Frame(bool worldPresent, int zone);
    // The next frame in a world loads the zone's sounds again.
    void Reload() { current_ = -1; }
    // The zone's sounds stay silent until the world is left.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

private:
    int current_ = -1;
    bool stopped_ = false;
};
