/*
 * Defines the shared view-projection matrix, which starts as the identity.
 */
#include "game/render/scene/view_projection.h"

float gViewProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
