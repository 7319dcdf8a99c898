#include "game/render/setup/light_constants.h"

void GetLightConstant4(int, float afOut[4])
{
    for (int i = 0; i < 4; ++i)
        afOut[i] = 0.0f;
}
