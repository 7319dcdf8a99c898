#pragma once

#include <set>

#include "platform/d3d9/d3d9_enums.h"

// Failures a test can inject into a factory and its devices.
struct DeviceFaults {
    bool failCreateFactory = false;  // Direct3DCreate9 gives null
    int failCreateDevice = 0;        // number of CreateDevice calls still to fail
    bool failGetCaps = false;        // GetDeviceCaps of the factory fails
    std::set<D3DFORMAT> refusedFormats;  // CheckDeviceFormat and creation refuse these
    bool lost = false;               // device lost: Present and TestCooperativeLevel give DEVICELOST
    bool resettable = false;         // with lost: TestCooperativeLevel gives DEVICENOTRESET
    int failReset = 0;               // number of Reset calls still to fail
    int creationsBeforeOutOfMemory = -1;  // resource creations that still succeed; -1 for no limit
};
