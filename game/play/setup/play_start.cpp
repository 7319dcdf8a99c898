#include "game/play/setup/play_start.h"

#include "game/figures/appearance/object_look.h"
#include "game/play/helpers/player_helpers.h"
#include "game/play/lifecycle/object_release.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_table_hooks.h"
#include "game/world/play_queries.h"

void ConnectPlayHooks() {
    ObjectTableHooks table;
    table.resetLook = ResetObjectLook;
    table.releaseObject = ReleaseGameObject;
    SetObjectTableHooks(table);
    WorldPlayQueries world;
    world.playerMount = GetPlayerMount;
    world.canClimbWalls = CanClimbWalls;
    SetWorldPlayQueries(world);
}

void InitGameObjectTable() {
    ConnectPlayHooks();
    CreateGameObjectTable();
}
