/*
 * Formats an enumerated value by name, falling back to its number; value 3 with three names prints
 * as 3.
 */
#include "engine/core/property/ni_property_describe.h"

#include "engine/core/object/ni_describe.h"

char* NiDescribeEnum(const char* pcName, uint32_t uiValue, const char* const* ppcNames,
                     uint32_t uiNameCount)
{
    if (uiValue < uiNameCount) {
        return NiDescribeFormat("%s = %s", pcName, ppcNames[uiValue]);
    }
    return NiDescribeFormat("%s = %u", pcName, uiValue);
}
