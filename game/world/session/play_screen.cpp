#include "game/world/session/play_screen.h"

void CreatePlayScreenPolys(int) {
    // provisional: the full version builds the screen overlays and creates the interface manager
}

void DestroyPlayScreen() {
    // provisional: the full version saves the layout under MakeCharacterKey's name and destroys the interface manager
}
