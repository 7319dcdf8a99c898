#include "game/render/shaders/water/water_scroll.h"

#include <cmath>

float AdvanceScroll(float fOffset, float fDeltaSeconds, float fSpeed)
{
    const float fNext = fOffset + fDeltaSeconds * fSpeed * 0.001f;
    if (!std::isfinite(fNext))
        return 0.0f;
    const float fWrapped = fNext - std::floor(fNext);
    // floor of a value just below an integer can leave exactly 1.
    return fWrapped < 1.0f ? fWrapped : 0.0f;
}
