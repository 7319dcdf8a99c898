/*
 * Holds the current pass kind, which starts as the world.
 */
#include "game/render/setup/render_pass_kind.h"

int gRenderPassKind = RENDER_PASS_WORLD;
