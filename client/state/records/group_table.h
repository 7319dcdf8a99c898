#pragma once

#include <array>
#include <cstdint>

#include "client/state/records/group_data.h"

// The group members as the group list and the group status messages keep
// them; published into the interface's flat member records.

inline constexpr int kGroupMembers = 8;
inline constexpr int kGroupEffectSlots = 30;
inline constexpr int kGroupMemberWords = kGroupRecordWords / kGroupMembers;

struct GroupEffectSlot {
    std::int32_t value = 0;
    std::int32_t icon = -1;
};

struct GroupMember {
    char name[64] = {};
    char text[64] = {};
    std::int32_t value1 = 0, value5 = 0, value6 = 0, value7 = 0, value8 = 0;
    std::array<std::int32_t, 3> status{};
    std::int32_t marker = 0;
    std::array<GroupEffectSlot, kGroupEffectSlots> effects{};
};
static_assert(sizeof(GroupMember) <= kGroupMemberWords * sizeof(std::int32_t));

std::array<GroupMember, kGroupMembers>& GroupTable();

// Copies the members into the interface's records and hands them over with
// flag 0 (no first member), 2 (the player leads the list) or 1.
void PublishGroup();
