/*
 * Forwards the keep list's scene steps to the world's keep functions and the game object table,
 * keeping no state of its own. A scene is the number CreateScene gets from CreateKeep, and the
 * piece steps address a piece by that number plus a piece index. Objects are a separate series of
 * ids, made by CreateComponentObject and then placed, levelled or removed by id. The keep
 * functions disagree on argument order, some taking the piece before the scene; since these are
 * all plain ints, a swapped pair would still compile.
 */
#include "ui/windows/frontier/world_keep_scene.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/helpers/near_collidees.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_animation.h"
#include "game/world/keeps/keep_building.h"
#include "game/world/keeps/keep_damage.h"
#include "game/world/keeps/keep_fittings.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/zones/zone_cells.h"

namespace {

// The pieces' models are made at their own size.
constexpr float kPieceBaseScale = 1.0f;

}  // namespace

bool WorldKeepScene::FrontierDataLoaded() { return AreFrontierKeepsLoaded(); }
void WorldKeepScene::LoadFrontierData() { LoadFrontierKeeps(); }
float WorldKeepScene::PieceBaseScale() { return kPieceBaseScale; }
float WorldKeepScene::TerrainHeight(float x, float y) { return GetTerrainHeight(x, y); }

// Without a motion record both outputs become 0, so the caller gets defined values in either case.
void WorldKeepScene::PlayerPosition(float* x, float* y) {
    const PlayerMotion* motion = Session().records.motion;
    *x = motion != nullptr ? motion->x : 0.0f;
    *y = motion != nullptr ? motion->y : 0.0f;
}

// Puts nearby objects back on the floor, changing only z; the old z goes into the floor lookup as
// well.
void WorldKeepScene::ReseatObjectsNear(float x, float y, float range) {
    for (std::int32_t id = 1; id <= GameObjectHighestUsed(); ++id) {
        if (!IsGameObjectActive(id)) continue;
        GameObject& object = GetGameObject(id);
        // The larger axis distance decides, so the area is a square: with range 100, an object 90
        // away on both axes is included although it is about 127 away.
        if (std::fmax(std::fabs(object.x - x), std::fabs(object.y - y)) > range) continue;
        object.z = GetFloorHeight(object.x, object.y, object.z, false);
    }
}

void WorldKeepScene::AdvanceAnimations(float seconds) { AdvanceKeepAnimations(seconds); }

int WorldKeepScene::CreateScene(int realm, int keepId, std::uint32_t x, std::uint32_t y, std::uint32_t z, int heading,
                                int tier) {
    // The origin is read at the moment of the call, so the keep is created against the one in
    // force then.
    const WorldOrigin& origin = CurrentWorldOrigin();
    return CreateKeep(realm, keepId, x, y, z, static_cast<std::uint32_t>(origin.x), static_cast<std::uint32_t>(origin.y),
                      heading, tier);
}

void WorldKeepScene::DestroyScene(int scene) { RemoveKeep(scene); }
void WorldKeepScene::SetRealmAndTier(int scene, int realm, int tier) { SetKeepRealmAndLevel(realm, scene, tier); }
void WorldKeepScene::ClearHookpointMarkers(int scene) { ClearKeepHookpointMarkers(scene); }
void WorldKeepScene::ShowHookpoint(int scene, int piece, int code) { SetHookpointMarker(scene, piece, code, true); }
void WorldKeepScene::MarkChanged(int scene) { MarkKeepChanged(scene); }

// The piece kind picks the tier and the damage state its model; the models
// carry their own scale, so the size code's scale is not applied.
void WorldKeepScene::AddPiece(int scene, int piece, int kind, int damageState, float x, float y, float z, float,
                              int gameObject) {
    // Kind and damage state go ahead of scene and piece here, and the 0.0f after z is the same for
    // every piece.
    AddKeepPiece(kind, damageState, scene, piece, x, y, z, 0.0f, gameObject);
}

void WorldKeepScene::RemovePiece(int scene, int piece) { RemoveKeepPiece(piece, scene); }
bool WorldKeepScene::PieceInCollision(int scene, int piece) { return IsKeepPieceRegistered(piece, scene) != 0; }
// Both calls take the scene first, unlike the registration query above.
void WorldKeepScene::SetPieceInCollision(int scene, int piece, bool on) {
    if (on)
        AddPieceToCollision(scene, piece);
    else
        RemovePieceFromCollision(scene, piece);
}
void WorldKeepScene::ApplyDamageStage(int scene, int piece, int stage, bool animate) {
    // The last argument is inverted: animate true passes 0, false passes 1.
    SetPieceDamageState(piece, scene, stage, animate ? 0 : 1);
}
void WorldKeepScene::ApplyPieceFlag(int scene, int piece, bool on) { SetPieceClimbable(piece, scene, on); }
void WorldKeepScene::SettlePiece(int scene, int piece) { SavePieceState(piece, scene); }
void WorldKeepScene::PlayDestruction(int scene, int piece) { CreatePieceRubble(scene, piece); }
void WorldKeepScene::ApplyDoor(int scene, int piece, int slot, int state) { SetKeepDoorState(slot, scene, piece, state); }

int WorldKeepScene::CreateComponentObject(int objectId, float x, float y, int keepId, int index) {
    // An object with the same server id goes first, so the id doesn't end up on two objects. It
    // stays removed even if the creation below fails.
    if (const int old = FindObjectByServerId(objectId)) RemoveGameObject(old);
    const std::int32_t id = CreateGameObject(kGroundObjectKind);
    if (id == 0) return 0;
    GameObject& object = GetGameObject(id);
    object.serverId = static_cast<std::uint32_t>(objectId);
    object.x = x;
    object.y = y;
    object.keepId = keepId;
    object.keepPieceIndex = static_cast<std::int16_t>(index);
    object.structurePiece = 1;
    // Marked only after the fields above are filled in.
    MarkGameObjectInUse(id);
    return id;
}

void WorldKeepScene::RemoveObject(int object) { RemoveGameObject(object); }

// Leaves z untouched; in this class only ReseatObjectsNear sets it.
void WorldKeepScene::PlaceObject(int object, float x, float y, const char* name, int level) {
    GameObject& record = GetGameObject(object);
    record.x = x;
    record.y = y;
    record.level = level;
    SetGameObjectName(object, kObjectName, name);
}

void WorldKeepScene::SetObjectLevel(int object, int level) { GetGameObject(object).level = level; }
