#pragma once

// Creates the ground object of one piece of a keep at (x, y) on z 0 under
// the server id, replacing any other non-player object of that id. Returns
// the object id, 0 when no slot is free.
int CreateKeepPieceObject(int serverId, float x, float y, int keep, int piece);
