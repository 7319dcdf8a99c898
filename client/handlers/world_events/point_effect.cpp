/*
 * Creates an effect in the world, either at the player's position or at a point the payload gives.
 * The size is checked first, then the mode picks the position, and the six floats are tested
 * before the effect is created. A mode other than 0 or 1 creates nothing.
 */
#include <bit>
#include <cmath>

#include "client/handlers/world_events/world_event_messages.h"
#include "client/protocol/payload_reader.h"
#include "game/figures/effects/effect_instances.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr int kAtPlayer = 0;
constexpr int kAtPoint = 1;
// The last field is the float at offset 28, so the payload needs 28 + 4 = 32 bytes.
constexpr int kPointEffectSize = 32;

// The payload arrives unconverted: every field least significant byte first.
float FloatAt(PayloadReader& reader, int offset) { return std::bit_cast<float>(reader.U32LittleAt(offset)); }

}  // namespace

void ApplyPointEffect(const ServerMessage& message) {
    if (!PayloadHolds(message.code, message.length, kPointEffectSize)) return;
    PayloadReader reader(message.payload, message.length);
    const int mode = reader.U16LittleAt(0);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (mode == kAtPlayer) {
        const PlayerMotion* motion = Session().records.motion;
        if (motion == nullptr) return;
        x = motion->x - CurrentWorldOrigin().x;
        y = motion->y - CurrentWorldOrigin().y;
        z = motion->z;
    } else if (mode == kAtPoint) {
        x = FloatAt(reader, 4);
        y = FloatAt(reader, 8);
        z = FloatAt(reader, 12);
    } else {
        return;
    }
    const float values[3] = {FloatAt(reader, 20), FloatAt(reader, 24), FloatAt(reader, 28)};
    // The floats are raw payload bits, so a NaN or an infinity can arrive and has to be stopped
    // before EffectCreateAt.
    for (const float value : {x, y, z, values[0], values[1], values[2]}) {
        if (!std::isfinite(value)) {
            LogBadPayload(message.code, message.length, "a point or effect value is not a finite number");
            return;
        }
    }
    const int effect = static_cast<int>(reader.U32LittleAt(16));
    EffectCreateAt(x, y, -z, effect, 1.0f, 1.0f, values[0], values[1], values[2]);
}
