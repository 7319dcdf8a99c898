/*
 * Cuts the ties between an object that is going and the systems that know it by id or handle. The
 * horse and the follow are dealt with while the object is still in use, then its figure and node,
 * then the mount links and the text menu. Handles are set to 0 once released, so a repeated call
 * skips them.
 */
#include "game/play/lifecycle/object_release.h"

#include "game/figures/effects/effect_instances.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/effects/object_effect_endings.h"
#include "game/play/effects/timed_effects.h"
#include "game/play/mounts/mount_release.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/follow_target.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/model_nodes.h"

namespace {

// Takes an object out of use: its plate, figure and model node go.
void ReleaseInUseObject(std::int32_t id, GameObject& object) {
    TakeGameObjectOutOfUse(id);
    NamePlateClear(object.namePlate);
    object.namePlate = 0;
    // Timed effects hang on ground objects' model nodes as well as on figures.
    EndAllTimedEffects(id);
    if (object.figureId != 0) {
        EndAllAttachedGroups(id);
        DestroyFigure(object.figureId);
        object.figureId = 0;
    }
    if (object.modelHandle != 0) {
        // The collision entry is found by the model handle, so it goes before the node and the
        // handle do.
        if (object.collisionRegistered != 0) {
            RemoveModelNode(object.modelHandle);
        }
        if (object.siegePhase != 0) {
            EffectFree(object.siegeEffect);
        }
        EffectFree(object.siegeProjectile);
        ObjectNodeRemove(object.modelHandle);
        object.modelHandle = 0;
        object.siegeEffect = 0;
        object.siegeProjectile = 0;
    }
}

}  // namespace

void ReleaseGameObject(std::int32_t id) {
    GameObject& object = GetGameObject(id);
    if (object.horseId != 0) {
        RemoveHorse(id);
    }
    if (id != 0 && GetFollowTarget() == id) {
        StopFollowTarget();
    }
    if (object.inUse != 0) {
        ReleaseInUseObject(id, object);
    }
    CheckPlayerMount();
    // The rider's slot may itself be out of use; its link is cleared only while it is active.
    if (object.riderId > 0 && IsGameObjectActive(object.riderId)) {
        GetGameObject(object.riderId).mountId = 0;
    }
    if (object.kind == kGroundObjectKind) {
        EndAllAttachedGroups(id);
    }
    DismountPassengers(id);
    // The speaker is known by server id, not by table id, and 0 matches no speaker.
    if (object.serverId != 0 && TextMenuSpeaker() == static_cast<std::int32_t>(object.serverId)) {
        SetTextMenuSpeaker(0);
    }
}
