/*
 * Ties NiRenderedTexture to its parent NiTexture through the class macro alone.
 */
#include "engine/texture/texture/ni_rendered_texture.h"

NI_IMPLEMENT_CLASS(NiRenderedTexture, NiTexture)
