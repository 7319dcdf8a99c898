#pragma once

struct PlayerState;

// The world session: one frame after another until the session ends.
// 1 after a zone change (run again at once), otherwise the next game state.
int RunWorldSession(PlayerState* player);
// Tears the world down at shutdown.
void TearDownWorld();
