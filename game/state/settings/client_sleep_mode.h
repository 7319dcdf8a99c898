#pragma once

#include <cstdint>

// The client's sleep option: when an idle client skips its frames. Loaded
// with the option menus (the performance menu's sleep item).
enum ClientSleepModeValue : std::int32_t {
    kSleepWhenMinimised = 0,
    kSleepInBackground = 1,
    kSleepNever = 2,
};
extern std::int32_t gClientSleepMode;

// Takes a new sleep option and stores it in the settings (the sleep
// command); values outside the three modes are ignored.
void SetClientSleepMode(int mode);
