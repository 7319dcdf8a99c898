#include "game/play/setup/play_start.h"

#include "game/figures/appearance/object_look.h"
#include "game/play/helpers/player_helpers.h"
#include "game/play/lifecycle/object_release.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_table_hooks.h"
#include "game/world/play_queries.h"
#include "sound/system/sound_system.h"

namespace {

void StopObjectSounds(const GameObject& object) {
    StopAnimationSound(static_cast<int>(object.boundSound));
    StopSound(object.ambientSound);
    StopSound(object.extraSound);
}

}  // namespace

void ConnectPlayHooks() {
    ObjectTableHooks table;
    table.resetLook = ResetObjectLook;
    table.releaseObject = ReleaseGameObject;
    table.addSoundEmitter = [](std::int32_t id) { AddSoundEmitter(id, 0.0f, 0.0f, 0.0f, 0); };
    table.removeSoundEmitter = RemoveSoundEmitter;
    table.stopSounds = StopObjectSounds;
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
