/*
 * Puts houses, keep pieces and ground objects into the world's collision as the player comes near
 * and takes them out as the player leaves, and registers near houses and keep pieces for shadows
 * and near pieces as rain shelter. Each of the three update functions reads the player's motion
 * record, does nothing without one, and walks its own table. Every join or leave also writes a
 * mark kept for that object, and the two must change together.
 */
#include "game/world/helpers/near_collidees.h"

#include <cmath>

#include "game/environment/weather/precipitation_shelters.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/collision/model_nodes.h"
#include "game/world/housing_hooks.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_records.h"

namespace {

constexpr float kFixtureShadowReach = 2048.0f;
constexpr float kGroundObjectReach = 1024.0f;
// A keep piece keeps the rain off this far beyond its height grid's radius.
constexpr float kShelterReach = 512.0f;

void SwitchKeepPiece(int piece, int keep, float x, float y) {
    // The near test decides; any answer other than add or remove leaves the piece and its mark as
    // they are.
    switch (KeepPieceNearTest(piece, keep, x, y)) {
        case kKeepPieceAdd:
            AddPieceToCollision(keep, piece);
            break;
        case kKeepPieceRemove:
            RemovePieceFromCollision(keep, piece);
            break;
        default:
            break;
    }
}

}  // namespace

// The keep comes first here, but the calls inside take the piece first. Both are plain ints, so
// the compiler will not notice a swap.
void AddPieceToCollision(int keep, int piece) {
    AddWorldCollidee(KeepGetPieceNode(piece, keep));
    SetKeepPieceRegistered(piece, keep, 1);
}

void RemovePieceFromCollision(int keep, int piece) {
    RemoveWorldCollidee(KeepGetPieceNode(piece, keep));
    SetKeepPieceRegistered(piece, keep, 0);
}

void UpdateNearHouses() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const HousingHooks& housing = Housing();
    for (int slot = 0; slot < kHouseSlotCount; ++slot) {
        NiAVObject* node = housing.houseNode(slot);
        // An empty slot has no node; skipping it also keeps null out of the collision calls below.
        if (node == nullptr) continue;
        const int change = housing.collisionChange(slot, motion->x, motion->y);
        if (change == kHouseJoinsCollision) {
            AddWorldCollidee(node);
            housing.setCollisionFlag(slot, true);
        } else if (change == kHouseLeavesCollision) {
            RemoveWorldCollidee(node);
            housing.setCollisionFlag(slot, false);
        }
        const float distance = housing.distance(slot, motion->x, motion->y);
        // The distance is -1 for an empty slot, which the lower bound rejects; 0 still counts as
        // near.
        if (distance >= 0.0f && distance < kFixtureShadowReach) ShadowRegisterHouse(0, slot);
    }
}

void UpdateNearKeepPieces() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    for (int keep = 0; keep < kKeepRecordCount; ++keep) {
        if (!IsKeepLoaded(keep)) continue;
        for (int piece = 0; piece < kKeepPieces; ++piece) {
            if (!IsKeepPieceLoaded(piece, keep)) continue;
            SwitchKeepPiece(piece, keep, motion->x, motion->y);
            const float distance = GetKeepPieceDistance(piece, keep, motion->x, motion->y);
            if (distance > 0.0f && distance < kFixtureShadowReach) ShadowRegisterKeepPiece(0, keep, piece);
            // A piece with a grid radius of 300 shelters at any distance below 812. This test
            // stands apart from the shadow's 2048 limit, so a very large piece can shelter without
            // casting a shadow.
            if (distance < static_cast<float>(GetKeepPieceGridRadius(piece, keep)) + kShelterReach)
                ShelterAddKeepPiece(keep, piece);
        }
    }
}

void UpdateNearGroundObjects() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    // Id 0 stands for no object, so the walk starts at 1.
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id) {
        GameObject& object = GetGameObject(id);
        if (object.inUse == 0 || object.kind != kGroundObjectKind || object.modelHandle == 0 ||
            object.hasCollisionSwitch == 0)
            continue;
        // Near is a square, not a circle: an object 1000 away on both axes is in, though it is
        // about 1414 away in a straight line.
        const bool near = std::fabs(object.x - motion->x) < kGroundObjectReach &&
                          std::fabs(object.y - motion->y) < kGroundObjectReach;
        // The mark makes this act only when the border is crossed, so a model is not added again
        // on each pass. Joining and leaving share the same 1024 limit, with no gap between them.
        if (near && object.collisionRegistered == 0) {
            AddModelNode(object.modelHandle);
            object.collisionRegistered = 1;
        } else if (!near && object.collisionRegistered != 0) {
            RemoveModelNode(object.modelHandle);
            object.collisionRegistered = 0;
        }
    }
}
