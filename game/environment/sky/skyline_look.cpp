/*
 * Owns the one SkylineLook that all callers share by reference.
 */
#include "game/environment/sky/skyline_look.h"

SkylineLook& SkyGetSkylineLook()
{
    static SkylineLook look;
    return look;
}
