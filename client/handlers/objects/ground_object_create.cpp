/*
 * Creates ground objects from two messages that share their first fields and differ in flags,
 * appearance and name offset. A common first step deals with an already known object, creates the
 * new one and fills the shared fields; each handler then adds its own flags, the position, and the
 * name with an optional door id. A zero object from the common step ends the handler. Entering the
 * world comes last, so an object that is to stay hidden can be removed before it.
 */
#include <cstring>

#include "client/handlers/object_updates.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/player/player_session.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "game/play/update/object_update.h"
#include "game/world/zones/zone_proxies.h"

namespace {

constexpr int kGroundNameOffset = 24;
constexpr int kEmblemNameOffset = 28;
constexpr int kNoObjectRow = 65535;
constexpr int kLastObjectRow = 4499;
constexpr unsigned kLargestPlainModel = 256;
constexpr std::uint16_t kGroundObjectSize = 50;
constexpr float kRaisedHeight = 1000.0f;
constexpr std::uint32_t kRegionFactor = 1000000;
constexpr std::uint32_t kOwnRegionsFirst = 701;
constexpr std::uint32_t kOwnRegionsLast = 800;
constexpr unsigned kGraveModels[] = {40, 203, 204};

enum class Message { Ground, Emblem };

// Row 0 stands for no usable row: 4499 is kept, while 4500 and 65535 both become 0.
int ObjectRowOf(int row) {
    return (row == kNoObjectRow || row > kLastObjectRow) ? 0 : row;
}

// False when the message repeats a moving object that is already known.
bool ReplaceKnownObject(int serverId, int row) {
    const int existing = FindNonPlayerObject(serverId);
    if (existing <= 0) {
        return true;
    }
    const GameObject& old = GetGameObject(existing);
    // The stored row has already been through ObjectRowOf, so the sent one must be too, or an
    // out-of-range row would never match. A match keeps the existing object and its state; in
    // other cases it is removed and built anew.
    if (old.isVehicle != 0 && old.objectRow == ObjectRowOf(row)) {
        return false;
    }
    RemoveGameObject(existing);
    return true;
}

int FigureModelOf(int sentRow, int row, Message message) {
    // Looks at the row as sent because the cleaned row cannot tell the cases apart: 65535 means
    // model 0, whereas 0 or an out-of-range row such as 5000 falls back to model 1.
    if (sentRow == kNoObjectRow) {
        return 0;
    }
    if (row == 0) {
        return 1;
    }
    const ObjectRecord& record = GetObjectRecord(row);
    const std::int32_t figure = record.column[ObjectRecord::kFigureModelColumn];
    // A figure column of -1 means none is given, and the base model is used; the emblem message
    // uses the base model regardless.
    return (message == Message::Ground && figure != -1) ? figure : record.column[ObjectRecord::kBaseModelColumn];
}

// Fields both messages share: offsets 0-17 apart from the position.
void FillGroundObject(GameObject& o, PayloadReader& reader, Message message) {
    const int sentRow = reader.U16At(16);
    o.objectRow = ObjectRowOf(sentRow);
    o.nifModel = FigureModelOf(sentRow, o.objectRow, message);
    o.heading = reader.S16At(4);
    o.serverId = reader.U16At(0);
    o.size = kGroundObjectSize;
    o.radius = 0;
    o.opacity = 100;
    o.speed = 0.0f;
    o.maxSpeed = 0.0f;
    o.verticalSpeed = 0.0f;
}

void PlaceOnGround(int object, PayloadReader& reader, float raise) {
    GameObject& o = GetGameObject(object);
    o.x = static_cast<float>(reader.U32At(8));
    o.y = static_cast<float>(reader.U32At(12));
    o.z = static_cast<float>(reader.S16At(6)) + raise;
    // Recorded before the floor steps, so the spawn point is the sent position including the
    // raise.
    o.spawnX = o.x;
    o.spawnY = o.y;
    o.spawnZ = o.z;
    KeepPreviousPosition(o);
    if (KeepObjectAboveFloor(object) == 0) {
        ClampObjectToFloor(object);
    }
}

// A carried object sits on its carrier when the carrier is known; its
// position stays unset otherwise.
void PlaceOnCarrier(GameObject& o, PayloadReader& reader) {
    // For a carried object, offsets 8 and 12 hold the carrier's server id and the seat instead of
    // x and y.
    const int carrier = FindObjectByServerId(static_cast<int>(reader.U32At(8)));
    if (carrier <= 0) {
        return;
    }
    const GameObject& carrierObject = GetGameObject(carrier);
    o.vehicleId = static_cast<std::int16_t>(carrier);
    o.seatIndex = static_cast<std::int16_t>(reader.U32At(12) & 0xFFFF);
    o.x = carrierObject.x;
    o.y = carrierObject.y;
    o.z = carrierObject.z;
}

// The name and the door id that follow it; the door's region goes to its
// proxy region unless the message keeps the regions 701..800 as sent.
void ReadNameAndDoor(int object, PayloadReader& reader, int nameOffset, Message message) {
    char name[kGameObjectNameSize];
    reader.Seek(nameOffset);
    reader.LengthText(name, sizeof(name));
    SetGameObjectName(object, kObjectName, name);
    // A zero byte right after the name means that no door id follows, and doorId is left alone, as
    // it is when the message ends too early.
    if (reader.U8() == 0) {
        return;
    }
    const std::uint32_t id = reader.U32BigAt(reader.Position());
    if (reader.Overrun()) {
        return;
    }
    const std::uint32_t region = id / kRegionFactor;
    const bool keepsRegion = message == Message::Ground && region >= kOwnRegionsFirst && region <= kOwnRegionsLast;
    const int proxy = WldGetProxyRegion(static_cast<int>(region));
    const bool remapped = !keepsRegion && proxy > 0 && static_cast<std::uint32_t>(proxy) != region;
    // The id is region times 1000000 plus a remainder, and only the region part is exchanged:
    // 5000123 with proxy region 7 becomes 7000123.
    GetGameObject(object).doorId = remapped ? static_cast<std::uint32_t>(proxy) * kRegionFactor + id % kRegionFactor : id;
}

// A grave of another player while the hide-graves option is on.
bool IsHiddenGrave(int object) {
    const GameObject& o = GetGameObject(object);
    if (!HideGravesOption() || o.kind != kGroundObjectKind) {
        return false;
    }
    bool grave = false;
    for (const unsigned model : kGraveModels) {
        grave = grave || o.modelCode == model;
    }
    if (!grave) {
        return false;
    }
    char name[kGameObjectNameSize];
    GetGameObjectName(kObjectName, object, name, sizeof(name));
    const PlayerNameRecord* own = Session().records.name;
    // A grave counts as the player's own when its name contains the player's name. The empty name
    // is tested separately because strstr finds an empty string in any text; without a known own
    // name, every grave is hidden.
    return own == nullptr || own->name[0] == '\0' || std::strstr(name, own->name) == nullptr;
}

// The steps both ground-object messages begin with: the known object
// replaced (or the message dropped), a new object filled from offsets 0-17
// and the low flag bits of offset 19. Returns the object, 0 when dropped.
int BeginGroundObject(PayloadReader& reader, Message kind) {
    const int serverId = reader.U16At(0);
    if (!ReplaceKnownObject(serverId, reader.U16At(16))) {
        return 0;
    }
    const int object = CreateGameObject(kGroundObjectKind);
    if (object == 0) {
        return 0;
    }
    ForgetObjectRequest(serverId);
    GameObject& o = GetGameObject(object);
    FillGroundObject(o, reader, kind);
    const std::uint8_t flags = reader.U8At(19);
    // One bit drives three fields: when set, the object is terrain-only with free vertical
    // movement, and when clear, it is clamped to the ground.
    o.terrainOnly = static_cast<std::uint8_t>(flags & 0x01);
    o.freeVertical = static_cast<std::int16_t>(flags & 0x01);
    o.groundClamped = static_cast<std::int16_t>((flags & 0x01) == 0);
    o.isVehicle = static_cast<std::int16_t>((flags >> 1) & 1);
    o.graveFlagA = static_cast<std::int16_t>((flags >> 2) & 1);
    return object;
}

}  // namespace

void ApplyGroundObjectCreate(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int object = BeginGroundObject(reader, Message::Ground);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    const unsigned model = reader.U16At(2);
    // Models up to 256 stay plain numbers, which lets the grave check compare them directly;
    // larger ones are packed with a flag from offset 20.
    o.modelCode = model > kLargestPlainModel ? PackModelWithFlag(model, (reader.U8At(20) & 0x02) != 0) : model;
    const std::uint8_t flags = reader.U8At(19);
    o.graveFlagB = o.graveFlagA;
    o.stackFlag = static_cast<std::uint8_t>((flags >> 3) & 1);
    o.realm = (flags >> 4) & 3;
    o.snapToHighestFloor = static_cast<std::uint8_t>((flags >> 7) & 1);
    if ((flags & 0x40) != 0) {
        PlaceOnCarrier(o, reader);
    } else {
        // Bit 7 also sets snapToHighestFloor above, and lifts the starting height by 1000 before
        // the floor steps run.
        PlaceOnGround(object, reader, (flags & 0x80) != 0 ? kRaisedHeight : 0.0f);
    }
    ReadNameAndDoor(object, reader, kGroundNameOffset, Message::Ground);
    // Has to follow ReadNameAndDoor, since the check needs the object's name as well as its model.
    if (IsHiddenGrave(object)) {
        RemoveGameObject(object);
        return;
    }
    StampAndEnterWorld(object);
}

void ApplyEmblemObjectCreate(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int object = BeginGroundObject(reader, Message::Emblem);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    o.modelCode = reader.U16At(2);
    const std::uint8_t flags = reader.U8At(19);
    o.graveFlagB = static_cast<std::int16_t>((flags >> 3) & 1);
    // Here each realm has its own bit and the highest one wins, so 0x60 gives 3, unlike the
    // two-bit number in the other message.
    o.realm = (flags & 0x40) != 0 ? 3 : (flags & 0x20) != 0 ? 2 : (flags & 0x10) != 0 ? 1 : 0;
    PlaceOnGround(object, reader, 0.0f);
    const std::uint8_t lastAppearance = reader.U8At(27);
    // The last appearance byte serves twice: its low bit goes into the emblem code, and the whole
    // byte is stored as appearanceC.
    o.emblemCode = PackModelWithFlag(reader.U16At(20), (lastAppearance & 0x01) != 0);
    o.hullTint = reader.S16At(22);
    o.trimTint = reader.U8At(24);
    o.appearanceD = reader.U8At(25);
    o.appearanceA = reader.U8At(26);
    o.appearanceC = lastAppearance;
    ReadNameAndDoor(object, reader, kEmblemNameOffset, Message::Emblem);
    StampAndEnterWorld(object);
}
