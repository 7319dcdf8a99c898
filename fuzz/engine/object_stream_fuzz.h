#pragma once

// Steps shared by the fuzz targets that load NIF files.
#include <cstdint>
#include <cstdlib>

#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

// Starts the engine on the first call only.
inline void StartEngineOnce()
{
    static const bool s_bStarted = (NiStartEngine(), true);
    (void)s_bStarted;
}

// Saves the stream's top objects and loads the saved bytes again. Whatever
// loaded must survive both, so a failure of either aborts.
inline void RequireSaveAndReload(NiObjectStream& kStream)
{
    char* pcSaved = nullptr;
    uint32_t uiSaved = 0;
    if (!kStream.SaveBuffer(pcSaved, uiSaved))
        std::abort();
    NiObjectStream kReload;
    const bool bReloaded = kReload.LoadBuffer(pcSaved, uiSaved);
    delete[] pcSaved;
    if (!bReloaded)
        std::abort();
}
