#include "game/figures/appearance/object_labels.h"

#include <strings.h>

#include "game/figures/appearance/object_look.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/plate_create.h"
#include "game/objects/plates/object_plates.h"
#include "game/objects/player/player_records.h"
#include "game/objects/relations/object_relations.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kPlayerPlateKind = 2;
constexpr int kObjectPlateKind = 4;
constexpr int kNamelessSize = 75;
constexpr std::size_t kMainLineLength = 47;
constexpr std::size_t kExtraLineLength = 63;
constexpr std::uint8_t kForestHeart = 2;
constexpr std::uint8_t kFossilGuardian = 3;

std::string Name(int object, int number) {
    char text[kGameObjectNameSize + 16];
    GetGameObjectName(number, object, text, sizeof(text));
    return text;
}

bool Has(int object, int number) {
    return HasGameObjectName(number, object);
}

bool PlateAllowed(int object) {
    const GameObject& o = GetGameObject(object);
    return Has(object, kObjectName) && CreateNamePlatesOption != 0 && o.displayState != -1 &&
           (GetObjectLook(object).dorMark == 0 || PrivilegedPlateView()) && o.noPlate == 0 && o.untargetable == 0;
}

// Guild and extra lines after the main line: "<guild>", then the extra
// line before it when there is one.
void AddGuildLines(ObjectLabel& label, const std::string& guild, const std::string& extra) {
    int next = 1;
    if (!extra.empty()) label.lines[next++] = extra.substr(0, kExtraLineLength);
    if (!guild.empty()) label.lines[next] = "<" + guild + ">";
}

int MakePlate(int object, const ObjectLabel& label, int kind) {
    GameObject& o = GetGameObject(object);
    if (o.namePlate != 0) {
        NamePlateClear(o.namePlate);
        o.namePlate = 0;
    }
    if (!label.wanted) return 0;
    const int size = o.monsterId == 0 ? kNamelessSize : o.size;
    const int colour = Relations().colourClass(object);
    o.namePlate = static_cast<std::int16_t>(FigureCreateNamePlate(o.figureId, size, kind, colour,
                                                                  label.lines[0].c_str(), label.lines[1].c_str(),
                                                                  label.lines[2].c_str()));
    if (o.namePlate == 0) return 0;
    NamePlateSetKind(colour, o.namePlate);
    o.plateHeight = static_cast<std::int16_t>(size);
    UpdateNamePlateHeight(object);
    return 1;
}

}  // namespace

ObjectLabel ComposeObjectLabel(int object) {
    ObjectLabel label;
    label.wanted = PlateAllowed(object);
    const GameObject& o = GetGameObject(object);
    if (IsEnemyObject(object) && (o.caption == kForestHeart || o.caption == kFossilGuardian)) {
        label.lines[0] = GetGuardianCaption(o.caption).substr(0, kMainLineLength);
        return label;
    }
    std::string main = GetObjectLook(object).dorMark != 0 ? "[" + Name(object, kObjectName) + "]-DOR"
                       : Has(object, kNamePrefix)          ? Name(object, kNamePrefix) + " " + Name(object, kObjectName)
                                                            : Name(object, kObjectName);
    if (Has(object, kLastName)) main += " " + Name(object, kLastName);
    label.lines[0] = main;
    AddGuildLines(label, Has(object, kGuildName) ? Name(object, kGuildName) : std::string(),
                  Has(object, kExtraLine) ? Name(object, kExtraLine) : std::string());
    return label;
}

ObjectLabel ComposePlayerLabel(int object) {
    ObjectLabel label;
    label.wanted = Has(object, kObjectName) && CreateNamePlatesOption != 0;
    label.lines[0] = Name(object, kObjectName);
    if (Has(object, kLastName)) label.lines[0] += " " + Name(object, kLastName);
    std::string guild = Has(object, kGuildName) ? Name(object, kGuildName) : std::string();
    if (strcasecmp(guild.c_str(), "None") == 0) guild.clear();
    AddGuildLines(label, guild, Has(object, kExtraLine) ? Name(object, kExtraLine) : std::string());
    return label;
}

int BuildObjectLabel(int object) {
    const GameObject& o = GetGameObject(object);
    if (o.figureId == 0) return 0;
    return MakePlate(object, ComposeObjectLabel(object),
                     o.kind == kPlayerFigureKind ? kPlayerPlateKind : kObjectPlateKind);
}

int BuildPlayerLabel() {
    const PlayerState* state = Player().state;
    if (state == nullptr || GetGameObject(state->ownObjectId).figureId == 0) return 0;
    return MakePlate(state->ownObjectId, ComposePlayerLabel(state->ownObjectId), kPlayerPlateKind);
}
