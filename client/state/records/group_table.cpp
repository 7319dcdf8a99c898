/*
 * Keeps the group members as structures and copies them into the flat records that the interface
 * is given, so a change to a member reaches those records only with the next PublishGroup.
 */
#include "client/state/records/group_table.h"

#include <cstring>

#include "game/state/player/player_records.h"
#include "game/state/relations/group_members.h"
#include "ui/manager/calls/ifm_group.h"

namespace {

std::array<GroupMember, kGroupMembers> gMembers;

}  // namespace

std::array<GroupMember, kGroupMembers>& GroupTable() { return gMembers; }

void PublishGroup() {
    for (int m = 0; m < kGroupMembers; ++m) {
        // Members start 1015 words apart (8120 / 8). Only the size of a GroupMember is written;
        // the rest of each stretch is left alone.
        std::memcpy(GroupMemberRecords().data() + m * kGroupMemberWords, &gMembers[static_cast<std::size_t>(m)],
                    sizeof(GroupMember));
    }
    int flag = 0;
    if (gMembers[0].name[0] != 0) flag = GroupServerIds[0] == GetPlayerStat(kOwnServerIdStat) ? 2 : 1;
    IFM_SetGroupList(GroupMemberRecords().data(), flag);
}
