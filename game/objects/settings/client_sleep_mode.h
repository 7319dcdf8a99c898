#pragma once

#include <cstdint>

// The client's sleep option: when an idle client skips its frames.
enum ClientSleepModeValue : std::int32_t {
    kSleepWhenMinimised = 0,
    kSleepInBackground = 1,
    kSleepNever = 2,
};
// provisional: the full version reads and stores the option through the settings store and the /clientsleep command
extern std::int32_t gClientSleepMode;
