#pragma once

#include <cstdint>

// The client messages the house commands send. The client hands its message
// builders over at start-up; until then nothing is sent.

inline constexpr int kHouseAppearanceWords = 10;
inline constexpr int kPermissionRecordSize = 16;  // 15 bytes and one not set

struct HouseMessageHooks {
    // Code 0: a server id (remembered as the last target) and a value.
    void (*sendTarget)(int serverId, int value) = [](int, int) {};
    // The server id last sent with code 0.
    int (*lastTarget)() = [] { return 0; };
    // Clears the player's target and refreshes the target display.
    void (*clearTarget)() = [] {};
    // Code 1: the appearance purchase.
    void (*sendAppearance)(const std::uint16_t (&values)[kHouseAppearanceWords]) =
        [](const std::uint16_t (&)[kHouseAppearanceWords]) {};
    // Code 3: the friend list of a house; code 5: its level permissions.
    void (*requestFriendList)(int house) = [](int) {};
    void (*requestPermissions)(int house) = [](int) {};
    // Code 6: a friend entry's level.
    void (*sendFriendLevel)(int house, int entry, int level) = [](int, int, int) {};
    // Code 7: one level's permission record (level 1-9).
    void (*sendPermissions)(const std::uint8_t (&record)[kPermissionRecordSize], int house, int level) =
        [](const std::uint8_t (&)[kPermissionRecordSize], int, int) {};
    // Code 12: a garden placement.
    void (*sendGardenPlacement)(int itemSlot, int target, int point, int orientation) = [](int, int, int, int) {};
    // Code 13 form 1: the removal of a garden item.
    void (*sendGardenRemoval)(int entry, int house) = [](int, int) {};
    // Code 14 in form 2 or 3: the turn of a house object.
    void (*sendRotation)(int index, int group, int step, int form) = [](int, int, int, int) {};
    // A text command, sent as "&<text>".
    void (*sendTextCommand)(const char* text) = [](const char*) {};
    // A line of local feedback in the chat output.
    void (*systemLine)(const char* text) = [](const char*) {};
};

void SetHouseMessageHooks(const HouseMessageHooks& hooks);
const HouseMessageHooks& HouseMessages();
