#pragma once

#include <cstdint>

#include "game/state/table/game_object_table.h"

// Look-ups that turn the service's identifiers into local indices.

// The player's own object for the player's own server id (player stat
// 154), else the object with the server id; 0 when none.
int FindObjectOrOwn(int serverId);
// The object is the player's own object (and not 0).
bool IsOwnObject(int object);
// The first active object that is neither a player figure nor a corpse;
// -1 when none.
int FindNonPlayerObject(int serverId);
// The session table row 1..highest of the session id; 0 when none.
int FindSessionRow(int sessionId);
bool IsSessionKnown(int sessionId);
// The player figure bound to the session's row (rows 1..499); 0 when none.
int FindPlayerObjectBySession(int sessionId);
// The row whose player object is the server id; 0 when none.
int FindSessionRowByObjectId(int serverId);
// The object index of the group member in slot 0..7: the player's own
// object for the player's own server id; 0 for an empty or unknown slot.
int GetObjectIndexOfListSlot(int slot);
// The endpoint record 0..99 of the id; 0 when none.
int FindServerEndpoint(int id);
// 1 when record 1 of the endpoint table is in use, else 0.
int CurrentEndpointIndex();
