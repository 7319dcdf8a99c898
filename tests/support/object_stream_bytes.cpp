/*
 * Turns engine objects into stream bytes and back, in memory. The single-object save wraps its
 * object in a vector for the other overload, and RoundTrip joins that save to LoadFromBytes. Each
 * save or load uses a stream of its own, so no objects carry over between calls.
 */
#include "tests/support/object_stream_bytes.h"

#include <gtest/gtest.h>

#include "engine/core/stream/ni_object_stream.h"

std::string SaveToBytes(NiObject* pkTop) { return SaveToBytes(std::vector<ObjectRef<NiObject>>{pkTop}); }

std::string SaveToBytes(const std::vector<ObjectRef<NiObject>>& kTops)
{
    NiObjectStream kStream;
    for (const ObjectRef<NiObject>& spTop : kTops)
        kStream.InsertTopObject(spTop);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    EXPECT_TRUE(kStream.SaveBuffer(pcData, uiSize));
    // The pointer can still be null after a failed save, and a std::string must not be built from
    // a null pointer.
    std::string kBytes(pcData ? pcData : "", uiSize);
    // The buffer belongs to the caller after SaveBuffer; kBytes holds its own copy by now.
    delete[] pcData;
    return kBytes;
}

ObjectRef<NiObject> LoadFromBytes(const std::string& kBytes)
{
    NiObjectStream kStream;
    // Unlike LoadAllFromBytes, a failed load does not fail the test here: the caller gets null, as
    // it does for a stream without top objects.
    if (!kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())) || kStream.GetTopCount() == 0)
        return nullptr;
    return kStream.GetTopObject(0);
}

ObjectRef<NiObject> RoundTrip(NiObject* pkTop)
{
    return LoadFromBytes(SaveToBytes(pkTop));
}

std::vector<ObjectRef<NiObject>> LoadAllFromBytes(const std::string& kBytes)
{
    NiObjectStream kStream;
    EXPECT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
    std::vector<ObjectRef<NiObject>> kTops;
    for (uint32_t i = 0; i < kStream.GetTopCount(); ++i)
        kTops.emplace_back(kStream.GetTopObject(i));
    return kTops;
}
