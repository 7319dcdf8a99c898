#pragma once

// The player session table, the server endpoints and the objects of the
// client's copy of the world.
void ClearSessionTable();
void ClearServerEndpoints();
void RemoveAllGameObjects();
