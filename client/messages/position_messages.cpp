/*
 * Reports the player's position and heading to the server. SendPlayerPositionTick compares the
 * current motion with the snapshot from its previous call and picks the full report, the short one
 * or none, stepping a counter from 0 to 7. Both reports pack state into shared bit fields through
 * the helpers here and SelectionBits. The full report also clears input marks in the session's
 * selection, so sending it changes what later reports contain.
 */
#include "client/messages/position_messages.h"

#include <cmath>

#include "client/state/service_replies.h"
#include "client/handlers/stealth_state.h"
#include "client/messages/message_online.h"
#include "client/messages/selection_bits.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

constexpr int kTicks = 8;
constexpr float kSpeedDeadZone = 32.0f;

// The motion seen by the previous SendPlayerPositionTick call, plus the tick the next call will
// use.
struct ReportState {
    int tick = 0;
    std::int32_t object = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t heading = 0;
};
ReportState lastReport;

// The order sets the priority: a special action hides the action 23 flag, and either hides the
// movement mode. Results stay within 0 to 7 because SendPlayerPosition gives them three bits.
int ActionCode(const PlayerState& state) {
    if (state.specialAction != 0) {
        return 5;
    }
    if (GetGameObject(state.ownObjectId).action23Flag != 0) {
        return 4;
    }
    switch (state.movementMode) {
        case 1: return 1;
        case 2: return 2;
        case 3:
        case 4:
        case 21: return 3;
        case 7: return 7;
        default: return 0;
    }
}

// The first speed field: its truncated magnitude modulo 512 beyond 32.0,
// bit 9 for a negative one; else 1 when the player moved or the second
// speed field is set.
unsigned SpeedBits(const PlayerMotion& motion) {
    const float speed = motion.speed1;
    unsigned bits = 0;
    if (std::fabs(speed) > kSpeedDeadZone) {
        bits = static_cast<unsigned>(std::fabs(speed)) & 0x1FF;
    }
    if (bits == 0) {
        // This is also reached when the mask leaves nothing, as for a speed of exactly 512. For
        // comparison, a speed of -40.5 gives 40 with bit 9 set, or 0x228.
        return Session().selection.moved != 0 || motion.speed2 != 0.0f ? 1u : 0u;
    }
    return speed < 0.0f ? bits | 0x200 : bits;
}

// Any of the low four key bits sets 0x2000. Bit 0x10 takes precedence over 0x20, so keys 0x31 give
// 0x6000.
unsigned MovementKeyBits() {
    const std::uint32_t keys = Session().selection.movementKeys;
    unsigned bits = (keys & 0x0F) != 0 ? 0x2000u : 0u;
    if ((keys & 0x10) != 0) {
        bits |= 0x4000;
    } else if ((keys & 0x20) != 0) {
        bits |= 0x8000;
    }
    return bits;
}

unsigned HealthByte(const PlayerState& state) {
    // Health is cut to seven bits to leave bit 7 free for the state mark.
    const unsigned health = static_cast<unsigned>(GetGameObject(state.ownObjectId).health) & 0x7F;
    return Session().selection.stateFlags != 0 ? health | 0x80 : health;
}

unsigned FlagByte(const PlayerState& state, const PlayerMotion& motion) {
    return (Session().selection.secondStateFlag != 0 ? 0x80u : 0u) | (state.movementMode == 1 ? 0x40u : 0u) |
           SelectionBits(0x20, 0x10, 0x08, 0x04) | (motion.onGround != 0 ? 0x02u : 0u);
}

bool Unchanged(const PlayerState& state, const PlayerMotion& motion) {
    // Tick 0 never counts as unchanged, which forces a full report once in every eight ticks even
    // when standing still. A mounted player is never unchanged either.
    return lastReport.tick != 0 && state.ownObjectId == lastReport.object && motion.x == lastReport.x &&
           motion.y == lastReport.y && motion.z == lastReport.z && Session().selection.forcedFullUpdate == 0 &&
           GetPlayerMount() == 0;
}

}  // namespace

void SendPlayerPosition(const PlayerState* state, int tick, int mode) {
    const PlayerMotion* motion = Session().records.motion;
    if (!MessagesOnline() || state == nullptr || motion == nullptr) {
        return;
    }
    MessageWriter writer(18);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    // Three parts share this word without overlapping: speed in bits 0 to 9, the action code in
    // bits 10 to 12 and the keys in bits 13 to 15.
    writer.U16(2, SpeedBits(*motion) | static_cast<unsigned>(ActionCode(*state)) << 10 | MovementKeyBits());
    writer.U16(4, SignMagnitude(motion->z, 0x7FFF, 0x8000));
    writer.U16(6, static_cast<unsigned>(WldWorldToZoneX(motion->x, motion->y)));
    writer.U16(8, static_cast<unsigned>(WldWorldToZoneY(motion->x, motion->y)));
    writer.U16(10, static_cast<unsigned>(WldGetZoneAtPoint(motion->x, motion->y)));
    // Heading uses bits 0 to 11, the underwater mark bit 12 and the tick bits 13 to 15. Heading
    // 100 under water on tick 3 gives 100 + 4096 + 24576 = 28772.
    writer.U16(12, (static_cast<unsigned>(motion->heading) & 0xFFF) + (motion->underWater != 0 ? 4096u : 0u) +
                       static_cast<unsigned>(tick & 7) * 8192);
    unsigned vertical = SignMagnitude(motion->speed3, 0xFFF, 0x1000);
    if (mode == 2) {
        vertical += 0x8000;
    } else if (mode == 3) {
        // Mode 3 discards the measured speed and sends a fixed word, while mode 2 keeps it and
        // adds the top bit.
        vertical = 0x9FFF;
    }
    writer.U16(14, vertical);
    writer.U8(16, FlagByte(*state, *motion));
    writer.U8(17, HealthByte(*state));
    // The key bits above the low four and the moved mark are used up by one report. They are
    // cleared after SpeedBits and MovementKeyBits have read them, or the report would miss them.
    Session().selection.movementKeys &= 0x0F;
    Session().selection.moved = 0;
    ConvertClientWords0To14(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::PlayerPosition, 0xFFFF);
}

void SendPlayerHeading(const PlayerState* state, int value) {
    const PlayerMotion* motion = Session().records.motion;
    if (!MessagesOnline() || state == nullptr || motion == nullptr) {
        return;
    }
    MessageWriter writer(10);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U16(2, static_cast<unsigned>(motion->heading));
    // The bits for movement mode 1 and for standing on the ground are removed, so the short report
    // never carries them.
    writer.U8(5, FlagByte(*state, *motion) & ~0x42u);
    writer.U8(6, static_cast<unsigned>(value));
    writer.U8(8, HealthByte(*state));
    writer.U8(9, static_cast<unsigned>(ActionCode(*state)));
    ConvertClientWords0And2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::PlayerHeading, 0xFFFF);
}

void SendPlayerPositionTick(const PlayerState* state) {
    const PlayerMotion* motion = Session().records.motion;
    if (state == nullptr || motion == nullptr) {
        return;
    }
    if (!Unchanged(*state, *motion)) {
        SendPlayerPosition(state, lastReport.tick, 0);
    } else if (motion->heading != lastReport.heading || lastReport.tick == 4) {
        // On tick 4 the short report goes out even if the heading is the same.
        SendPlayerHeading(state, lastReport.tick);
    } else if (StealthFlag != 0 && lastReport.tick % 2 == 0) {
        // With the stealth flag set, an unchanged player still sends the full report on ticks 2
        // and 6; ticks 0 and 4 are taken by the branches above.
        SendPlayerPosition(state, lastReport.tick, 0);
    }
    // The tick and snapshot move on in every call that gets here, even if nothing was sent. The
    // next comparison is thus with the previous call, not with the last report.
    lastReport.tick = (lastReport.tick + 1) % kTicks;
    lastReport.object = state->ownObjectId;
    lastReport.x = motion->x;
    lastReport.y = motion->y;
    lastReport.z = motion->z;
    lastReport.heading = motion->heading;
}
