/*
 * Ties NiTextureThumbnail to its parent NiObject through the class macro.
 */
#include "engine/texture/texture/ni_texture_thumbnail.h"

NI_IMPLEMENT_CLASS(NiTextureThumbnail, NiObject)
