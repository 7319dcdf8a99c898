/*
 * Builds the text, kind, colour and height of overhead name plates and puts them on figures.
 * CreateNamePlate drops the old plate, takes the lines from ComposeNamePlate and keeps the new
 * handle in the object's record, where 0 stands for no plate. NamePlateHeightFor is separate: it
 * works out a height from the record's current posture, mount and death fields and stores nothing.
 */
#include "game/objects/plates/object_plates.h"

#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/seat_pose.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/plate_create.h"
#include "game/objects/player/player_records.h"
#include "game/objects/relations/object_relations.h"
#include "game/objects/table/game_object_table.h"
#include "util/string_table.h"

namespace {

constexpr int kPlayerPlateKind = 2;
constexpr int kObjectPlateKind = 4;
constexpr int kNamelessHeight = 75;
constexpr std::size_t kCaptionLength = 47;
constexpr std::uint8_t kForestHeart = 2;
constexpr std::uint8_t kFossilGuardian = 3;
constexpr std::int16_t kLowPostureA = 1;
constexpr std::int16_t kLowPostureB = 5;
constexpr std::int16_t kMountedPosture = 24;
constexpr std::int32_t kUprightMountModel = 575;
constexpr int kHorseLift = 30;

std::string Name(int object, int number) {
    char text[kGameObjectNameSize];
    // Leaves an empty string when the name is not set, so the buffer can be returned without a
    // check.
    GetGameObjectName(number, object, text, sizeof(text));
    return text;
}

bool ShowsCaption(int object) {
    const GameObject& record = GetGameObject(object);
    return record.caption == kFossilGuardian || (record.caption == kForestHeart && IsEnemyObject(object));
}

int PostureOf(int object) {
    const PlayerState* state = Player().state;
    // The player's own object takes its posture from the player state, not from its table record.
    if (state != nullptr && object == state->ownObjectId) return state->movementMode;
    return GetGameObject(object).posture;
}

}  // namespace

std::string GetGuardianCaption(int captionType) {
    if (captionType == kForestHeart) return GetGameText("forest heart", 1920);
    if (captionType == kFossilGuardian) return GetGameText("fossil guardian", 1921);
    return {};
}

bool WantsNamePlate(int object) {
    return CreateNamePlatesOption != 0 && GetGameObject(object).displayState != -1 &&
           HasGameObjectName(kObjectName, object);
}

NamePlateLines ComposeNamePlate(int object) {
    const GameObject& record = GetGameObject(object);
    NamePlateLines plate;
    plate.kind = record.kind == kPlayerFigureKind ? kPlayerPlateKind : kObjectPlateKind;
    plate.wanted = WantsNamePlate(object);
    plate.height = record.monsterId == 0 ? kNamelessHeight : record.size;
    if (ShowsCaption(object)) {
        plate.caption = true;
        // Cuts the caption to 47 bytes; a shorter one passes unchanged.
        plate.line1 = GetGuardianCaption(record.caption).substr(0, kCaptionLength);
        return plate;
    }
    plate.line1 = Name(object, kObjectName);
    // Prefix "Old", name "Wolf" and last name "Grey" give "Old Wolf Grey"; an absent part adds no
    // space.
    if (HasGameObjectName(kNamePrefix, object)) plate.line1 = Name(object, kNamePrefix) + " " + plate.line1;
    if (HasGameObjectName(kLastName, object)) plate.line1 += " " + Name(object, kLastName);
    // Without a guild the plate ends here, so the extra line appears only together with a guild
    // line.
    if (!HasGameObjectName(kGuildName, object)) return plate;
    const std::string guild = "<" + Name(object, kGuildName) + ">";
    if (HasGameObjectName(kExtraLine, object)) {
        plate.line2 = Name(object, kExtraLine);
        plate.line3 = guild;
    } else {
        plate.line2 = guild;
    }
    return plate;
}

void CreateNamePlate(int object) {
    GameObject& record = GetGameObject(object);
    // Clearing comes before the wanted test, so an object that no longer wants a plate still loses
    // its old one.
    if (record.namePlate != 0) {
        NamePlateClear(record.namePlate);
        record.namePlate = 0;
    }
    const NamePlateLines plate = ComposeNamePlate(object);
    if (!plate.wanted || record.figureId == 0) return;
    const int colour = Relations().colourClass(object);
    record.namePlate = static_cast<std::int16_t>(FigureCreateNamePlate(
        record.figureId, plate.height, plate.kind, colour, plate.line1.c_str(), plate.line2.c_str(), plate.line3.c_str()));
    // Kind and plate height are set only for a plate that was really created.
    if (record.namePlate == 0) return;
    NamePlateSetKind(colour, record.namePlate);
    record.plateHeight = static_cast<std::int16_t>(plate.height);
}

int NamePlateHeightFor(int object) {
    const GameObject& record = GetGameObject(object);
    const int posture = PostureOf(object);
    const int full = record.size;
    // Multiplying before dividing keeps precision: size 50 gives 100 / 3 = 33, while 50 / 3 * 2
    // would give 32.
    const int low = record.size * 2 / 3;
    // Lying lowers the plate only when the object is not swimming.
    int height = ((record.lying != 0 && record.swimming == 0) || posture == kLowPostureA || posture == kLowPostureB)
                     ? low
                     : full;
    if (posture == kMountedPosture) {
        // A vehicle takes precedence over a mount; with neither, the height chosen above stays.
        if (record.vehicleId != 0) {
            height = GetSeatPose(object) == kUncoveredSeatPose ? low : full;
        } else if (record.mountId > 0) {
            height = GetGameObject(record.mountId).nifModel == kUprightMountModel ? full : low;
        }
    }
    // The later tests override the earlier ones: size 60 gives 90 on a horse, but 30 once dead,
    // even on a horse.
    if (record.ridingHorse != 0) height = record.size + kHorseLift;
    if (record.dead != 0) height = record.size / 2;
    return height;
}
