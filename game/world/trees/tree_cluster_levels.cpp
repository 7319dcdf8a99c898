/*
 * Maps camera distance to a nearness, nearness to a level, and blends two neighbouring levels
 * around each inner boundary through their alpha-test references.
 */
#include "game/world/trees/tree_cluster_levels.h"

#include <algorithm>
#include <cmath>

float ClusterNearness(float fDistance, float fNear, float fRange)
{
    // The range must be above 0. With near 100 and range 400, distance 200 gives 0.75.
    return std::clamp(1.0f - (fDistance - fNear) / fRange, 0.0f, 1.0f);
}

int ClusterShownLevel(uint16_t usLevels, float fNearness)
{
    if (usLevels == 0)
        return -1;
    const int iLevel = int(std::floor(float(usLevels) * (1.0f - fNearness)));
    // Nearness 0 with 4 levels computes 4, which is clamped to level 3.
    return std::clamp(iLevel, 0, usLevels - 1);
}

ClusterLeafFade ClusterLeafFadeFor(uint16_t usLevels, float fNearness, uint8_t ucRef, float fBand, float fExponent)
{
    ClusterLeafFade kFade;
    kFade.iShown = ClusterShownLevel(usLevels, fNearness);
    kFade.ucShownRef = ucRef;
    if (usLevels == 0)
        return kFade;
    const float fFar = 1.0f - fNearness;
    const float fStep = 1.0f / float(usLevels);
    // Nearest boundary: with 4 levels, 0.52 gives boundary 2 and an offset of 0.02.
    const int iBoundary = int(std::floor(fFar / fStep + 0.5f));
    const float fOff = fFar - fStep * float(iBoundary);
    if (iBoundary == 0 || iBoundary >= usLevels || std::fabs(fOff) > fBand)
        return kFade;
    // Runs from 1 where the band begins to 0 where it ends; a band of 0.05 and offset 0.02 give
    // 0.3.
    const float fIn = (fBand - fOff) / (2.0f * fBand);
    const float fBase = float(ucRef) / 255.0f;
    const auto Reference = [&](float fPart) {
        return uint8_t(std::clamp((fBase + std::pow(fPart, fExponent) * (1.0f - fBase)) * 255.0f, 0.0f, 255.0f));
    };
    kFade.iShown = iBoundary;
    kFade.ucShownRef = Reference(fIn);
    kFade.iFading = iBoundary - 1;
    kFade.ucFadingRef = Reference(1.0f - fIn);
    return kFade;
}
