/*
 * Builds the figure of another player from one message and ties it to that player's session row.
 * The names and the horse block vary in length and are read in sequence; the other fields sit at
 * fixed offsets. Nothing in the session table or the object table changes until the message has
 * proved long enough. Then a former figure goes, the new object is filled, placed without blending
 * and entered into the world, and a horse follows if one was sent.
 */
#include <strings.h>

#include "client/handlers/object_updates.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/play/mounts/rider_horse.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/player/player_records.h"
#include "game/state/records/monster_values.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/character_versions.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_appearance.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/pregame/screens/model_race.h"

namespace {

constexpr int kCode = 75;
constexpr int kNamesOffset = 26;
constexpr std::int16_t kStepHeight = 128;
constexpr int kPlaceholderZone = 1;

// The five names in the order they arrive and the slots they go to.
constexpr int kNameSlots[kGameObjectNameTables] = {kObjectName, kGuildName, kLastName, kNamePrefix, kExtraLine};

// The four bytes are sent only with a nonzero kind; kind 0 means there is no horse.
struct HorseBlock {
    int kind = 0;
    int bytes[4] = {};
};

// Two values share a byte: 0xA3 gives 10 here and 3 from Low.
int High(std::uint8_t byte) {
    return byte >> 4;
}

int Low(std::uint8_t byte) {
    return byte & 0x0F;
}

// The session's row for the named player; a row under another name goes
// with its figure first. 0 when the table is full.
int SessionRowFor(int session, const char* name) {
    int row = FindSessionRow(session);
    // Case is ignored, so a name that differs only in capitals keeps its row.
    if (row > 0 && strncasecmp(Sessions().rows[row].name, name, kSessionNameSize) != 0) {
        RemovePlayerObjectOfSession(session);
        RemoveSessionRow(session);
        row = 0;
    }
    return row > 0 ? row : AddSessionRow(session, name);
}

void TakeAppearance(GameObject& o, PayloadReader& reader) {
    const std::uint8_t first = reader.U8At(16);
    const std::uint8_t second = reader.U8At(17);
    // The fifth value comes from the upper half of byte 18 and passes through a conversion; the
    // closing 4 is fixed and not read from the message.
    SetAppearanceValues(o, {High(first), Low(first), High(second), Low(second),
                            FifthAppearanceValue(High(reader.U8At(18))), 4});
    const std::uint8_t pair1 = reader.U8At(19);
    const std::uint8_t pair2 = reader.U8At(22);
    const std::uint8_t pair3 = reader.U8At(23);
    // Six of the seven indices are half bytes, from 0 to 15; only the one in byte 21 has the full
    // range.
    SetAppearanceIndices(o, {High(pair1), Low(pair1), reader.U8At(21), High(pair2), Low(pair2), High(pair3),
                             Low(pair3)});
}

}  // namespace

void ApplyPlayerCreate(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int session = reader.U16At(0);
    // The player's own session gets no second figure from this message.
    if (session == GetPlayerStat(kSessionIdStat)) {
        return;
    }
    char names[kGameObjectNameTables][kGameObjectNameSize];
    reader.Seek(kNamesOffset);
    for (auto& name : names) {
        reader.LengthText(name, sizeof(name));
    }
    HorseBlock horse;
    horse.kind = reader.U8();
    if (horse.kind != 0) {
        for (int& byte : horse.bytes) {
            byte = reader.U8();
        }
    }
    // The names start at offset 26, behind the fixed fields, so a message that passes here also
    // holds the fields read by offset below.
    if (reader.Overrun()) {
        LogShortPayload(kCode, message.length);
        return;
    }
    const int row = SessionRowFor(session, names[0]);
    if (row == 0) {
        return;
    }
    // A row kept from before may still have a figure, which would otherwise remain beside the new
    // one.
    if (Sessions().rows[row].playerObjectId != 0) {
        RemovePlayerObjectOfSession(session);
    }
    const int serverId = reader.U16At(2);
    // Noted before the object is created, so the row holds the server id even when no slot is
    // free.
    Sessions().rows[row].playerObjectId = static_cast<std::uint16_t>(serverId);
    const int object = CreateGameObject(kPlayerFigureKind);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    const std::uint8_t flags = reader.U8At(24);
    o.serverId = static_cast<std::uint32_t>(serverId);
    o.realm = (flags >> 2) & 3;
    o.partToggle2 = static_cast<std::int16_t>((flags >> 4) & 1);
    // Bit 4 wins over bit 5, so the two toggles are never both on: flags 0x30 set partToggle2
    // only.
    o.partToggle1 = static_cast<std::int16_t>((flags & 0x10) == 0 ? (flags >> 5) & 1 : 0);
    o.level = reader.U8At(20);
    o.stepHeight = kStepHeight;
    for (int i = 0; i < kGameObjectNameTables; ++i) {
        SetGameObjectName(object, kNameSlots[i], names[i]);
    }
    const unsigned model = reader.U16At(4);
    // The model word holds the row in bits 0 to 10, the build in 11 and 12 and the variant above:
    // 0x6805 is row 5, build 1, variant 3.
    o.monsterId = static_cast<std::int32_t>(model & 0x7FF);
    o.figureVariant = static_cast<std::int32_t>(model >> 13);
    o.scalePercent = static_cast<std::uint16_t>(ScaleOfBuild((model >> 11) & 3));
    RefreshObjectSize(o);
    o.heldEffectsOn = static_cast<std::int16_t>(GetMonsterRecord(o.monsterId).column[MonsterRecord::kIdleFlagColumn] != 0);
    TakeAppearance(o, reader);
    o.specialFigure = static_cast<std::uint8_t>((flags >> 6) & 1);
    o.hoverHeight = RollHoverHeight(o.monsterId);
    o.nifModel = FigureModelOf(o.monsterId);
    o.dead = static_cast<std::int16_t>(flags & 1);
    // The zone in the message serves only to convert the coordinates below; the object itself
    // starts with this fixed value.
    o.zoneId = kPlaceholderZone;
    const int zone = reader.U16At(8);
    // Passed as a jump, so the new figure does not glide in from the coordinates it was created
    // with.
    MoveObjectToTarget(o, WldZoneToWorldX(zone, reader.U16At(10)), WldZoneToWorldY(zone, reader.U16At(12)),
                       static_cast<float>(reader.S16At(6)), reader.U16At(14), true);
    o.terrainOnly = static_cast<std::uint8_t>((flags >> 1) & 1);
    RaisePlayerToFloor();
    StampAndEnterWorld(object);
    // The object is checked again after entering the world, because the horse needs an active
    // rider.
    if (horse.kind != 0 && IsGameObjectActive(object)) {
        GetGameObject(object).ridingHorse = 1;
        CreateRiderHorse(object, horse.kind, horse.bytes[2], horse.bytes[0], horse.bytes[3], horse.bytes[1]);
    }
}
