#include "engine/texture/camera/ni_screen_space_camera.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiScreenSpaceCamera, NiCamera)
NI_IMPLEMENT_CREATE(NiScreenSpaceCamera)

void NiScreenSpaceCamera::ReadBody(NiObjectStream& kStream)
{
    // provisional: the full version reads the NiScreenSpaceCamera body; until then a file holding one fails to load
    kStream.Fail("NiScreenSpaceCamera cannot be read yet");
}
