#include "game/play/player/player_object.h"

#include "game/figures/appearance/character_appearance.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/plates/object_plates.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/records/monster_values.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/collision_groups.h"

namespace {

// The character's model, size and appearance; the local player's object
// neither moves by itself nor takes part in the creature collisions.
void TakeCharacterFigure(std::int32_t id, const PlayerState& player) {
    GameObject& object = GetGameObject(id);
    object.speed = 0.0f;
    object.acceleration = 0;
    object.monsterId = player.modelRow;
    object.nifModel = player.figureModel;
    object.scalePercent = static_cast<std::uint16_t>(ScaleOfBuild(player.sizeClass));
    RefreshObjectSize(object);
    object.radius = 0;
    object.hoverHeight = RollHoverHeight(player.modelRow);
    CharacterAppearance looks;
    for (int i = 0; i < kCharacterShapeValues; ++i) looks.shape[i] = static_cast<std::int8_t>(player.moreAppearance[i]);
    for (int i = 0; i < kCharacterAppearanceBytes; ++i) looks.bytes[i] = player.appearance[i];
    ApplyCharacterAppearance(id, looks);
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
    TakeCharacterFigure(id, *player);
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
