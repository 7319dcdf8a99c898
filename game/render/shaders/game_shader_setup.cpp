#include "game/render/shaders/game_shader_setup.h"

void CreateMaterialShaders() {
    // provisional: the full version creates the body, hair, head, body-body and hair-body material shaders
}

void ReleaseMaterialShaders() {
    // provisional: the full version clears the material shader slots
}

bool LoadShaderLibraries(int skip, const char* folder) {
    // provisional: the full version loads the installation's shader library files of the folder
    return skip == 0 && folder != nullptr;
}

void CreateGameShaders() {
    // provisional: the full version creates the figure, stealth, skinning, tree, skyline, warlock and alpha shaders
}

void ReleaseGameShaders() {
    // provisional: the full version clears the shared game shader slots and the environment texture
}
