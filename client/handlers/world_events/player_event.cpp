/*
 * Plays the sound of an event for the player's own figure. A payload naming another server id, or
 * an event kind other than 1 and 2, does nothing.
 */
#include "client/handlers/world_events/world_event_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/player/player_records.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kLevelChanged = 1;
constexpr int kJingle = 2;

}  // namespace

void ApplyPlayerEvent(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (reader.U16At(0) != GetPlayerStat(kOwnServerIdStat)) return;
    const int kind = reader.U8At(2);
    const int sound = reader.U8At(3);
    if (kind == kLevelChanged) {
        PlayInterfaceSound(Client().choice.currentRealm, sound, 0);
        // All plates are recoloured, not just the player's own.
        RefreshAllNamePlateColors();
    } else if (kind == kJingle && !IsMusicFading()) {
        // A jingle that arrives while music is fading is dropped, not played later.
        PlayEventSound(Client().choice.currentRealm, sound, 0);
    }
}
