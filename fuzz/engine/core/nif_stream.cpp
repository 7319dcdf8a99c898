// Arbitrary bytes loaded as a NIF file: the load either fails cleanly or
// yields a graph that saves and loads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

bool StartEngineOnce()
{
    NiStartEngine();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static const bool bStarted = StartEngineOnce();
    (void)bStarted;
    if (uiSize > 0xFFFFFFFFu)
        return 0;
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize)))
        return 0;
    char* pcSaved = nullptr;
    uint32_t uiSaved = 0;
    if (!kStream.SaveBuffer(pcSaved, uiSaved))
        std::abort();
    NiObjectStream kReload;
    bool bReloaded = kReload.LoadBuffer(pcSaved, uiSaved);
    delete[] pcSaved;
    if (!bReloaded)
        std::abort();
    return 0;
}
