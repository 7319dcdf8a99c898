/*
 * Defines the group's id slots, all of them empty at start.
 */
#include "game/state/relations/group_members.h"

std::int32_t GroupServerIds[kGroupMemberSlots] = {};
