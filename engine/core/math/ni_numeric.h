#pragma once

// The engine's fast arc tangent: a polynomial in the smaller ratio.
float NiFastATan2(float fY, float fX);

// The arc cosine with its argument clamped: NI_PI at or below -1, 0 at or
// above 1.
float NiACos(float fValue);

// The number of mipmap levels of an image: 0 when a side is 0, 1 unless both
// sides are powers of two, otherwise 1 plus the base-2 logarithm of the
// larger side.
unsigned int NiMipLevelCount(unsigned int uiWidth, unsigned int uiHeight);
