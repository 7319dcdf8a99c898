#include "game/render/scene/view_values.h"

ObjectRef<NiTexture> gspEnvironmentTexture;
float gViewProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SetEnvironmentTexture(NiTexture* texture) { gspEnvironmentTexture = texture; }
