#include "engine/texture/texture/ni_source_cube_map.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSourceCubeMap, NiSourceTexture)
NI_IMPLEMENT_CREATE(NiSourceCubeMap)

void NiSourceCubeMap::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiSourceCubeMap body; until then a file holding one fails to load
    kStream.Fail("NiSourceCubeMap cannot be read yet");
}
