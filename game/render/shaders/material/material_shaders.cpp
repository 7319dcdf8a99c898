#include "game/render/shaders/material/material_shaders.h"

void CreateMaterialShaders() {
    // provisional: the full version creates the body, hair, head, body-body and hair-body material shaders
}

void ReleaseMaterialShaders() {
    // provisional: the full version clears the material shader slots
}
