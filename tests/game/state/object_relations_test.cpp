/*
 * Checks which objects count as enemies or friends of the player under each rule set. The answer
 * draws on the player's records, the object's own fields, the group's server ids and two source
 * functions for the realm and the rule set. The fixture fills all of these with a known player,
 * and the table of cases then adds one object at a time and asks both questions about it.
 */
#include "game/state/player/player_session.h"
#include "game/state/relations/group_members.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The player stands in realm 1 with guild 7 and alliance 3.
class ObjectRelations : public ::testing::Test {
protected:
    // The table has to exist before Add can create the player's object, and the object's id must
    // be stored before its alliance is set through it.
    void SetUp() override {
        CreateGameObjectTable();
        Session().records.state = &state_;
        Session().records.name = &name_;
        name_.affiliationId = 7;
        state_.ownObjectId = Add(kPlayerFigureKind, 1, 0);
        GetGameObject(state_.ownObjectId).allianceId = 3;
        Relations().playerRealm = [] { return 1; };
        std::fill(std::begin(GroupServerIds), std::end(GroupServerIds), 0);
    }
    void TearDown() override {
        FreeGameObjectTable();
        // The records point at members of this fixture, so they are cleared before those members
        // are destroyed.
        Session().records = PlayerRecords{};
        Relations() = RelationSources{};
        std::fill(std::begin(GroupServerIds), std::end(GroupServerIds), 0);
    }
    static int Add(std::int16_t kind, int realm, std::uint16_t guild, std::uint16_t alliance = 0) {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& object = GetGameObject(id);
        object.realm = realm;
        object.guildId = guild;
        object.allianceId = alliance;
        // Starting at 100 keeps the server id from being 0, the value of an empty group entry, so
        // an ungrouped object cannot match one.
        object.serverId = static_cast<std::uint32_t>(100 + id);
        MarkGameObjectInUse(id);
        return id;
    }
    PlayerState state_;
    PlayerNameRecord name_;
};

// The rule set source is a plain function without arguments, so each number needs a function of
// its own; the template makes them.
template <int Set>
int RuleSet() {
    return Set;
}

TEST_F(ObjectRelations, EnemiesAndFriendsFollowTheRuleSet) {
    using Rule = int (*)();
    struct Case {
        std::string what;
        Rule ruleSet;
        std::int16_t kind;
        int realm;
        std::uint16_t guild, alliance;
        bool peaceful, dead, grouped;
        // Two flags, because an object can be neither: a peaceful, dead or ground object is no
        // enemy and no friend.
        bool enemy, friendly;
    };
    // Rule sets 0, 2 and 5 go by realm. Set 1 ignores it: a guildless stranger of realm 1 is an
    // enemy, while guild 7, alliance 3 or group membership makes a friend even from realm 2. Under
    // set 3 the only enemy here is the guildless creature of realm 0. Set 4 makes the stranger
    // neither.
    const Case cases[] = {
        {"realms: other realm's player", RuleSet<0>, kPlayerFigureKind, 2, 0, 0, false, false, false, true, false},
        {"realms: own realm's creature", RuleSet<2>, kCreatureKind, 1, 0, 0, false, false, false, false, true},
        {"realms: peaceful stranger", RuleSet<5>, kCreatureKind, 2, 0, 0, true, false, false, false, false},
        {"realms: dead stranger", RuleSet<0>, kPlayerFigureKind, 2, 0, 0, false, true, false, false, false},
        {"realms: ground object", RuleSet<0>, kGroundObjectKind, 2, 0, 0, false, false, false, false, false},
        {"open: guildless stranger", RuleSet<1>, kPlayerFigureKind, 1, 0, 0, false, false, false, true, false},
        {"open: group member", RuleSet<1>, kPlayerFigureKind, 1, 0, 0, false, false, true, false, true},
        {"open: guild mate", RuleSet<1>, kPlayerFigureKind, 2, 7, 0, false, false, false, false, true},
        {"open: ally of another guild", RuleSet<1>, kPlayerFigureKind, 2, 9, 3, false, false, false, false, true},
        {"open: other guild, other alliance", RuleSet<1>, kCreatureKind, 2, 9, 4, false, false, false, true, false},
        {"creatures: realm-0 creature", RuleSet<3>, kCreatureKind, 0, 0, 0, false, false, false, true, false},
        {"creatures: realm-2 creature", RuleSet<3>, kCreatureKind, 2, 0, 0, false, false, false, false, true},
        {"creatures: any player", RuleSet<3>, kPlayerFigureKind, 0, 0, 0, false, false, false, false, true},
        {"creatures: realm-0 guild creature", RuleSet<3>, kCreatureKind, 0, 7, 0, false, false, false, false, true},
        {"unknown rule set", RuleSet<4>, kPlayerFigureKind, 2, 0, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Relations().ruleSet = c.ruleSet;
        const int id = Add(c.kind, c.realm, c.guild, c.alliance);
        GameObject& object = GetGameObject(id);
        object.peaceful = c.peaceful ? 1 : 0;
        object.dead = c.dead ? 1 : 0;
        // Writing 0 for an ungrouped case also wipes the member left by the case before.
        GroupServerIds[2] = c.grouped ? static_cast<std::int32_t>(object.serverId) : 0;
        EXPECT_EQ(IsEnemyObject(id), c.enemy) << c.what;
        EXPECT_EQ(IsFriendlyObject(id), c.friendly) << c.what;
        RemoveGameObject(id);
    }
    // Rule set 4 is still active from the last case, and the player's own object is friendly even
    // there.
    EXPECT_TRUE(IsFriendlyObject(state_.ownObjectId));
}

}  // namespace
