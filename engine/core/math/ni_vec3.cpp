/*
 * Supplies the vector's length-based operations and its text form.
 */
#include "engine/core/math/ni_vec3.h"

#include "engine/core/object/ni_describe.h"

#include <cmath>

float NiVec3::Length() const
{
    return std::sqrt(SqrLength());
}

NiVec3 NiVec3::UnitCross(const NiVec3& o) const
{
    NiVec3 kCross = Cross(o);
    kCross.Unitize();
    return kCross;
}

float NiVec3::Unitize()
{
    const float fLength = Length();
    if (fLength > 1e-6f) {
        x /= fLength;
        y /= fLength;
        z /= fLength;
        return fLength;
    }
    // A NaN length also fails the comparison above, so such a vector becomes zero too.
    x = y = z = 0.0f;
    return 0.0f;
}

char* NiVec3::Describe(const char* pcName) const
{
    return NiDescribeFormat("%s = (%g,%g,%g)", pcName, x, y, z);
}
