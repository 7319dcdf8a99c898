/*
 * Decides whether an object is a friend or an enemy of the player, and how its level compares. The
 * rule set, read afresh through Relations on each call, picks the test: realms are compared
 * directly, while the open and creature sets also look at group, guild and alliance. The player's
 * side comes from the session's records, the other side from the object table. Friend and enemy
 * are separate tests, so an object can be neither.
 */
#include "game/state/relations/object_relations.h"

#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/group_members.h"
#include "game/state/relations/relation_levels.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr std::uint8_t kGuardianScale = 3;

bool IsFigure(const GameObject& record) { return record.kind == kPlayerFigureKind || record.kind == kCreatureKind; }

const GameObject& PlayerObject() {
    const PlayerState* state = Session().records.state;
    // Without a state record this looks up object id 0.
    return GetGameObject(state != nullptr ? state->ownObjectId : 0);
}

std::int32_t PlayerGuild() {
    const PlayerNameRecord* name = Session().records.name;
    return name != nullptr ? name->affiliationId : 0;
}

// In the player's group, of the player's guild, or (guilds differing) of
// its alliance.
bool SharesGroupGuildOrAlliance(int object) {
    const GameObject& record = GetGameObject(object);
    // The group is tested first because it counts even when one side has no guild.
    if (IsGroupMember(object)) return true;
    const std::int32_t guild = PlayerGuild();
    // Guild 0 means none; without this check two guildless figures would match as guild mates.
    if (guild == 0 || record.guildId == 0) return false;
    return record.guildId == guild || record.allianceId == PlayerObject().allianceId;
}

// Under the open rule sets a candidate is no enemy when peaceful or in the
// group; guild members and allies are spared.
bool IsHostileCandidate(int object) {
    const GameObject& record = GetGameObject(object);
    if (record.peaceful != 0 || IsGroupMember(object)) return false;
    const std::int32_t guild = PlayerGuild();
    // With either side guildless, nothing more can spare the object, and alliances are not
    // compared.
    if (guild == 0 || record.guildId == 0) return true;
    return record.guildId != guild && record.allianceId != PlayerObject().allianceId;
}

}  // namespace

// The function pointers are called without a null check, so whatever is installed must not be
// null.
RelationSources& Relations() {
    static RelationSources sources;
    return sources;
}

bool IsFriendlyObject(int object) {
    // This comes before the rule set is read, so the player's own object is friendly even when no
    // rule set holds.
    if (IsPlayersOwnObject(object)) return true;
    const GameObject& record = GetGameObject(object);
    const bool figure = IsFigure(record);
    switch (Relations().ruleSet()) {
        case kRuleSetRealms:
        case kRuleSetRealmsB:
        case kRuleSetRealmsC: return figure && record.realm == Relations().playerRealm();
        case kRuleSetOpen: return figure && SharesGroupGuildOrAlliance(object);
        case kRuleSetCreatures:
            // A non-zero realm is enough here whatever the object's kind; of the realm 0 objects
            // that are not player figures, only creatures go on to the next test.
            if (record.kind == kPlayerFigureKind || record.realm != 0) return true;
            return record.kind == kCreatureKind && SharesGroupGuildOrAlliance(object);
        default: return false;
    }
}

bool IsEnemyObject(int object) {
    const GameObject& record = GetGameObject(object);
    // The dead are enemies under no rule set, while IsFriendlyObject does not look at this field.
    if (record.dead != 0) return false;
    switch (Relations().ruleSet()) {
        case kRuleSetRealms:
        case kRuleSetRealmsB:
        case kRuleSetRealmsC:
            return record.peaceful == 0 && IsFigure(record) && record.realm != Relations().playerRealm();
        case kRuleSetOpen: return IsFigure(record) && IsHostileCandidate(object);
        case kRuleSetCreatures:
            return record.kind == kCreatureKind && record.realm == 0 && IsHostileCandidate(object);
        default: return false;
    }
}

bool IsGroupMember(int object) {
    const GameObject& record = GetGameObject(object);
    // Zero is refused here and in the slots below, so an object without a server id never matches
    // an empty slot.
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
    // Integer division drops the fraction: level 50 becomes 37 with caption 3 and 43 otherwise.
    const std::int64_t scaled = record.caption == kGuardianScale ? level * 3 / 4 : level * 7 / 8;
    return RelationLevelClass(scaled, PlayerLevel());
}
