/*
 * Keeps one copy of the two callbacks and answers 0 or false while the matching callback is null.
 */
#include "game/world/play_queries.h"

namespace {

WorldPlayQueries queries;

}  // namespace

void SetWorldPlayQueries(const WorldPlayQueries& playQueries) { queries = playQueries; }

int WorldPlayerMount() { return queries.playerMount != nullptr ? queries.playerMount() : 0; }

bool WorldCanClimbWalls() { return queries.canClimbWalls != nullptr && queries.canClimbWalls(); }
