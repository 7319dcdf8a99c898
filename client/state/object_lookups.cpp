/*
 * Translates server ids, session ids, group slots and endpoint ids into local table indices by
 * searching the tables. Getting from a session to its player figure takes two steps: the session's
 * row gives a server id, and the object table is then scanned for that id. Two of the look-ups
 * answer the player's own server id from the player state instead of searching.
 */
#include "client/state/object_lookups.h"

#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/group_members.h"
#include "game/state/table/game_object_table.h"

namespace {


}  // namespace

int FindObjectOrOwn(int serverId) {
    if (serverId == GetPlayerStat(kOwnServerIdStat)) {
        // An own object that is not active gives 0; there is no fallback to the search below.
        const PlayerState* state = Session().records.state;
        return state != nullptr && IsGameObjectActive(state->ownObjectId) ? state->ownObjectId : 0;
    }
    return FindObjectByServerId(serverId);
}

bool IsOwnObject(int object) {
    const PlayerState* state = Session().records.state;
    return state != nullptr && object != 0 && state->ownObjectId == object;
}

int FindNonPlayerObject(int serverId) {
    // The scan starts at 0, so 0 is a possible result and -1 has to mean none.
    for (std::int32_t id = 0; id < GameObjectHighestUsed(); ++id) {
        const GameObject& object = GetGameObject(id);
        if (IsGameObjectActive(id) && object.serverId == static_cast<std::uint32_t>(serverId) &&
            object.kind != kPlayerFigureKind && object.kind != kCorpseKind) {
            return id;
        }
    }
    return -1;
}

int FindSessionRow(int sessionId) {
    for (int row = 1; row <= Sessions().highestRow && row < kSessionRows; ++row) {
        // Rows holding -1 are passed over, so asking for session -1 finds nothing.
        if (Sessions().rows[row].sessionId != -1 && Sessions().rows[row].sessionId == sessionId) {
            return row;
        }
    }
    return 0;
}

bool IsSessionKnown(int sessionId) {
    return FindSessionRow(sessionId) != 0;
}

int FindPlayerObjectBySession(int sessionId) {
    const int row = FindSessionRow(sessionId);
    if (row <= 0 || row >= kSessionRows) {
        return 0;
    }
    const std::uint32_t serverId = Sessions().rows[row].playerObjectId;
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id) {
        const GameObject& object = GetGameObject(id);
        // The kind must match too; an active object of another kind with this server id is passed
        // over.
        if (IsGameObjectActive(id) && object.serverId == serverId && object.kind == kPlayerFigureKind) {
            return id;
        }
    }
    return 0;
}

int FindSessionRowByObjectId(int serverId) {
    // Scans the whole table instead of stopping at highestRow, and counts only rows with a
    // positive session id.
    for (int row = 1; row < kSessionRows; ++row) {
        if (Sessions().rows[row].sessionId > 0 && Sessions().rows[row].playerObjectId == serverId) {
            return row;
        }
    }
    return 0;
}

int GetObjectIndexOfListSlot(int slot) {
    if (slot < 0 || slot >= kGroupMemberSlots) {
        return 0;
    }
    const std::int32_t serverId = GroupServerIds[slot];
    if (serverId == 0) {
        return 0;
    }
    if (serverId == GetPlayerStat(kOwnServerIdStat)) {
        const PlayerState* state = Session().records.state;
        // Unlike FindObjectOrOwn, this returns the own object without testing that it is active.
        return state != nullptr ? state->ownObjectId : 0;
    }
    const int object = FindObjectByServerId(serverId);
    return object > 0 ? object : 0;
}

int FindServerEndpoint(int id) {
    for (int index = 0; index < kServerEndpoints; ++index) {
        if (ServerEndpointTable()[index].id == id) {
            return index;
        }
    }
    return 0;
}

int CurrentEndpointIndex() {
    const ServerEndpoint& record = ServerEndpointTable()[1];
    // A single filled field is enough for the record to count as in use.
    return (record.id > 0 || record.firstPort != 0 || record.secondPort != 0) ? 1 : 0;
}
