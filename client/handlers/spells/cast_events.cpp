/*
 * Starts and ends the presentation of a cast on its caster. The start checks the spell number
 * before it is used as a row index, then decides whether the cast is animated; the end stops what
 * may still be running on the caster.
 */
#include "client/handlers/spells/spell_events.h"
#include "client/handlers/spells/spell_rows.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/play/combat/cast_presentation.h"
#include "game/figures/objects/object_animation.h"
#include "game/play/effects/cast_effects.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

// The caster moves: its speed, or for the player the player's own speed.
bool CasterMoves(int caster) {
    // The player's own speed comes from the session's motion record; without one the player counts
    // as standing still.
    if (IsOwnObject(caster)) {
        const PlayerMotion* motion = Session().records.motion;
        return motion != nullptr && motion->speed1 != 0.0f;
    }
    return GetGameObject(caster).speed != 0.0f;
}

}  // namespace

void ApplyCastStart(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int spell = reader.U16At(2);
    if (spell != 0 && !IsSpellNumber(spell)) {
        LogBadPayload(message.code, message.length, "spell number out of range");
        return;
    }
    const int caster = FindObjectOrOwn(reader.U16At(0));
    if (caster == 0 || spell == 0) return;
    const bool channelled = SpellValue(spell, spell_column::kCastKind) == kChannelledKind;
    // A channelled spell goes without its animation while the caster moves or holds a combat
    // stance. Other spells keep it.
    const bool withAnimation = !(channelled && (CasterMoves(caster) || GetGameObject(caster).combatStance != 0));
    // The time arrives in tenths of a second, so 25 becomes 2500 ms.
    PresentCast(caster, reader.U16At(4) * 100, spell, withAnimation);
}

void ApplyCastEnd(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int caster = FindObjectOrOwn(reader.U16At(0));
    if (caster == 0) return;
    GameObjectStopAnimation(caster, reader.U16At(2));
    EndCastLoop(caster);
    EndCastEffects(caster);
    StopCastSounds(caster);
}
