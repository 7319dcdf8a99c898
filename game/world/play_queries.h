#pragma once

// What the world asks of the play floor above it: the camera and the
// player's collision depend on the ridden mount and on wall climbing. The
// play floor hands the answers over when it starts; until then the player
// rides nothing and climbs no walls.
struct WorldPlayQueries {
    // The object the player rides, 0 none (a mount no longer rideable is
    // left on the way).
    int (*playerMount)() = nullptr;
    // The player has the wall-climbing ability or its effect.
    bool (*canClimbWalls)() = nullptr;
};

void SetWorldPlayQueries(const WorldPlayQueries& queries);
int WorldPlayerMount();
bool WorldCanClimbWalls();
