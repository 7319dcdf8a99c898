#pragma once

#include <cstdint>

// The fixed value lists of the market search: what each stepped value is
// called and which skills a realm may search for.

// The player's realm mask for the skill list: every realm (7) on a service
// whose rule set is 1 or 3, else 1, 2 or 4 for realm 1, 2 or 3.
int32_t MarketRealmMask(int iRuleSet, int iRealm);

inline constexpr int32_t kMarketSkills = 87;
// The code of a skill-list entry sent to the service.
int32_t MarketSkillCode(int32_t iEntry);
// The realm mask of a skill-list entry.
int32_t MarketSkillRealms(int32_t iEntry);
// The entry of a skill code, -1 when the list has none.
int32_t MarketSkillEntry(int32_t iCode);
// The localized name of a skill-list entry; "ERROR" outside the list.
const char* MarketSkillName(int32_t iEntry);

// The names of the slot (0..18), bonus (0..20), resist (0..8) and proc
// (0..7) values; "ERROR" for any other value.
const char* MarketSlotName(int32_t iValue);
const char* MarketBonusName(int32_t iValue);
const char* MarketResistName(int32_t iValue);
const char* MarketProcName(int32_t iValue);
