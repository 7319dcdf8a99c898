#pragma once

#include <cstdint>

// Game objects entering the world and their figures.

// Puts the object into the world: an object outside every loaded zone is
// removed (0); the player's own object and objects linked to it get their
// figure at once, creatures and players are left to the deferred build,
// other kinds are built now. 1 when the object stays.
int GameObjectEnterWorld(std::int32_t id);
// Offers an object for the deferred build: it becomes the pending one when
// none is pending or it is strictly nearer to the player than the pending
// one. Objects whose build failed are ignored; 0 clears the pending one.
int QueueFigureBuild(std::int32_t id);
// Builds the pending object's figure; 1 when there was one.
int BuildQueuedFigure();
// The figure of a creature, player or other figure object from its model
// number and monster row; the new figure index, 0 when none was made.
int BuildGameObjectFigure(std::int32_t id);
// The model node of a ground object or vehicle from its model number, placed
// at its position and heading; the object-node index, 0 when none was made.
int BuildGroundObjectModel(std::int32_t id);
