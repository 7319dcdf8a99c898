#pragma once

// The character's lists and the ground objects around the player, kept as
// the player enters, crosses and leaves the world.

// Empties the group, the quest journal texts, the effects bar, every list
// and line table, the experience counters and the player's target.
void ResetCharacterLists();
// When the player's 4096-unit cell or house changed (or when forced): tells
// the service and begins the removal of ground objects more than one cell
// away (two for objects flagged at creation), except those kept.
void PruneDistantObjects(int forced);
