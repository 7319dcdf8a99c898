#include "game/objects/relations/object_relations.h"

#include "game/objects/player/own_object.h"
#include "game/objects/player/player_records.h"
#include "game/objects/relations/group_members.h"
#include "game/objects/relations/relation_levels.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr std::uint8_t kGuardianScale = 3;

}  // namespace

RelationMarks& ProvisionalRelationMarks() {
    static RelationMarks marks;
    return marks;
}

bool IsFriendlyObject(int object) {
    // provisional: the full version decides by the service's rule set, the realms, the group and the guilds
    if (IsPlayersOwnObject(object)) {
        return true;
    }
    const std::int32_t marked = ProvisionalRelationMarks().friendObject;
    return marked != 0 && marked == object;
}

bool IsEnemyObject(int object) {
    // provisional: the full version decides by the service's rule set, the realms, the group and the guilds
    const std::int32_t marked = ProvisionalRelationMarks().enemyObject;
    return marked != 0 && marked == object;
}

bool IsGroupMember(int object) {
    const GameObject& record = GetGameObject(object);
    if (record.kind != kPlayerFigureKind || record.serverId == 0) {
        return false;
    }
    for (const std::int32_t id : GroupServerIds) {
        if (id != 0 && static_cast<std::uint32_t>(id) == record.serverId) {
            return true;
        }
    }
    return false;
}

int GetEnemyConColor(int object) {
    const GameObject& record = GetGameObject(object);
    const std::int64_t level = record.level;
    const std::int64_t scaled = record.caption == kGuardianScale ? level * 3 / 4 : level * 7 / 8;
    return RelationLevelClass(scaled, PlayerLevel());
}
