#pragma once

#include "client/state/installed_content.h"

// One set of installed-content flags for each content level the client
// tells apart.
struct ContentLevels {
    InstalledContentFlags quendral;
    InstalledContentFlags ashcrown;
    InstalledContentFlags zoneSetBMissing;
    InstalledContentFlags zoneSetAMissing;
    InstalledContentFlags base;
};

inline ContentLevels MakeContentLevels() {
    ContentLevels levels;
    levels.quendral.quendralLoadingPresent = 1;
    levels.quendral.ashcrownContent = 1;
    levels.ashcrown.ashcrownContent = 1;
    levels.zoneSetBMissing.zoneSetBMissing = 1;
    levels.zoneSetAMissing.zoneSetAMissing = 1;
    return levels;
}
