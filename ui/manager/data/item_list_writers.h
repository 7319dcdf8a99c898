#pragma once

#include <cstdint>
#include <string_view>

class InterfaceDataStore;

inline constexpr int kVaultRecordsMax = 100;
inline constexpr int kVaultPageRows = 20;
inline constexpr int kSiegeAmmoRecords = 20;

// "vault_items" from up to 100 item records and the full pages of 20 into
// "vault_page%d"; returns the page count.
int WriteVaultItems(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iCount);
// "siege_ammo": the boulder, then the records up to the last filled one
// ("-- EMPTY --" for the empty ones); the selected row stays.
void WriteSiegeAmmo(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);

// One row of a trainer list: name and cost in points.
struct TrainRow {
    std::string_view name;
    int cost = 0;
};
// "train_realm" with the realm flag, else "train_skills": a row per entry
// with a cost of 1 or more ("%d points").
void WriteTrainList(InterfaceDataStore& kStore, const TrainRow* pkRows, int iCount, bool bRealm);

// "group_results" from up to 50 records of 108 bytes.
inline constexpr int kGroupResultSize = 108;
inline constexpr int kGroupResultsMax = 50;
void WriteGroupResults(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iCount);
