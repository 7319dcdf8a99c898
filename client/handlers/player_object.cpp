/*
 * Applies two server messages to shared state: one places the player's own object in the world,
 * the other picks the world variant. ApplyPlayerObject checks length and position before it writes
 * anything, then fills the player records and the globals below. SetWorldVariant raises
 * WorldRefresh whenever it has set a variant.
 */
#include "client/handlers/player_object.h"

#include <algorithm>

#include "client/state/service_replies.h"
#include "client/handlers/world_values.h"
#include "client/handlers/world_position.h"
#include "client/protocol/payload_reader.h"
#include "client/protocol/server_codes.h"
#include "game/environment/sky/sky_calls.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/player/player_session.h"
#include "game/world/session/world_build.h"
#include "ui/windows/housing/current_house.h"

char AreaLabel[kAreaLabelSize] = {};
std::int32_t InstanceValueA = 0;
std::int32_t InstanceValueB = 0;
std::uint8_t InstanceFlag = 0;
std::int32_t UnderwaterStart = 0;
std::int32_t RegionNumber = 0;
std::int32_t WorldVariant = 0;
std::uint8_t WorldRefresh = 0;

namespace {

constexpr int kPlayerObjectSize = 23;
constexpr int kLastWorldVariant = 26;

}  // namespace

void ApplyPlayerObject(const std::uint8_t* payload, int length, PlayerState*) {
    constexpr int kCode = static_cast<int>(ServerCode::PlayerObject);
    if (!PayloadHolds(kCode, length, kPlayerObjectSize)) {
        return;
    }
    PayloadReader reader(payload, length);
    if (!IsWorldPosition(reader.U32At(4), reader.U32At(8))) {
        LogBadPayload(kCode, length, "position outside the world");
        return;
    }
    // Other handlers compare server ids with this stat to recognise the player's own object, as
    // ApplyEmote does.
    SetPlayerStat(kOwnServerIdStat, reader.U16At(0));
    if (PlayerMotion* motion = Session().records.motion) {
        motion->x = static_cast<float>(reader.U32At(4));
        motion->y = static_cast<float>(reader.U32At(8));
        motion->z = static_cast<float>(reader.S16At(2));
        motion->heading = reader.U16At(12);
        // A set bit 0 puts the player on the ground; a clear one leaves onGround as it was.
        if ((reader.U8At(14) & 1) != 0) {
            motion->onGround = 1;
        }
    }
    InstanceValueA = reader.U16At(16);
    InstanceValueB = reader.U16At(18);
    InstanceFlag = static_cast<std::uint8_t>(InstanceValueA != 0 || InstanceValueB != 0);
    UnderwaterStart = (reader.U8At(14) >> 7) & 1;
    WldSetDivingViewsAllowed(UnderwaterStart != 0);
    RaisePlayerToFloor();
    SetCurrentHouse(0);
    SkyHideCelestials(0);
    RegionNumber = reader.U16At(20);
    AreaLabel[0] = '\0';
    // Byte 22 is a mere switch. The label's length is whatever follows the 23 fixed bytes, capped
    // at the buffer, and a zero switch leaves the label emptied.
    if (reader.U8At(22) != 0) {
        reader.TextAt(kPlayerObjectSize, std::min(kAreaLabelSize, length - kPlayerObjectSize), AreaLabel,
                      sizeof(AreaLabel));
    }
}

void SetWorldVariant(const std::uint8_t* payload, int length) {
    if (!PayloadHolds(36, length, 4)) {
        return;
    }
    PayloadReader reader(payload, length);
    const std::uint32_t value = reader.U32At(0);
    // Values 0 to 26 are taken as they are, even when equal to the current variant. A value of 30
    // falls back to 0 and still asks for a refresh, unless the variant is 0 already.
    if (value <= kLastWorldVariant) {
        WorldVariant = static_cast<std::int32_t>(value);
    } else if (WorldVariant != 0) {
        WorldVariant = 0;
    } else {
        return;
    }
    WorldRefresh = 1;
}
