#pragma once

#include <cstdint>

// Client messages of the house commands. The numbered housing messages take
// their fields in payload order; the house commands choose the sub-code of
// each variant.

// Code 12 in its five forms, sub-code 1 to 5 in byte 6 and a byte argument
// in byte 7 after the words a, b, c; the decoration forms add the placement
// words u and v.
// Sub-code 1: an item placed by its slot and two parts of a number.
void SendMsg12(int a, int b, int c, int byteArg);
// Sub-codes 2 and 3: a wall or floor decoration at the placement u, v.
void SendWallDecoration(int slot, int house, int wall, int u, int v, int byteArg);
void SendFloorDecoration(int slot, int house, int floor, int u, int v, int byteArg);
// Sub-code 4: an item placed on a lot or house with the drag value.
void SendLotItemPlacement(int slot, int lot, int dragValue);
// Sub-code 5: an item put on a hook point of a hook group.
void SendHookPointItem(int slot, int hookGroup, int hookIndex);

// Code 14: words a, b, c and the sub-code 1, 2 or 3 of the form.
void SendMsg14(int a, int b, int c);
void SendMsg14Kind2(int a, int b, int c);
void SendMsg14Kind3(int a, int b, int c);
// Code 13: words a, b and the sub-code 1, 2 or 3 of the form, 101, 102 or
// 103 when flag is not 0.
void SendMsg13(int a, int b, int flag);
void SendMsg13Kind2(int a, int b, int flag);
void SendMsg13Kind3(int a, int b, int flag);

inline constexpr int kMsg1RecordWords = 10;
// Code 1: the session id and the caller's ten 16-bit fields.
void SendMsg1(const std::uint16_t (&record)[kMsg1RecordWords]);
void SendMsg6(int value, int a, int b);
inline constexpr int kMsg7RecordSize = 16;
// Code 7: the byte, the value and the caller's record as the client keeps it.
void SendMsg7(const std::uint8_t (&record)[kMsg7RecordSize], int value, int byteArg);
void SendMsg3(int value);
void SendMsg5(int value);
void SendMsg24(int a, int b, int c);

inline constexpr int kMerchantSearchFilters = 14;
// Code 17: the search text (at most 63 characters), the filter record and a
// value byte.
void SendMerchantSearch(const char* text, const std::int32_t (&filters)[kMerchantSearchFilters], int value);
