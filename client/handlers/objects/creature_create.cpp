/*
 * Builds a creature object from a create message. Both texts are read first, then an object with
 * the same server id is removed and a new one takes its place. The fields are filled in an order
 * that matters: the monster id comes before the values looked up by it, and the terrain flag
 * before the display flags that merge it in. The creature enters the world only after position,
 * speed and names are set.
 */
#include "client/handlers/object_updates.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/update/object_update.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/records/monster_values.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/character_versions.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_appearance.h"
#include "game/world/tables/horse_map.h"
#include "ui/pregame/screens/model_race.h"

namespace {

constexpr int kNameOffset = 28;
constexpr std::int16_t kStepHeight = 128;
constexpr int kAppearanceRegion = 27;
constexpr int kMountKindColumn = 1;
constexpr int kPlaceholderZone = 1;

// Model, horse and figure values of the creature's monster row.
void TakeMonsterRow(GameObject& o) {
    // Needs o.monsterId to be set already, since every lookup here goes by it.
    const MonsterRecord& row = GetMonsterRecord(o.monsterId);
    const int horseKind = GetMonsterMountModel(o.monsterId);
    o.mountModel = static_cast<std::uint32_t>(horseKind);
    o.figureTextureA = static_cast<std::uint32_t>(GetMonsterTextureA(o.monsterId));
    o.figureTextureB = static_cast<std::uint32_t>(GetMonsterTextureB(o.monsterId));
    o.specialFigure = static_cast<std::uint8_t>(row.column[MonsterRecord::kSpecialModelColumn] != 0);
    // The older model is chosen when the version of the creature's race and gender is 0, or, for a
    // creature with a horse, when the horse's version is 0. The model lookup therefore has to wait
    // until after the horse check.
    bool classic = GetCharacterVersion(GetModelRaceIndex(o.monsterId), GetModelGender(o.monsterId)) == 0;
    if (horseKind != 0) {
        classic = classic || GetCharacterVersion(kHorseVersionRow, 0) == 0;
        o.mountKind = static_cast<std::int16_t>(GetHorseMapValue(kMountKindColumn, horseKind));
    }
    o.nifModel = GetMonsterNif(o.monsterId, classic);
    const std::int32_t regionAppearance = row.column[MonsterRecord::kRegionAppearanceColumn];
    // The colour is replaced only in this one region, and a zero in the row means there is no
    // replacement.
    if (Client().choice.currentRegion == kAppearanceRegion && regionAppearance != 0) {
        o.colourVariant = static_cast<std::uint8_t>(regionAppearance);
    }
}

void TakeFlags(GameObject& o, std::uint8_t display, std::uint8_t plate) {
    o.opacity = static_cast<std::int16_t>((display & 0x01) != 0 ? 60 : 100);
    o.poseFlag = static_cast<std::int16_t>((display >> 1) & 1);
    o.torch = static_cast<std::int16_t>((display >> 2) & 1);
    o.largeObject = static_cast<std::uint8_t>((display >> 3) & 1);
    o.peaceful = static_cast<std::uint8_t>((display >> 4) & 1);
    // Combines the display bit with terrainOnly, so the caller must set terrainOnly first; a
    // terrain-only creature gets free vertical movement even when its own bit is clear.
    o.freeVertical = static_cast<std::int16_t>(((display >> 5) & 1) | o.terrainOnly);
    o.realm = (display >> 6) & 3;
    o.untargetable = static_cast<std::uint8_t>(plate & 0x01);
    o.noPlate = static_cast<std::uint8_t>((plate >> 1) & 1);
    o.partToggle2 = static_cast<std::int16_t>((plate >> 2) & 1);
    o.creatureFlag3 = static_cast<std::uint8_t>((plate >> 3) & 1);
    o.underwaterOnly = static_cast<std::uint8_t>((plate >> 5) & 1);
    o.isPet = static_cast<std::uint8_t>((plate >> 7) & 1);
}

}  // namespace

void ApplyCreatureCreate(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    reader.Seek(kNameOffset);
    char name[kGameObjectNameSize];
    char guild[kGameObjectNameSize];
    reader.LengthText(name, sizeof(name));
    reader.LengthText(guild, sizeof(guild));
    const int existing = FindNonPlayerObject(serverId);
    if (existing > 0) {
        RemoveGameObject(existing);
    }
    const int object = CreateGameObject(kCreatureKind);
    if (object == 0) {
        return;
    }
    // Reached only once an object exists, so a failed creation leaves the pending request in
    // place.
    ForgetObjectRequest(serverId);
    GameObject& o = GetGameObject(object);
    const unsigned row = reader.U16At(18);
    // One word holds the monster id in its low 14 bits and the terrain flag in bit 15: 0x8005
    // means monster 5 with the flag set.
    o.monsterId = static_cast<std::int32_t>(row & 0x3FFF);
    o.terrainOnly = static_cast<std::uint8_t>((row >> 15) & 1);
    const int scale = reader.U8At(20);
    // The byte counts steps of two percent, so 60 means 120 percent, and 0 stands for the normal
    // 100.
    o.scalePercent = static_cast<std::uint16_t>(scale == 0 ? 100 : scale * 2);
    TakeMonsterRow(o);
    o.falling = 0;
    o.stepHeight = kStepHeight;
    RefreshObjectSize(o);
    o.hoverHeight = RollHoverHeight(o.monsterId);
    o.level = reader.U8At(21) & 0x7F;
    o.plateState = static_cast<std::int16_t>(reader.U8At(21) >> 7);
    TakeFlags(o, reader.U8At(22), reader.U8At(24));
    o.groundClamped = 1;
    // The coordinates below are used as sent, without a zone conversion, so no real zone is needed
    // here; a later movement message writes the actual one.
    o.zoneId = kPlaceholderZone;
    o.followDistance = static_cast<std::int16_t>(reader.U8At(23) * 4);
    o.y = static_cast<float>(reader.U32At(12));
    o.z = static_cast<float>(reader.S16At(6));
    o.x = static_cast<float>(reader.U32At(8));
    KeepPreviousPosition(o);
    // Settling on the ground is the fallback for when the first floor step returns 0.
    if (KeepObjectAboveFloor(object) == 0) {
        SettleObjectOnGround(object);
    }
    o.heading = reader.S16At(4);
    o.serverId = static_cast<std::uint32_t>(serverId);
    o.speed = reader.S16At(2);
    o.maxSpeed = o.speed;
    o.verticalSpeed = reader.S16At(16);
    SetGameObjectName(object, kObjectName, name);
    SetGameObjectName(object, kGuildName, guild);
    // The last argument is true only for a creature without a horse, which relies on mountModel
    // from the monster row.
    SetAppearanceFromName(o, name, o.mountModel == 0);
    StampAndEnterWorld(object);
    if (IsGameObjectActive(object)) {
        SetObjectMapMarker(object);
    }
}
