#pragma once

#include <array>
#include <cstdint>

// The group member records that the group messages fill and the interface
// shows; beside the group member ids (game/objects/relations/group_members.h).
inline constexpr int kGroupRecordWords = 8120;
std::array<std::int32_t, kGroupRecordWords>& GroupMemberRecords();

// Clears the member ids and records, empties the interface's group list and
// recolours every name plate.
void ResetGroupData();
