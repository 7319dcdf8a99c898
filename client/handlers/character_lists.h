#pragma once

// The player's ability, effect and object lists kept for the interface.

// Empties the lists the interface shows for the character.
void ResetCharacterLists();
// Drops the list entries of objects far from the player; forced also drops
// the ones kept for a while.
void PruneDistantObjects(int forced);
