/*
 * Ties NiTexture to its parent NiObjectNET through the class macro.
 */
#include "engine/texture/texture/ni_texture.h"

NI_IMPLEMENT_CLASS(NiTexture, NiObjectNET)
