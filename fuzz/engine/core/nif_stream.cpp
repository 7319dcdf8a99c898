// Arbitrary bytes loaded as a NIF file: the load either fails cleanly or
// yields a graph that saves and loads again.
#include <cstddef>
#include <cstdint>

#include "engine/core/stream/ni_object_stream.h"
#include "fuzz/engine/object_stream_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    StartEngineOnce();
    if (uiSize > 0xFFFFFFFFu)
        return 0;
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize)))
        return 0;
    RequireSaveAndReload(kStream);
    return 0;
}
