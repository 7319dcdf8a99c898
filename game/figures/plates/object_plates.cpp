#include "game/figures/plates/object_plates.h"

#include <strings.h>

#include "game/figures/appearance/object_look.h"
#include "game/figures/placement/seat_pose.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/plate_create.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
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

// The name, empty when the object has none.
std::string Name(int object, int number) {
    if (!HasGameObjectName(number, object)) return {};
    char text[kGameObjectNameSize];
    GetGameObjectName(number, object, text, sizeof(text));
    return text;
}

// The last name after a space, where the object has one.
void AddLastName(std::string& line, int object) {
    if (HasGameObjectName(kLastName, object)) line.append(" ").append(Name(object, kLastName));
}

bool ShowsCaption(int object) {
    const std::uint8_t caption = GetGameObject(object).caption;
    return (caption == kForestHeart || caption == kFossilGuardian) && IsEnemyObject(object);
}

// The lines below the main line: the extra line, then "<guild>".
void AddLowerLines(NamePlateLines& plate, const std::string& extra, const std::string& guild) {
    int next = 1;
    if (!extra.empty()) plate.lines[next++] = extra;
    if (!guild.empty()) plate.lines[next] = "<" + guild + ">";
}

NamePlateLines PlateFrame(int object, int kind) {
    const GameObject& record = GetGameObject(object);
    NamePlateLines plate;
    plate.kind = kind;
    plate.height = record.monsterId == 0 ? kNamelessHeight : record.size;
    return plate;
}

int PostureOf(int object) {
    const PlayerState* state = Session().records.state;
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
    const GameObject& record = GetGameObject(object);
    return CreateNamePlatesOption != 0 && record.displayState != -1 && HasGameObjectName(kObjectName, object) &&
           (GetObjectLook(object).dorMark == 0 || PrivilegedPlateView()) && record.noPlate == 0 &&
           record.untargetable == 0;
}

NamePlateLines ComposeNamePlate(int object) {
    const GameObject& record = GetGameObject(object);
    NamePlateLines plate = PlateFrame(object, record.kind == kPlayerFigureKind ? kPlayerPlateKind : kObjectPlateKind);
    plate.wanted = WantsNamePlate(object);
    if (ShowsCaption(object)) {
        plate.lines[0] = GetGuardianCaption(record.caption).substr(0, kCaptionLength);
        return plate;
    }
    const std::string name = Name(object, kObjectName);
    const std::string prefix = Name(object, kNamePrefix);
    std::string& main = plate.lines[0];
    main = GetObjectLook(object).dorMark != 0 ? "[" + name + "]-DOR" : prefix.empty() ? name : prefix + " " + name;
    AddLastName(main, object);
    AddLowerLines(plate, Name(object, kExtraLine), Name(object, kGuildName));
    return plate;
}

NamePlateLines ComposeOwnNamePlate(int object) {
    NamePlateLines plate = PlateFrame(object, kPlayerPlateKind);
    plate.wanted = CreateNamePlatesOption != 0 && HasGameObjectName(kObjectName, object);
    plate.lines[0] = Name(object, kObjectName);
    AddLastName(plate.lines[0], object);
    std::string guild = Name(object, kGuildName);
    if (strcasecmp(guild.c_str(), "None") == 0) guild.clear();
    AddLowerLines(plate, Name(object, kExtraLine), guild);
    return plate;
}

int PutNamePlate(int object, const NamePlateLines& plate) {
    GameObject& record = GetGameObject(object);
    if (record.namePlate != 0) {
        NamePlateClear(record.namePlate);
        record.namePlate = 0;
    }
    if (!plate.wanted || record.figureId == 0) return 0;
    const int colour = Relations().colourClass(object);
    record.namePlate = static_cast<std::int16_t>(FigureCreateNamePlate(record.figureId, plate.height, plate.kind, colour,
                                                                       plate.lines[0].c_str(), plate.lines[1].c_str(),
                                                                       plate.lines[2].c_str()));
    if (record.namePlate == 0) return 0;
    NamePlateSetKind(colour, record.namePlate);
    record.plateHeight = static_cast<std::int16_t>(plate.height);
    UpdateNamePlateHeight(object);
    return 1;
}

void CreateNamePlate(int object) {
    PutNamePlate(object, ComposeNamePlate(object));
}

int NamePlateHeightFor(int object) {
    const GameObject& record = GetGameObject(object);
    const int posture = PostureOf(object);
    const int full = record.size;
    const int low = record.size * 2 / 3;
    int height = ((record.lying != 0 && record.swimming == 0) || posture == kLowPostureA || posture == kLowPostureB)
                     ? low
                     : full;
    if (posture == kMountedPosture) {
        if (record.vehicleId != 0) {
            height = GetSeatPose(object) == kUncoveredSeatPose ? low : full;
        } else if (record.mountId > 0) {
            height = GetGameObject(record.mountId).nifModel == kUprightMountModel ? full : low;
        }
    }
    if (record.ridingHorse != 0) height = record.size + kHorseLift;
    if (record.dead != 0) height = record.size / 2;
    return height;
}
