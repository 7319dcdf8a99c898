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

// Until the rule-set tests are built, the friend and enemy tests answer
// from these marks (object ids; 0 marks none).
struct RelationMarks {
    std::int32_t friendObject = 0;
    std::int32_t enemyObject = 0;
};
RelationMarks& ProvisionalRelationMarks();
