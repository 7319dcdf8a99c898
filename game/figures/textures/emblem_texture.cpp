#include "game/figures/textures/emblem_texture.h"

int ApplyEmblemTexture(NiAVObject* node, int, int, int, int, int)
{
    // provisional: the full version builds the emblem's material and texturing property from the pattern, colour, emblem skin and insignia textures and puts the figure shader on the node
    return node != nullptr ? 1 : 0;
}
