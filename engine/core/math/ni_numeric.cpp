#include "engine/core/math/ni_numeric.h"

#include "engine/core/math/ni_math_constants.h"

#include <bit>
#include <cmath>

namespace {

float ATanPolynomial(float r)
{
    const float r2 = r * r;
    return r * (0.9998660087585449f +
                r2 * (-0.3302994966506958f +
                      r2 * (0.18014100193977356f +
                            r2 * (-0.08513300120830536f + r2 * 0.02083509974181652f))));
}

}  // namespace

float NiFastATan2(float fY, float fX)
{
    if (fX == 0.0f && fY == 0.0f) {
        return 0.0f;
    }
    float fResult;
    if (std::fabs(fX) < std::fabs(fY)) {
        const float r = fX / fY;
        // On the y axis (r zero) the angle is the quarter turn with y's sign.
        float fQuarter;
        if (r > 0.0f || (r == 0.0f && fY > 0.0f)) {
            fQuarter = NI_HALF_PI;
        } else {
            fQuarter = -NI_HALF_PI;
        }
        fResult = fQuarter - ATanPolynomial(r);
    } else {
        fResult = ATanPolynomial(fY / fX);
    }
    // Left of the y axis the angle lies half a turn away; on the negative x
    // axis it is the half turn itself.
    if (fX < 0.0f) {
        if (fY < 0.0f) {
            fResult -= NI_PI;
        } else {
            fResult += NI_PI;
        }
    }
    return fResult;
}

float NiACos(float fValue)
{
    if (fValue <= -1.0f) {
        return NI_PI;
    }
    if (fValue >= 1.0f) {
        return 0.0f;
    }
    return std::acos(fValue);
}

unsigned int NiMipLevelCount(unsigned int uiWidth, unsigned int uiHeight)
{
    if (uiWidth == 0 || uiHeight == 0) {
        return 0;
    }
    if (!std::has_single_bit(uiWidth) || !std::has_single_bit(uiHeight)) {
        return 1;
    }
    const unsigned int uiLarger = uiWidth > uiHeight ? uiWidth : uiHeight;
    return 1 + static_cast<unsigned int>(std::countr_zero(uiLarger));
}
