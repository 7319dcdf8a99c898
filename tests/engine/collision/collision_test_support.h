#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/collision/volume/ni_bounding_volume.h"
#include "tests/support/object_stream_bytes.h"

// Little-endian byte images of values, for byte fixtures.
class ByteImage {
public:
    template <class T>
    ByteImage& Add(T value)
    {
        char acBytes[sizeof(T)];
        std::memcpy(acBytes, &value, sizeof(T));
        m_kBytes.append(acBytes, sizeof(T));
        return *this;
    }
    const std::string& Bytes() const { return m_kBytes; }

private:
    std::string m_kBytes;
};

// A new volume of the model's kind, placed by the transform.
inline std::unique_ptr<NiBoundingVolume> PlacedCopy(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    std::unique_ptr<NiBoundingVolume> spWorld(kModel.Create());
    spWorld->UpdateWorldData(kModel, kXform);
    return spWorld;
}

// The lines a volume describes itself with under a name, each ended by a
// line feed.
inline std::string Described(const NiBoundingVolume& kVolume, const char* pcName)
{
    NiTextList kTexts;
    kVolume.Describe(pcName, kTexts);
    std::string kJoined;
    for (uint32_t i = 0; i < kTexts.GetSize(); ++i) {
        if (kTexts.GetAt(i))
            kJoined += std::string(kTexts.GetAt(i)) + "\n";
    }
    NiFreeTextList(kTexts);
    return kJoined;
}

// Three finite components.
inline bool IsFinite(const NiVec3& kVector)
{
    return std::isfinite(kVector.x) && std::isfinite(kVector.y) && std::isfinite(kVector.z);
}

// Each component within the tolerance of the expected one; the name marks
// the failures.
inline void ExpectNear(const NiVec3& kActual, const NiVec3& kExpected, float fTolerance = 1e-5f, const char* pcName = "")
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance) << pcName;
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance) << pcName;
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance) << pcName;
}
