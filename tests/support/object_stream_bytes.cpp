#include "tests/support/object_stream_bytes.h"

#include <gtest/gtest.h>

#include "engine/core/stream/ni_object_stream.h"

std::string SaveToBytes(NiObject* pkTop)
{
    NiObjectStream kStream;
    kStream.InsertTopObject(pkTop);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    EXPECT_TRUE(kStream.SaveBuffer(pcData, uiSize));
    std::string kBytes(pcData ? pcData : "", uiSize);
    delete[] pcData;
    return kBytes;
}

ObjectRef<NiObject> LoadFromBytes(const std::string& kBytes)
{
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())) || kStream.GetTopCount() == 0)
        return nullptr;
    return kStream.GetTopObject(0);
}

ObjectRef<NiObject> RoundTrip(NiObject* pkTop)
{
    return LoadFromBytes(SaveToBytes(pkTop));
}
