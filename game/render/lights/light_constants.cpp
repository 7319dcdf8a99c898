/*
 * Writes four zeros to out, which must have room for them.
 */
#include "game/render/lights/light_constants.h"

void GetLightConstant4(int, float* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = 0.0f;
}
