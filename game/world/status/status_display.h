#pragma once

#include <cstdint>

// The feeders of the play screen's status windows: the player's bars, the
// player and target names, the link lamps and the compass. They write through
// the interface calls that the client hands over; without them nothing is
// written.

struct StatusDisplayCalls {
    void (*setStatusValue)(int kind, int value) = nullptr;
    void (*setCharacterName)(const char* name) = nullptr;
    void (*setTargetName)(int band, const char* text) = nullptr;
    void (*setProgressValue)(int value) = nullptr;
    void (*setThreeValues)(int first, int second, int third) = nullptr;
    void (*setCompassAngle)(int angle) = nullptr;
    void (*refreshWindow)(int window) = nullptr;
    void (*frameUpdate)() = nullptr;
};
void SetStatusDisplayCalls(const StatusDisplayCalls& calls);

// What the feeders read of the client's session, kept current by the client.
struct StatusDisplayContext {
    std::int32_t region = 0;
    std::int32_t ruleSet = 0;
    std::int32_t frameInterval = 0;    // 0.1 ms
    std::int32_t targetSlot = 0;       // object slot of the player's target, 0 none
    std::int32_t petServerId = 0;
    std::int32_t petSlot = 0;
    std::int32_t framesLastSecond = 0;
    std::int32_t latency = 0;          // 0.1 ms
    std::int32_t tcpBytes = 0;         // bytes a second received in the last statistics window
    std::int32_t udpBytes = 0;
    std::int32_t packetLossPercent = 0;
};
StatusDisplayContext& StatusContext();

// Status kinds of the interface.
enum StatusKind : int {
    kStatusHealth = 1,
    kStatusEndurance = 2,
    kStatusPower = 3,
    kStatusTargetHealth = 4,
    kStatusExperience = 5,
    kStatusSixth = 6,
};

// Experience in thousandths as the bar shows it: 996..999 show 995, 1000
// and more 1000, 0 and less 0.
int ShownExperience(int experience);
// The compass needle for a heading (0..4095) in a region.
int CompassAngle(int heading, int region);
// The three link lamps (0 good, 1 poor, 2 bad): loss, latency, frame rate.
struct LinkLamps {
    int loss = 0;
    int latency = 0;
    int frameRate = 0;
};
LinkLamps ComputeLinkLamps(const StatusDisplayContext& context);

// The bars, about ten times a second.
void UpdatePlayerStatusDisplay();
// The player name (with the dead mark), the target name with its band, the
// pet bar and the target health.
void RefreshPlayerTargetDisplay();
// The lamps, once a second.
void UpdateLinkStatusDisplay(int milliseconds);
void UpdateCompassDisplay();
// Forgets the accumulators and caches (tests and a new process).
void ResetStatusDisplay();
