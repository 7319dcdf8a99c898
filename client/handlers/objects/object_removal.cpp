/*
 * Takes an object away in the way the message's kind asks: 0 lets it die, with a sound or its fade
 * flag, 1 removes it at once, and 2 ends a player's session together with the figure. Other kinds
 * do nothing.
 */
#include "client/handlers/object_updates.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/play/lifecycle/object_death.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kDisappearSoundColumn = 4;

void FadeOut(int object) {
    GameObject& o = GetGameObject(object);
    if (o.kind == kCreatureKind || o.kind == kPlayerFigureKind) {
        PlayCreatureSoundAt(o.monsterId, kDisappearSoundColumn, o.x, o.y, o.z, 0);
    } else if (o.kind == kGroundObjectKind && GetObjectRecord(o.objectRow).column[ObjectRecord::kFadeFlagColumn] != 0) {
        // Marked before the kill, so the flag is already in place when KillGameObject runs.
        o.destroyed = 1;
    }
    KillGameObject(object);
}

}  // namespace

void ApplyObjectRemove(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const int kind = reader.U16At(2);
    if (kind == 2) {
        const int row = FindSessionRowByObjectId(serverId);
        const int session = row > 0 ? Sessions().rows[row].sessionId : 0;
        if (session > 0) {
            // The figure goes first, while the row that ties the session to its object id still
            // exists.
            RemovePlayerObjectOfSession(session);
            RemoveSessionRow(session);
        }
        return;
    }
    const int object = FindObjectByServerId(serverId);
    if (object <= 0) {
        return;
    }
    if (kind == 0) {
        FadeOut(object);
    } else if (kind == 1) {
        RemoveGameObject(object);
    }
}
