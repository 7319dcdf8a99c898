/*
 * Drops sessions and objects that have had no update for more than 60 seconds. The session rows go
 * first, together with their player objects; the second pass then takes the player figures,
 * creatures and vehicles that are left. The player's own figure is spared in that pass.
 */
#include "client/session/world_session.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr std::uint32_t kStaleMs = 60000;

bool Stale(std::uint32_t lastUpdate, std::uint32_t now) {
    // Unsigned subtraction keeps the age right when the clock wraps: 0x100 - 0xFFFFFF00 is 512 ms.
    return now - lastUpdate > kStaleMs;
}

}  // namespace

void SweepStaleObjects() {
    const std::uint32_t now = ObjectClockMs();
    for (int row = 1; row < kSessionRows; ++row) {
        const SessionRow& session = Sessions().rows[row];
        if (session.sessionId != -1 && Stale(session.lastUpdate, now)) {
            // Copied because session refers to the row that is about to be removed.
            const int id = session.sessionId;
            RemovePlayerObjectOfSession(id);
            RemoveSessionRow(id);
        }
    }
    // Without a player state this is 0, which matches no id of the loop below.
    const std::int32_t own = Session().records.state != nullptr ? Session().records.state->ownObjectId : 0;
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id) {
        const GameObject& object = GetGameObject(id);
        if (object.inUse == 0 || object.mountModel != 0 || !Stale(object.lastUpdate, now)) {
            continue;
        }
        if (object.kind == kPlayerFigureKind && id != own) {
            const int row = FindSessionRowByObjectId(static_cast<int>(object.serverId));
            if (row > 0) {
                RemoveSessionRow(Sessions().rows[row].sessionId);
            }
            RemoveGameObject(id);
        } else if (object.kind == kCreatureKind || (object.kind == kGroundObjectKind && object.isVehicle != 0)) {
            RemoveGameObject(id);
        }
    }
}
