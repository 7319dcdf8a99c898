#pragma once

#include <string>

// The interface manager's flat calls for the mount window.

// Sets "mount_name" when the text is not null.
void IFM_SetMountName(const char* name);
void IFM_SetSaddlebagValue1(int value);
void IFM_SetSaddlebagValue2(int value);
// Shows the ridden mount's figure at its size with the animation in the
// mount window's picture; nothing when the figure has no loaded template.
void IFM_SetMountView(int size, int figure, int animation);

// What the calls were last given, and whether the mount window showed the
// figure.
struct MountWindowValues {
    std::string name;
    int saddlebag1 = 0;
    int saddlebag2 = 0;
    int calls = 0;
    int viewSize = 0;
    int viewFigure = 0;
    int viewAnimation = 0;
    int viewCalls = 0;
    bool viewShown = false;
};
MountWindowValues& RecordedMountWindow();
