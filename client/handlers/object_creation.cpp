/*
 * Creates and removes game objects as the server's messages ask. A creation checks the payload
 * length, clears out an older object for the same id, creates a new one, fills it from fixed
 * offsets and enters it into the world last, once its fields are set. Players are tied to rows of
 * the session table, which also decides whether an older player must go first; creatures and
 * ground objects are matched by server id. A failed length check or a failed creation ends the
 * function early.
 */
#include <cstring>
#include <strings.h>

#include "client/dispatch/service_flags.h"
#include "client/handlers/object_updates.h"
#include "client/protocol/payload_reader.h"
#include "client/session/object_lookups.h"
#include "client/session/session_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/zones/zone_coordinates.h"
#include "util/time/clock.h"

namespace {

constexpr int kPlayerNamesOffset = 26;
constexpr int kCreatureNameOffset = 28;
constexpr int kGroundNameOffset = 24;
constexpr int kEmblemNameOffset = 28;
constexpr int kNoObjectRow = 65535;
constexpr int kLastObjectRow = 4499;
constexpr std::int16_t kStepHeight = 128;
constexpr std::int16_t kGroundObjectSize = 50;

std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(GetTime() / 10);
}

int ScaleOfBuild(int build) {
    switch (build) {
        case 1: return 95;
        case 3: return 105;
        default: return 100;
    }
}

void RemoveNonPlayerObject(int serverId) {
    const int existing = FindNonPlayerObject(serverId);
    if (existing > 0) {
        RemoveGameObject(existing);
    }
}

void EnterWorld(int object) {
    GetGameObject(object).lastUpdate = NowMs();
    GameObjectEnterWorld(object);
}

// Fields shared by both kinds of ground object: offsets 0-17.
void FillGroundObject(GameObject& o, PayloadReader& reader) {
    const int row = reader.U16At(16);
    // Rows past the last one become 0: 4499 is kept, 4500 and 65535 are not.
    o.objectRow = (row == kNoObjectRow || row > kLastObjectRow) ? 0 : row;
    o.heading = reader.S16At(4);
    o.serverId = reader.U16At(0);
    o.size = kGroundObjectSize;
    o.opacity = 100;
    o.speed = 0.0f;
    o.maxSpeed = 0.0f;
    o.verticalSpeed = 0.0f;
    o.groundClamped = 1;
}

// The raise ends up in the spawn position too, because that is copied from the finished position.
void PlaceGroundObject(GameObject& o, PayloadReader& reader, float raise) {
    o.x = static_cast<float>(reader.U32At(8));
    o.y = static_cast<float>(reader.U32At(12));
    o.z = static_cast<float>(reader.S16At(6)) + raise;
    o.spawnX = o.x;
    o.spawnY = o.y;
    o.spawnZ = o.z;
}

// Reads from the reader's current position, so the caller must Seek to the name first.
void ReadName(PayloadReader& reader, int object, int nameNumber) {
    char name[kGameObjectNameSize];
    reader.LengthText(name, sizeof(name));
    SetGameObjectName(object, nameNumber, name);
}

}  // namespace

void ApplyPlayerCreate(const std::uint8_t* payload, int length) {
    // The extra byte makes sure the name block has at least begun; names that run past the end are
    // caught by Overrun below.
    if (!PayloadHolds(75, length, kPlayerNamesOffset + 1)) {
        return;
    }
    PayloadReader reader(payload, length);
    const int session = reader.U16At(0);
    if (session == GetPlayerStat(kSessionIdStat)) {
        return;
    }
    char names[kGameObjectNameTables][kGameObjectNameSize];
    reader.Seek(kPlayerNamesOffset);
    // The names and the horse byte are read before any state changes, so a short payload leaves
    // sessions and objects alone.
    for (auto& name : names) {
        reader.LengthText(name, sizeof(name));
    }
    // The horse byte follows the last name, so its offset varies with the name lengths and it has
    // to be read in sequence.
    const int horseKind = reader.U8();
    if (reader.Overrun()) {
        LogShortPayload(75, length);
        return;
    }
    int row = FindSessionRow(session);
    // A row under another name means the session id now belongs to a different player, so the old
    // object and row go. Letter case is ignored: "Rider" and "rider" count as the same.
    if (row > 0 && strcasecmp(SessionTable[row].name, names[0]) != 0) {
        RemovePlayerObjectOfSession(session);
        RemoveSessionRow(session);
        row = 0;
    }
    if (row == 0) {
        row = AddSessionRow(session, names[0]);
        if (row == 0) {
            return;
        }
    }
    // A repeated creation replaces the older object instead of adding a second one for the
    // session.
    if (SessionTable[row].playerObjectId != 0) {
        RemovePlayerObjectOfSession(session);
    }
    SessionTable[row].playerObjectId = reader.U16At(2);
    const int object = CreateGameObject(kPlayerFigureKind);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    // Bit 0 is dead, 1 terrainOnly, 2-3 realm, 4 partToggle2, 5 partToggle1 and 6 specialFigure.
    // 0x29 gives dead 1, realm 2 and partToggle1 1.
    const std::uint8_t flags = reader.U8At(24);
    o.serverId = reader.U16At(2);
    o.realm = (flags >> 2) & 3;
    o.partToggle2 = static_cast<std::int16_t>((flags >> 4) & 1);
    // Bit 4 overrides bit 5, so the two toggles do not both become 1.
    o.partToggle1 = static_cast<std::int16_t>((flags & 0x10) == 0 ? (flags >> 5) & 1 : 0);
    o.level = reader.U8At(20);
    o.stepHeight = kStepHeight;
    // Follows the order of the names in the payload; a change here would put names in the wrong
    // slots.
    const int nameSlots[kGameObjectNameTables] = {kObjectName, kGuildName, kLastName, kNamePrefix, kExtraLine};
    for (int i = 0; i < kGameObjectNameTables; ++i) {
        SetGameObjectName(object, nameSlots[i], names[i]);
    }
    // Three fields share the word: 0x4A05 gives monsterId 0x205, build 1 (95 percent) and
    // figureVariant 2.
    const unsigned model = reader.U16At(4);
    o.monsterId = static_cast<std::int32_t>(model & 0x7FF);
    o.figureVariant = static_cast<std::int32_t>(model >> 13);
    o.scalePercent = static_cast<std::uint16_t>(ScaleOfBuild((model >> 11) & 3));
    o.specialFigure = static_cast<std::uint8_t>((flags >> 6) & 1);
    o.dead = static_cast<std::int16_t>(flags & 1);
    o.zoneId = 1;
    o.terrainOnly = static_cast<std::uint8_t>((flags >> 1) & 1);
    const int zone = reader.U16At(8);
    // Player positions come relative to a zone and are converted, while creature and ground
    // positions are used as sent.
    o.x = WldZoneToWorldX(zone, reader.U16At(10));
    o.y = WldZoneToWorldY(zone, reader.U16At(12));
    o.z = static_cast<float>(reader.S16At(6));
    o.heading = reader.S16At(14);
    o.oldX = o.x;
    o.prevY = o.y;
    o.prevZ = o.z;
    o.ridingHorse = static_cast<std::uint8_t>(horseKind != 0);
    o.mountModel = static_cast<std::uint32_t>(horseKind);
    EnterWorld(object);
}

void ApplyCreatureCreate(const std::uint8_t* payload, int length) {
    if (!PayloadHolds(218, length, kCreatureNameOffset + 1)) {
        return;
    }
    PayloadReader reader(payload, length);
    const int serverId = reader.U16At(0);
    reader.Seek(kCreatureNameOffset);
    char name[kGameObjectNameSize];
    char guild[kGameObjectNameSize];
    reader.LengthText(name, sizeof(name));
    reader.LengthText(guild, sizeof(guild));
    // An older object with this server id goes first, so that the id does not end up naming two
    // objects.
    RemoveNonPlayerObject(serverId);
    const int object = CreateGameObject(kCreatureKind);
    if (object == 0) {
        return;
    }
    // Reached only when the creation has succeeded; after a failure the request is not forgotten
    // here.
    ForgetObjectRequest(serverId);
    GameObject& o = GetGameObject(object);
    const unsigned row = reader.U16At(18);
    // Bits 0-13 are the row and bit 15 is terrainOnly: 0x8012 gives monsterId 18 and terrainOnly
    // 1.
    o.monsterId = static_cast<std::int32_t>(row & 0x3FFF);
    o.terrainOnly = static_cast<std::uint8_t>((row >> 15) & 1);
    const int scale = reader.U8At(20);
    // The byte counts in steps of two percent: 55 gives 110, and 0 stands for the normal 100.
    o.scalePercent = static_cast<std::uint16_t>(scale == 0 ? 100 : scale * 2);
    o.falling = 0;
    o.stepHeight = kStepHeight;
    // Level and plate share byte 21: 0x8A gives level 10 and plateState 1.
    o.level = reader.U8At(21) & 0x7F;
    o.plateState = static_cast<std::int16_t>(reader.U8At(21) >> 7);
    const std::uint8_t flags = reader.U8At(22);
    o.opacity = static_cast<std::int16_t>((flags & 1) != 0 ? 60 : 100);
    o.torch = static_cast<std::int16_t>((flags >> 2) & 1);
    // Needs terrainOnly to be set already, since either source turns freeVertical on.
    o.freeVertical = static_cast<std::int16_t>(((flags >> 5) & 1) | o.terrainOnly);
    o.realm = (flags >> 6) & 3;
    o.groundClamped = 1;
    o.zoneId = 1;
    o.followDistance = static_cast<std::int16_t>(reader.U8At(23) * 4);
    o.y = static_cast<float>(reader.U32At(12));
    o.z = static_cast<float>(reader.S16At(6));
    o.x = static_cast<float>(reader.U32At(8));
    o.oldX = o.x;
    o.prevY = o.y;
    o.prevZ = o.z;
    o.heading = reader.S16At(4);
    o.serverId = static_cast<std::uint32_t>(serverId);
    o.speed = reader.S16At(2);
    o.maxSpeed = o.speed;
    o.verticalSpeed = reader.S16At(16);
    SetGameObjectName(object, kObjectName, name);
    SetGameObjectName(object, kGuildName, guild);
    EnterWorld(object);
}

void ApplyGroundObjectCreate(const std::uint8_t* payload, int length) {
    if (!PayloadHolds(217, length, kGroundNameOffset + 1)) {
        return;
    }
    PayloadReader reader(payload, length);
    const int serverId = reader.U16At(0);
    const int existing = FindNonPlayerObject(serverId);
    if (existing > 0) {
        const GameObject& old = GetGameObject(existing);
        const int row = reader.U16At(16);
        // A vehicle with the same row is kept as it is. The payload row is reduced just as
        // FillGroundObject does it, otherwise an out-of-range row would not match its stored 0.
        if (old.isVehicle != 0 && old.objectRow == ((row == kNoObjectRow || row > kLastObjectRow) ? 0 : row)) {
            return;
        }
        RemoveGameObject(existing);
    }
    const int object = CreateGameObject(kGroundObjectKind);
    if (object == 0) {
        return;
    }
    ForgetObjectRequest(serverId);
    GameObject& o = GetGameObject(object);
    FillGroundObject(o, reader);
    const unsigned model = reader.U16At(2);
    // Codes above 256 take bit 16 from bit 1 of byte 20: 300 with that bit set gives 65836. Codes
    // up to 256 ignore the bit.
    o.modelCode = model > 256 ? (model | ((reader.U8At(20) & 2u) << 15)) : model;
    const std::uint8_t flags = reader.U8At(19);
    o.terrainOnly = static_cast<std::uint8_t>(flags & 1);
    o.freeVertical = static_cast<std::int16_t>(flags & 1);
    o.isVehicle = static_cast<std::int16_t>((flags >> 1) & 1);
    o.stackFlag = static_cast<std::uint8_t>((flags >> 3) & 1);
    o.realm = (flags >> 4) & 3;
    // With this bit, offsets 8 and 12 hold the carrier's server id and the seat instead of x and
    // y, and the position is taken from the carrier.
    if ((flags & 0x40) != 0) {
        const int carrier = FindObjectByServerId(static_cast<int>(reader.U32At(8)));
        if (carrier > 0) {
            const GameObject& carrierObject = GetGameObject(carrier);
            o.vehicleId = static_cast<std::int16_t>(carrier);
            o.seatIndex = static_cast<std::int16_t>(reader.U32At(12) & 0xFFFF);
            o.x = carrierObject.x;
            o.y = carrierObject.y;
            o.z = carrierObject.z;
        }
    } else {
        PlaceGroundObject(o, reader, (flags & 0x80) != 0 ? 1000.0f : 0.0f);
    }
    reader.Seek(kGroundNameOffset);
    ReadName(reader, object, kObjectName);
    EnterWorld(object);
}

void ApplyEmblemObjectCreate(const std::uint8_t* payload, int length) {
    if (!PayloadHolds(18, length, kEmblemNameOffset + 1)) {
        return;
    }
    PayloadReader reader(payload, length);
    const int serverId = reader.U16At(0);
    const int existing = FindNonPlayerObject(serverId);
    if (existing > 0) {
        RemoveGameObject(existing);
    }
    const int object = CreateGameObject(kGroundObjectKind);
    if (object == 0) {
        return;
    }
    ForgetObjectRequest(serverId);
    GameObject& o = GetGameObject(object);
    FillGroundObject(o, reader);
    o.modelCode = reader.U16At(2);
    const std::uint8_t flags = reader.U8At(19);
    o.terrainOnly = static_cast<std::uint8_t>(flags & 1);
    o.freeVertical = static_cast<std::int16_t>(flags & 1);
    o.isVehicle = static_cast<std::int16_t>((flags >> 1) & 1);
    // Here each realm has its own bit instead of a two-bit number, and the highest wins: 0x60
    // gives 3.
    o.realm = (flags & 0x40) != 0 ? 3 : (flags & 0x20) != 0 ? 2 : (flags & 0x10) != 0 ? 1 : 0;
    PlaceGroundObject(o, reader, 0.0f);
    // The low bit of byte 27 is bit 16 of the emblem: a word of 5 with the bit set gives 65541.
    // The whole byte is kept in appearanceC as well.
    const unsigned emblem = reader.U16At(20) | ((reader.U8At(27) & 1u) << 16);
    o.emblemCode = emblem;
    o.hullTint = reader.S16At(22);
    o.appearanceA = reader.U8At(26);
    o.appearanceC = reader.U8At(27);
    reader.Seek(kEmblemNameOffset);
    ReadName(reader, object, kObjectName);
    EnterWorld(object);
}

void ApplyObjectRemove(const std::uint8_t* payload, int length) {
    if (!PayloadHolds(162, length, 4)) {
        return;
    }
    PayloadReader reader(payload, length);
    const int serverId = reader.U16At(0);
    // 0 and 1 remove the object that has the id; 2 treats the id as a player's and removes the
    // session row too. Other values do nothing.
    switch (reader.U16At(2)) {
        case 0:
        case 1: {
            const int object = FindObjectByServerId(serverId);
            if (object > 0) {
                RemoveGameObject(object);
            }
            return;
        }
        case 2: {
            const int row = FindSessionRowByObjectId(serverId);
            // No matching row gives session 0, which skips both removals.
            const int session = row > 0 ? SessionTable[row].sessionId : 0;
            if (session > 0) {
                RemovePlayerObjectOfSession(session);
                RemoveSessionRow(session);
            }
            return;
        }
        default: return;
    }
}
