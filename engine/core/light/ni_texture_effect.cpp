#include "engine/core/light/ni_texture_effect.h"

NI_IMPLEMENT_CLASS(NiTextureEffect, NiDynamicEffect)

NiTextureEffect::NiTextureEffect()
{
    // provisional: the full version also holds the texture, the projection, the clipping plane, the filter, clamp and coordinate modes, and streams, copies and compares them
}
