#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class InterfaceDataStore;
class ListModel;

// Writing single values and list cells of the interface data store, and
// reading the fields of the game's byte records that the writers take.

// Each marks the value changed; a key that is not registered is skipped.
void SetStoreNumber(InterfaceDataStore& kStore, const char* pcKey, float fValue);
void SetStoreText(InterfaceDataStore& kStore, const char* pcKey, std::string_view kText);
// A colour value from a palette index (the game's colour palette).
void SetStoreColorIndex(InterfaceDataStore& kStore, const char* pcKey, int iPaletteIndex);
// The key with its index ("group_name%d" and 3 give "group_name3").
std::string IndexedKey(const char* pcFormat, int iIndex);

// One cell of a list value.
struct StoreCell {
    int row = 0;
    int column = 0;
    const char* text = nullptr;
    int icon = -1;
    int value = -1;
    bool highlighted = false;
    bool greyed = false;
};
void SetStoreCell(ListModel& kList, const StoreCell& kCell);
// The selected row of a list value, of a table or of a two-column slot list;
// -1 for none or a missing list.
int SelectedStoreRow(const InterfaceDataStore& kStore, const char* pcKey);

// Fields of a record in memory: integers in the machine's order, texts
// bounded by their field (a full field has no terminator).
inline std::int32_t RecordInt(const std::uint8_t* pucRecord, int iOffset)
{
    std::int32_t iValue = 0;
    std::memcpy(&iValue, pucRecord + iOffset, sizeof(iValue));
    return iValue;
}

inline std::int16_t RecordShort(const std::uint8_t* pucRecord, int iOffset)
{
    std::int16_t sValue = 0;
    std::memcpy(&sValue, pucRecord + iOffset, sizeof(sValue));
    return sValue;
}

inline std::uint16_t RecordWord(const std::uint8_t* pucRecord, int iOffset)
{
    return static_cast<std::uint16_t>(RecordShort(pucRecord, iOffset));
}

inline std::string_view RecordText(const std::uint8_t* pucRecord, int iOffset, int iSize)
{
    const char* pcText = reinterpret_cast<const char*>(pucRecord + iOffset);
    return std::string_view(pcText, strnlen(pcText, static_cast<std::size_t>(iSize)));
}
