#include "client/session/session_table.h"

void ClearSessionTable() {
    // provisional: the full version empties the player session table
}

void ClearServerEndpoints() {
    // provisional: the full version empties the server endpoint table
}

void RemoveAllGameObjects() {
    // provisional: the full version removes every object in view
}
