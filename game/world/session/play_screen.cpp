#include "game/world/session/play_screen.h"

#include <cstdio>
#include <cstring>

#include "util/text/number_text.h"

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
    int last = ParseInt(lastDot != nullptr ? lastDot + 1 : address);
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
