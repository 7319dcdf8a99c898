#pragma once

#include "engine/core/object/object_ref.h"
#include "tests/support/object_stream_bytes.h"

// Saves the object as the only top object and loads it back; null when the
// load fails.
inline ObjectRef<NiObject> RoundTrip(NiObject* pkTop)
{
    return LoadFromBytes(SaveToBytes(pkTop));
}
