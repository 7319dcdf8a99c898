#include "game/play/player/player_object.h"

#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/plates/object_plates.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/records/monster_values.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_appearance.h"
#include "game/world/collision/collision_groups.h"

namespace {

// The character's model, size and appearance; the local player's object
// neither moves by itself nor takes part in the creature collisions.
void TakeCharacterFigure(GameObject& object, const PlayerState& player) {
    object.speed = 0.0f;
    object.acceleration = 0;
    object.monsterId = player.modelRow;
    object.nifModel = player.figureModel;
    object.scalePercent = static_cast<std::uint16_t>(ScaleOfBuild(player.sizeClass));
    RefreshObjectSize(object);
    object.radius = 0;
    object.hoverHeight = RollHoverHeight(player.modelRow);
    const std::uint8_t* a = player.appearance;
    const std::uint8_t* b = player.moreAppearance;
    SetAppearanceValues(object, {a[0], a[1], a[2], a[3], a[4], a[5]});
    SetAppearanceIndices(object, {a[6], a[7], b[0], b[1], b[2], b[3], b[4]});
}

}  // namespace

std::int32_t CreatePlayerObject() {
    PlayerState* player = Session().records.state;
    if (player == nullptr) {
        return 0;
    }
    const std::int32_t id = CreateGameObject(kPlayerFigureKind);
    if (id == 0) {
        return 0;
    }
    GameObject& object = GetGameObject(id);
    object.serverId = static_cast<std::uint32_t>(GetPlayerStat(kOwnServerIdStat));
    if (const PlayerNameRecord* names = Session().records.name) {
        SetGameObjectName(id, kObjectName, names->name);
    }
    TakeCharacterFigure(object, *player);
    object.onLowFloor = 1;
    object.nearGround = 1;
    object.onGround = 1;
    MarkGameObjectInUse(id);
    player->ownObjectId = id;
    SyncPlayerObject(player);
    if (BuildGameObjectFigure(id) != 0) {
        PutNamePlate(id, ComposeOwnNamePlate(id));
    }
    return id;
}

void ReleasePlayerObject(PlayerState* player) {
    if (player == nullptr || player->ownObjectId == 0) {
        return;
    }
    const GameObject& object = GetGameObject(player->ownObjectId);
    if (object.figureId != 0) {
        UnregisterPlayerNode(GetFigureRoot(object.figureId));
    }
    if (object.inUse != 0) {
        RemoveGameObject(player->ownObjectId);
    }
}
