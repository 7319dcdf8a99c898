#pragma once

#include <cstdint>

// How a cluster's level of detail follows the camera distance.

// 1 at or inside the near distance, falling to 0 at near + range and beyond.
float ClusterNearness(float fDistance, float fNear, float fRange);

// The level a kind with that many levels shows: floor(levels × (1 - a)),
// the last level at a = 0; -1 without levels.
int ClusterShownLevel(uint16_t usLevels, float fNearness);

// The leaf levels shown and their alpha-test references. Near a level
// boundary (within the fade band of 1 - a) the outgoing level fades out by
// a rising reference while the incoming one fades in; elsewhere one level is
// shown with the base reference and iFading is -1.
struct ClusterLeafFade {
    int iShown = -1;
    int iFading = -1;
    uint8_t ucShownRef = 0;
    uint8_t ucFadingRef = 0;
};
ClusterLeafFade ClusterLeafFadeFor(uint16_t usLevels, float fNearness, uint8_t ucRef, float fBand, float fExponent);
