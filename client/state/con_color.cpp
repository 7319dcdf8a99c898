/*
 * Picks the colour class of an object from its relation to the player. The checks run in a fixed
 * order and the first match wins: own object, then special plate or dead, then the rules for the
 * object's kind. Creatures that are not friendly end in a level band, while player figures end in
 * a group, enemy, affiliation or plain class.
 */
#include "client/state/con_color.h"

#include "client/state/client_state.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/relations/relation_levels.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kOwnColour = 0;
constexpr int kDeadColour = 8;
constexpr int kAffiliationColour = 10;
constexpr int kFriendlyCreatureColour = 11;
constexpr int kEnemyColour = 12;
constexpr int kGroupMemberColour = 13;

// The region whose creatures are compared at their lowered level.
constexpr int kLevelOffsetRegion = 27;

int CreatureColour(int object, const GameObject& record) {
    if (IsFriendlyObject(object)) {
        return kFriendlyCreatureColour;
    }
    std::int64_t level = record.level;
    if (Client().choice.currentRegion == kLevelOffsetRegion && record.conLevelOffset != 0) {
        // A level 50 creature with an offset of 5 is compared as level 45 in this region.
        level -= record.conLevelOffset;
    }
    return RelationLevelClass(level, PlayerLevel());
}

bool SharesAffiliation(const GameObject& record) {
    // The id must be non-zero, or a player without an affiliation would match every figure whose
    // id is also 0.
    const PlayerNameRecord* names = Session().records.name;
    return names != nullptr && names->affiliationId != 0 && names->affiliationId == record.guildId &&
           names->affiliationByte == record.groupMarker;
}

int PlayerFigureColour(int object, const GameObject& record) {
    // Tested before enmity, so a group member is not shown as an enemy.
    if (IsGroupMember(object)) {
        return kGroupMemberColour;
    }
    if (IsEnemyObject(object)) {
        return (record.caption == 2 || record.caption == 3) ? GetEnemyConColor(object) : kEnemyColour;
    }
    return SharesAffiliation(record) ? kAffiliationColour : kOwnColour;
}

}  // namespace

int GetConColor(int object) {
    // Tested before death, so the player's own dead object keeps 0 instead of 8.
    if (IsPlayersOwnObject(object)) {
        return kOwnColour;
    }
    const GameObject& record = GetGameObject(object);
    if (GetNamePlateKind(record.namePlate) == kSpecialPlateKind || record.dead != 0) {
        return kDeadColour;
    }
    switch (record.kind) {
        case kCreatureKind:
            return CreatureColour(object, record);
        case kPlayerFigureKind:
            return PlayerFigureColour(object, record);
        default:
            return kOwnColour;
    }
}
