#pragma once

#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/core/stream/ni_object_stream.h"
#include "tests/engine/core/save_to_bytes.h"

// Saves the object as the only top object and loads it back; null when the
// load fails.
inline ObjectRef<NiObject> RoundTrip(NiObject* pkTop)
{
    std::string kBytes = SaveToBytes(pkTop);
    NiObjectStream kReader;
    if (!kReader.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())))
        return nullptr;
    return kReader.GetTopObject(0);
}
