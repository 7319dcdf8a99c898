/*
 * Applies messages about the world as a whole: sounds, the clock, the weather and the withdrawal
 * of another player. The handlers read fixed payload offsets and pass the values to the sound, sky
 * or session code. The looping sounds share gLoopSounds: StartLoopSound stores a handle under the
 * sound id, StopLoopSound sets it back to 0, and StopLoopSounds empties the whole map.
 */
#include "client/handlers/world_events/world_event_messages.h"

#include <cmath>

#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/records/window_value_map.h"
#include "client/state/session_table.h"
#include "game/environment/sky/sky_calls.h"
#include "game/state/player/player_session.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_proxies.h"
#include "sound/system/sound_system.h"
#include "ui/windows/housing/current_house.h"

namespace {

constexpr float kFullVolume = 1.0f;
constexpr std::int32_t kEventSounds[] = {924, 923, 926, 925};
constexpr int kQuietRegion = 27;
constexpr int kCalmZone = 209;

// The looping sounds' handles by sound id.
WindowValueMap gLoopSounds;

void PlayWithoutPosition(std::int32_t id) { PlaySoundId(id, kFullVolume, 0.0f, false, 0, nullptr); }

void PlayAtZonePoint(std::int32_t id, int zone, int x, int y, float z) {
    PlaySoundIdAt(id, WldZoneToWorldX(zone, x), WldZoneToWorldY(zone, y), z, kFullVolume, false, 0);
}

// The zone slot under the player; null without a player or a loaded slot.
const ZoneSlot* PlayerZoneSlot() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return nullptr;
    return GetZoneSlot(WldGetZoneSlotAtPoint(motion->x, motion->y));
}

}  // namespace

void PlaySoundAtPoint(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::int32_t id = reader.U16At(0);
    if (reader.U16At(10) == 0) {
        PlayWithoutPosition(id);
    } else {
        PlayAtZonePoint(id, reader.U16At(2), reader.U16At(4), reader.U16At(6), reader.U16At(8));
    }
}

void ApplySoundEvent(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int kind = reader.U16At(0);
    const int value = reader.U16At(2);
    if (kind == 1) {
        // The value counts from 1, so 1 plays sound 924 and 4 plays 925; a value outside 1 to 4 is
        // ignored.
        if (value >= 1 && value <= 4) PlayWithoutPosition(kEventSounds[value - 1]);
    } else if (kind == 2) {
        PlayWithoutPosition(value);
    } else if (kind == 3) {
        // The height is signed: the 16-bit value 65535 becomes -1, a point just below zero.
        PlayAtZonePoint(value, reader.U16At(4), reader.U16At(6), reader.U16At(8),
                        static_cast<std::int16_t>(reader.U16At(10)));
    }
}

void StartLoopSound(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::int32_t id = reader.U16At(0);
    // A nonzero handle means this id is already looping. Starting it again would overwrite that
    // handle, and the first loop could no longer be stopped.
    if (GetWindowMapValue(gLoopSounds, id) != 0) return;
    int handle = 0;
    PlaySoundId(id, kFullVolume, 0.0f, true, 0, &handle);
    // After a failed start nothing is stored, so a later message can try the same id again.
    if (handle > 0) SetWindowMapValue(gLoopSounds, id, handle);
}

void StopLoopSound(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::int32_t id = reader.U16At(0);
    const std::int32_t handle = GetWindowMapValue(gLoopSounds, id);
    if (handle != 0) StopSound(handle);
    // Forgotten by its 0 handle: the entry stays, so a loop started again
    // under the same id costs no allocation.
    SetWindowMapValue(gLoopSounds, id, 0);
}

void StopLoopSounds() {
    for (const auto& [id, handle] : gLoopSounds) {
        // Sounds stopped one by one are still in the map with handle 0 and must be passed over.
        if (handle != 0) StopSound(handle);
    }
    gLoopSounds.clear();
}

void ApplyTimeOfDay(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    WorldFrameState& frame = WorldFrame();
    // The rate arrives in thousandths: 1500 becomes 1.5.
    frame.timeRate = static_cast<float>(reader.U32At(0)) / 1000.0f;
    // The remainder keeps the clock below one day, even when the message carries a larger time.
    frame.clockTime = std::fmod(static_cast<float>(reader.U32At(4)), kDaySeconds);
    const ZoneSlot* slot = PlayerZoneSlot();
    // A time override of the zone slot under the player replaces the rate just read from the
    // message.
    if (slot != nullptr && slot->overrideTime != 0) frame.timeRate = static_cast<float>(slot->overrideTime);
    const PlayerMotion* motion = Session().records.motion;
    SkyUpdate(0.0f, frame.displayedTime, motion != nullptr ? motion->x : 0.0f, CurrentHouse());
}

void ApplyWeather(const ServerMessage& message) {
    if (Client().choice.currentRegion == kQuietRegion) return;
    const PlayerMotion* motion = Session().records.motion;
    if (motion != nullptr) {
        const int zone = WldGetZoneAtPoint(motion->x, motion->y);
        // The calm zone keeps its weather whether the player is in it directly or in a zone whose
        // proxy it is. Without a player motion record this test is skipped and the weather
        // applies.
        if (zone == kCalmZone || WldGetProxyZone(zone) == kCalmZone) return;
    }
    PayloadReader reader(message.payload, message.length);
    const int speed = reader.U16At(10);
    // Speed 0 ends the storm and the other fields are ignored; the storm clock restarts in both
    // cases.
    if (speed == 0) {
        SkySetStormFront(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        SkySetStormActive(0);
    } else {
        SkySetStormFront(static_cast<float>(reader.U32At(0)), static_cast<float>(reader.U32At(4)),
                         static_cast<float>(speed), static_cast<float>(reader.U16At(8)),
                         static_cast<float>(reader.U16At(12)));
        SkySetStormActive(1);
    }
    SkyRestartStormClock();
}

void ApplyPlayerWithdraw(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    // The player's own figure cannot be withdrawn by this message, and an unknown id is ignored.
    if (serverId == GetPlayerStat(kOwnServerIdStat) || FindObjectByServerId(serverId) == 0) return;
    const int row = FindSessionRowByObjectId(serverId);
    if (row <= 0) return;
    // The session id is copied out first because the row it comes from is removed below.
    const int session = Sessions().rows[row].sessionId;
    RemovePlayerObjectOfSession(session);
    RemoveSessionRow(session);
}
