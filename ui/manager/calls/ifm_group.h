#pragma once

#include <cstdint>

// The interface manager's flat calls for the group window.

// The eight member records the group list hands over, 4060 bytes each; a
// member's name fills the first 64 bytes (empty for a free place).
inline constexpr int kGroupRecordMembers = 8;
inline constexpr int kGroupMemberRecordSize = 4060;
inline constexpr int kGroupMemberNameSize = 64;

// Clears the interface manager's group member count ("group_number").
void IFM_ClearGroupCount();
// The member records and the flag, 0 no group, 1 a member, 2 the player
// leading, as the group mode: IFM_SetGroupMembers.
void IFM_SetGroupList(const std::int32_t* records, int flag);
