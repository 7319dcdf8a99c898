#include "game/objects/table/game_object_table.h"

void InitGameObjectTable() {
    // provisional: the full version creates the 2000 object slots and their name tables
}

void FreeGameObjectTable() {
    // provisional: the full version frees the object slots and their name tables
}
