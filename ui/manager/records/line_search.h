#pragma once

#include <cstdint>

// The line-table search: in a table of lines (kLineSize bytes each), the
// first entry of a named line whose name is set and whose type (the integer
// at byte 120) and keys (at bytes 124 and 128) match: line x 100 + entry, or
// -1 when no entry matches.
int FindLineEntry(const std::uint8_t* pucLines, int iLines, std::int32_t iType, std::int32_t iKey,
                  std::int32_t iSecondKey);
