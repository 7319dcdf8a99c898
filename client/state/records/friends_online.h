#pragma once

#include <array>

// The friends the service reported online, most recent first.
inline constexpr int kFriendsOnline = 40;
inline constexpr int kFriendNameSize = 32;

struct FriendsOnlineList {
    std::array<std::array<char, kFriendNameSize>, kFriendsOnline> names{};
    int count = 0;

    // Moves the name to the front (other entries of the name, ignoring case,
    // go); the list keeps its 40 most recent names. Names are cut to 31.
    void Enter(const char* name);
    // Removes the name (ignoring case); false when it was not listed.
    bool Leave(const char* name);
};
FriendsOnlineList& FriendsOnline();
