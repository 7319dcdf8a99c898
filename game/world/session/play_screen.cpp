#include "game/world/session/play_screen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void CreatePlayScreenPolys(int) {
    // provisional: the full version builds the screen overlays and creates the interface manager
}

void DestroyPlayScreen() {
    // provisional: the full version saves the layout under BuildLayoutName's name and destroys the interface manager
}

void BuildLayoutName(const char* serviceAddress, char* out, std::size_t outSize, const char* characterName) {
    if (out == nullptr || outSize == 0) {
        return;
    }
    const char* address = serviceAddress != nullptr ? serviceAddress : "";
    const char* lastDot = std::strrchr(address, '.');
    const long number = std::strtol(lastDot != nullptr ? lastDot + 1 : address, nullptr, 10);
    int last = static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
    if (last == 5) {
        last = 85;
    }
    std::snprintf(out, outSize, "%s-%d", characterName != nullptr ? characterName : "", last);
    // The name comes from the service's character list and names files of
    // the user folder: it must not reach into other folders.
    for (char* c = out; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\' || *c == ':') {
            *c = '_';
        }
    }
}
