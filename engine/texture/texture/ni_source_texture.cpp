#include "engine/texture/texture/ni_source_texture.h"

NI_IMPLEMENT_CLASS(NiSourceTexture, NiTexture)
NI_IMPLEMENT_CREATE(NiSourceTexture)

NiTexture* NiSourceTexture::FindLiveTexture(const char*, const NiTexture*)
{
    // provisional: the full version walks the engine's texture list under its lock
    return nullptr;
}
