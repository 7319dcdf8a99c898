/*
 * Rebuilds a keep piece from scratch under its server id: the old object goes, then a fresh ground
 * object is filled, named and entered into the world.
 */
#include "client/handlers/objects/keep_piece_object.h"

#include "client/handlers/objects/object_update_steps.h"
#include "client/state/object_lookups.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr std::uint16_t kPieceSize = 50;

}  // namespace

int CreateKeepPieceObject(int serverId, float x, float y, int keep, int piece) {
    const int existing = FindNonPlayerObject(serverId);
    if (existing > 0) {
        RemoveGameObject(existing);
    }
    const int object = CreateGameObject(kGroundObjectKind);
    // The old object is already gone here, so a full table leaves the piece without an object.
    if (object == 0) {
        return 0;
    }
    GameObject& o = GetGameObject(object);
    o.x = x;
    o.y = y;
    o.z = 0.0f;
    o.keepId = keep;
    o.keepPieceIndex = static_cast<std::int16_t>(piece);
    o.structurePiece = 1;
    o.serverId = static_cast<std::uint32_t>(serverId);
    o.size = kPieceSize;
    o.opacity = 100;
    o.groundClamped = 1;
    o.speed = 0.0f;
    SetGameObjectName(object, kObjectName, "Keep Piece");
    StampAndEnterWorld(object);
    return object;
}
