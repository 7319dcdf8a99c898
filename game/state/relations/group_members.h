#pragma once

#include <cstdint>

// The server ids of the player's group members, kept by the group messages;
// 0 marks an empty slot.
inline constexpr int kGroupMemberSlots = 8;
extern std::int32_t GroupServerIds[kGroupMemberSlots];
