#pragma once

#include <cstdint>

class InterfaceDataStore;

// The character sheet's lists of the data store, each cleared first; only
// records and entries with a name are written.

// Spell lines into "stats_spells" or combat styles into "stats_combat":
// rows without gaps, a heading row per named line, then a row per named
// entry (name, icon, level).
void WriteLineTable(InterfaceDataStore& kStore, const char* pcList, const std::uint8_t* pucLines, int iLines);
// 60 records into "stats_specs" at each record's own row.
void WriteSpecializations(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
// 80 records into "stats_abil".
void WriteAbilities(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
// 20 records into "stats_trades".
void WriteTradeSkills(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
// 40 records into "stats_additional_info".
void WriteAdditionalInfo(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
