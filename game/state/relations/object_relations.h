#pragma once

#include <cstdint>

// How an object stands to the player, by object id.

// True when the object counts as friendly to the player (the player's own
// object always is).
bool IsFriendlyObject(int object);
// True when the player may attack the object.
bool IsEnemyObject(int object);
// True when the object is a player figure whose server id is one of the
// group member ids.
bool IsGroupMember(int object);
// Relation colour 1..7 of an enemy player figure: its level scaled by 3/4
// (level-scale byte 3) or 7/8 against the player's level.
int GetEnemyConColor(int object);

// The service's rule set: 0, 2 and 5 realm against realm; 1 everyone
// against everyone (guilds and groups excepted); 3 the players of realm 0
// against creatures; any other value makes nothing an enemy or a friend.
enum RuleSet : int {
    kRuleSetRealms = 0,
    kRuleSetOpen = 1,
    kRuleSetRealmsB = 2,
    kRuleSetCreatures = 3,
    kRuleSetRealmsC = 5,
};

// What the relations read of the client: the service's rule set and the
// player's realm, installed at start-up; until then no rule set holds.
struct RelationSources {
    int (*ruleSet)() = [] { return -1; };
    int (*playerRealm)() = [] { return 0; };
    // The relation colour class of an object (its name-plate colour).
    int (*colourClass)(int object) = [](int) { return 0; };
};
RelationSources& Relations();
