#include "engine/anim/library/ni_animation_library.h"

void NiAnimationLibraryStart()
{
    // provisional: the full version registers the animation classes once (a guard byte)
}

void NiAnimationLibraryStop()
{
    // provisional: the full version unregisters the animation classes
}

void NiSelectTransformRoutines()
{
    // provisional: the full version detects the processor once and installs the point and normal routines
}
