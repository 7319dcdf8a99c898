#pragma once

#include "sound/manager/sound_name_map.h"

#include <cstdint>

// The records of a sound set and of the sounds running from it.

inline constexpr int kSoundEntries = 4500;
inline constexpr int kMp3Entries = 100;
inline constexpr int kSoundGroups = 1000;
inline constexpr int kSoundQueues = 1000;
inline constexpr int kSoundLoops = 500;
inline constexpr int kPolygroups = 25;
inline constexpr int kSpecialFirst = 4510;
inline constexpr int kSpecialLast = 4560;
inline constexpr int kQueuePlayers = 100;
inline constexpr int kSilenceTimers = 20;
inline constexpr int kLoopPlayers = 20;
inline constexpr int kDelayedPlays = 10;
inline constexpr int kSetMembers = 16;
inline constexpr int kPolygroupVoices = 10;
// A queue whose members each wait for the previous one to end.
inline constexpr std::int32_t kQueueWaitsForEnd = -1;

struct SoundEntry {
    std::int32_t serverId = 0;
    std::int32_t sample = 0;
    char name[kSoundNameSize] = {};
    float pitchMin = 0.0f, pitchRange = 0.0f;  // multiples of the file's own rate
    float volumeMin = 0.0f, volumeRange = 0.0f;
    float panMin = 0.0f, panRange = 0.0f;      // 0 left .. 1 right
    std::int32_t delayMin = 0, delayRange = 0;  // ms
    float nearDistance = 0.0f, farDistance = 0.0f;
    std::int32_t kept[3] = {};
    std::int32_t polygroup = 0;
    bool inUse = false;
};

struct Mp3Entry {
    char name[kSoundNameSize] = {};
    std::int32_t serverId = 0;
};

// A group (one member at random) or a queue (members in turn).
struct SoundSet {
    char name[kSoundNameSize] = {};
    std::int32_t members[kSetMembers] = {};
    std::int32_t count = 0;
    std::int32_t interval = 0;  // queues: ms, or kQueueWaitsForEnd
    std::int32_t kept = 0;
    bool inUse = false;
};

enum LoopMode : std::int32_t { kLoopForDuration = 0, kLoopRepeatCount = 1, kLoopEndless = 2 };

struct SoundLoop {
    char name[kSoundNameSize] = {};
    std::int32_t startSound = 0, loopSound = 0, endSound = 0;
    std::int32_t durationOrCount = 0;  // ms or a repeat count
    std::int32_t mode = kLoopForDuration;
    std::int32_t kept[2] = {};
    bool inUse = false;
};

struct Polygroup {
    char name[kSoundNameSize] = {};
    std::int32_t limit = 0;
    bool stealOldest = false;
    std::int32_t count = 0;
    std::int32_t handles[kPolygroupVoices] = {};
    bool inUse = false;
};

enum SpecialType : std::int32_t { kSpecialNull = 1, kSpecialSilence = 2 };

struct SpecialSound {
    std::int32_t type = 0;
    std::int32_t lengthMs = 0;
};

// Where and how loud a running player plays its sounds.
struct PlayPlace {
    bool positional = false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float volume = 1.0f;
    float wet = 0.0f;
    float dry = 1.0f;
};

struct QueuePlayer {
    bool inUse = false;
    std::int32_t queue = 0;
    std::int32_t member = -1;
    std::int32_t current = 0;
    PlayPlace place;
    std::int32_t interval = 0;
    std::uint32_t lastStep = 0;
    std::int32_t waitMs = 0;
    std::int32_t category = 3;
};

struct LoopPlayer {
    bool inUse = false;
    std::int32_t loop = 0;
    std::int32_t stage = 0;
    std::int32_t current = 0;
    std::uint32_t stageStart = 0;
    std::int32_t repeats = 0;
    std::int32_t stopAfterMs = 0;
    PlayPlace place;
};

struct SilenceTimer {
    bool inUse = false;
    std::uint32_t start = 0;
    std::int32_t lengthMs = 0;
    std::int32_t owner = 0;  // queue player, 0 = none
};

struct DelayedPlay {
    bool inUse = false;
    std::int32_t handle = 0;
    std::uint32_t created = 0;
    std::int32_t delayMs = 0;
    PlayPlace place;
    std::int32_t stopAfterMs = 0;
};
