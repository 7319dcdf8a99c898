/*
 * Formats a three-channel colour as a line of viewer text.
 */
#include "engine/core/math/ni_color.h"

#include "engine/core/object/ni_describe.h"

char* NiColor::Describe(const char* pcName) const
{
    return NiDescribeFormat("%s = (%g,%g,%g)", pcName, r, g, b);
}
