/*
 * Serialises one object through an object stream for tests and returns the bytes as a string,
 * freeing the array that the stream allocated.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object/ni_object.h"
#include "engine/core/stream/ni_object_stream.h"

// Saves one top object into a memory buffer.
inline std::string SaveToBytes(NiObject* pkTop)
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
