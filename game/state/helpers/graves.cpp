/*
 * Tells graves apart by model number and by name, and clears away those of other players.
 * Ownership rests on the name text alone: the player's name plus the localized suffix must equal
 * the object's name.
 */
#include "game/state/helpers/graves.h"

#include <cstdio>
#include <cstring>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "util/string_table.h"

namespace {

constexpr std::int32_t kGraveModels[] = {40, 203, 204};

const char* GraveSuffix() { return GetGameText("'s Grave", 1157); }

}  // namespace

bool IsGraveModel(int object) {
    const GameObject& record = GetGameObject(object);
    if (record.kind != kGroundObjectKind) return false;
    for (const std::int32_t model : kGraveModels)
        if (record.nifModel == model) return true;
    return false;
}

void GetOwnGraveName(char* buffer, std::size_t length) {
    if (length == 0) return;
    const PlayerNameRecord* name = Session().records.name;
    // "Anna" gives "Anna's Grave"; without a name record only the suffix is left.
    std::snprintf(buffer, length, "%s%s", name != nullptr ? name->name : "", GraveSuffix());
}

bool IsOwnGrave(int object) {
    if (!IsGraveModel(object)) return false;
    char own[kGameObjectNameSize];
    char name[kGameObjectNameSize];
    // Both buffers have the same size, and the comparison is exact, including letter case.
    GetOwnGraveName(own, sizeof(own));
    GetGameObjectName(kObjectName, object, name, sizeof(name));
    return std::strcmp(own, name) == 0;
}

bool IsNotGrave(int object) {
    // This is not the opposite of IsGraveModel: it goes by name instead of model, and an unused
    // slot gives false.
    if (!IsGameObjectActive(object) || GetGameObject(object).kind != kGroundObjectKind) return false;
    char name[kGameObjectNameSize];
    GetGameObjectName(kObjectName, object, name, sizeof(name));
    return std::strstr(name, GraveSuffix()) == nullptr;
}

void RemoveOtherGraves() {
    const std::int32_t highest = GameObjectHighestUsed();
    // The in-use test is made here because IsGraveModel looks at kind and model only.
    for (std::int32_t id = 1; id < highest; ++id)
        if (IsGameObjectActive(id) && IsGraveModel(id) && !IsOwnGrave(id)) RemoveGameObject(id);
}
