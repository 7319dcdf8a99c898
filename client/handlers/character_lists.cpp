#include "client/handlers/character_lists.h"

void ResetCharacterLists() {
    // provisional: the full version empties the ability, effect, group and trainer lists of the character
}

void PruneDistantObjects(int) {
    // provisional: the full version removes the list entries of objects beyond the view range
}
