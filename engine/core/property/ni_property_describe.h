#pragma once

#include <cstdint>

// The viewer line of an enumerated member: "name = VALUE_NAME", or the number
// when the value lies outside the list. A new heap text (delete[]).
char* NiDescribeEnum(const char* pcName, uint32_t uiValue, const char* const* ppcNames,
                     uint32_t uiNameCount);
