#pragma once

#include <cstdint>

// Flat calls that fill the lists of the feature windows from the service's
// records: vault, siege ammunition, trainer selections, group finder results
// and the community member lists.

// Up to 100 item records of 252 bytes; the first inventory slot and the
// count are kept as the vault context.
void IFM_SetVaultItems(const std::uint8_t* pucRecords, int iFirstSlot, int iCount);
int IFM_GetVaultFirstSlot();
int IFM_GetVaultSlotCount();
// 20 item records.
void IFM_SetSiegeAmmo(const std::uint8_t* pucRecords);
// Selected rows; -1 without an interface.
int IFM_GetSiegeAmmoSelection();
int IFM_GetTrainSkillSelection();
int IFM_GetTrainRealmSelection();
// Up to 50 records of 108 bytes when the count is above 0.
void IFM_SetGroupResults(const std::uint8_t* pucRecords, int iCount);
// The first value of the row; 0 for a negative or missing row.
int IFM_GetGroupResultValue(int iRow);

void IFM_SetGuildMemberCount(int iCount, int iPage, int iPages);
void IFM_SetAllianceMemberCount(int iCount, int iPage, int iPages);
void IFM_SetGuildMemberRow(int iRow, const char* pcName, int iLevel, int iClass, int iRank, int iStatus,
                           const char* pcZone, const char* pcNote);
void IFM_SetAllianceMemberRow(int iRow, const char* pcName, int iLevel, int iClass, int iStatus, const char* pcZone,
                              const char* pcGuild);
void IFM_SetFriendRow(int iRow, const char* pcName, int iLevel, int iClass, const char* pcZone);
void IFM_SetLfGuildRow(int iRow, const char* pcName, int iLevel, int iClass, const char* pcZone);
