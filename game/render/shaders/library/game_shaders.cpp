#include "game/render/shaders/library/game_shaders.h"

bool LoadShaderLibraries(int iSkip, const char* pcFolder) {
    // provisional: the full version loads the installation's shader library files of the folder
    return iSkip == 0 && pcFolder != nullptr;
}

void CreateGameShaders() {
    // provisional: the full version creates the figure, stealth, skinning, tree, skyline, warlock and alpha shaders
}

void ReleaseGameShaders() {
    // provisional: the full version clears the shared game shader slots and the environment texture
}
