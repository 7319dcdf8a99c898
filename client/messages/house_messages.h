#pragma once

#include <cstdint>

// Client messages of the house commands. The numbered housing messages take
// their fields in payload order; the house commands choose the sub-code of
// each variant.

// Code 12: words a, b, c, the sub-code (1-5) and a byte, then words d, e.
void SendMsg12(int a, int b, int c, int subCode, int byteArg, int d, int e);
// Code 14: words a, b, c (90 for some variants) and the sub-code (1-3).
void SendMsg14(int a, int b, int c, int subCode);
// Code 13: words a, b and the sub-code (1-3), + 100 when flag is not 0.
void SendMsg13(int a, int b, int subCode, int flag);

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
