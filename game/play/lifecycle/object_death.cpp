/*
 * Sorts an ending object into one of three outcomes, tested in order: a creature with a figure
 * turns into a corpse, a ground object destroyed under a record with the fade flag stays where it
 * is, and the rest leave the table at once. The two that stay lose their server id and get a
 * corpse timer, which is started here but not counted down.
 */
#include "game/play/lifecycle/object_death.h"

#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_death.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/mounts/mount_release.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/water/water_queries.h"

namespace {

void BecomeCorpse(std::int32_t id) {
    GameObject& corpse = GetGameObject(id);
    corpse.speed = 0.0f;
    corpse.turnRate = 0;
    corpse.size = 0;
    corpse.verticalSpeed = 0.0f;
    corpse.kind = kCorpseKind;
    corpse.posture = 0;
    corpse.serverId = 0;
    corpse.followServerId = 0;
    corpse.groundClamped = 1;
    // The drop to the floor comes before IsObjectOnGround and PlaceFigure, so that both work with
    // the final z.
    if (corpse.freeVertical != 0 && corpse.swimming == 0) {
        corpse.freeVertical = 0;
        corpse.z = GetObjectFloorHeight(id);
    }
    corpse.corpseTimer = kCorpseTime;
    NamePlateClear(corpse.namePlate);
    corpse.namePlate = 0;
    FigurePlayDeath(corpse.figureId);
    if (IsObjectOnGround(id)) corpse.deadPose = 1;
    PlaceFigure(corpse.figureId, corpse.x, corpse.y, corpse.z, corpse.heading, 0.0f);
    RemoveAllObjectEffectGroups(id);
}

bool StaysDestroyed(const GameObject& object) {
    return object.kind == kGroundObjectKind && object.destroyed != 0 &&
           GetObjectRecord(object.objectRow).column[ObjectRecord::kFadeFlagColumn] != 0;
}

}  // namespace

void KillGameObject(std::int32_t id) {
    GameObject& object = GetGameObject(id);
    if (object.inUse == 0) return;
    // BecomeCorpse changes the kind, so a second call for the same object no longer takes this
    // branch.
    if (object.kind == kCreatureKind && object.figureId != 0) {
        BecomeCorpse(id);
        return;
    }
    if (StaysDestroyed(object)) {
        object.speed = 0.0f;
        object.serverId = 0;
        object.corpseTimer = kCorpseTime;
        DismountPassengers(id);
        return;
    }
    RemoveGameObject(id);
}
