#pragma once

#include <cstdint>

// A sound handle: one kind bit in bits 16-23 and a number (from 1) in bits
// 0-15. 0 is no sound. A value without a kind bit names nothing.
enum SoundKind : int {
    kSoundKindNone = -1,
    kSoundKindSound = 0,      // a sound entry, or a driver voice returned by a play
    kSoundKindGroup = 1,      // one member chosen at random
    kSoundKindQueue = 2,      // a queue, or a running queue player
    kSoundKindLoop = 3,       // a loop, or a running loop player
    kSoundKindPolygroup = 4,  // a limit on voices playing at once
    kSoundKindDelayed = 5,    // a delayed play
    kSoundKindMp3 = 6,        // music played as the stream
    kSoundKindSilence = 7,    // a running silence
};

inline constexpr std::uint32_t kSoundKindBit[8] = {0x10000, 0x20000, 0x40000, 0x80000,
                                                   0x100000, 0x200000, 0x400000, 0x800000};
// Handles given while loading to names not defined yet.
inline constexpr std::uint32_t kForwardHandleBase = 0xFFFF0000u;

inline std::int32_t MakeSoundHandle(SoundKind kind, int number) {
    return static_cast<std::int32_t>(kSoundKindBit[kind] | static_cast<std::uint32_t>(number & 0xFFFF));
}

inline int SoundHandleNumber(std::int32_t handle) {
    return static_cast<int>(static_cast<std::uint32_t>(handle) & 0xFFFF);
}

inline bool IsForwardHandle(std::int32_t handle) {
    return static_cast<std::uint32_t>(handle) >= kForwardHandleBase;
}

// The kind of a handle from its kind bit; kSoundKindNone when it has none.
inline SoundKind SoundHandleKind(std::int32_t handle) {
    const std::uint32_t bits = static_cast<std::uint32_t>(handle) & 0xFF0000;
    for (int kind = 0; kind < 8; ++kind) {
        if (bits == kSoundKindBit[kind])
            return static_cast<SoundKind>(kind);
    }
    return kSoundKindNone;
}
