#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/collision/collision/ni_collision_intersect.h"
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

// What the pair functions report for two volumes, or a volume and a
// triangle, moving over a step of one: the yes/no test, then the find with
// its time, point and normals (A the first volume's, B the other's). The time
// stays -1 and the point (99, 99, 99) where the find writes nothing.
struct PairReport {
    bool m_bTest = false;
    bool m_bFound = false;
    float m_fTime = -1.0f;
    NiVec3 m_kPoint{99, 99, 99};
    NiVec3 m_kNormalA;
    NiVec3 m_kNormalB;
};

inline PairReport ReportPair(const NiBoundingVolume& kA, const NiVec3& kVelocityA, const NiBoundingVolume& kB,
                             const NiVec3& kVelocityB)
{
    PairReport kReport;
    kReport.m_bTest = NiBoundingVolume::TestPair(1.0f, kA, kVelocityA, kB, kVelocityB);
    kReport.m_bFound = NiBoundingVolume::FindPair(1.0f, kA, kVelocityA, kB, kVelocityB, kReport.m_fTime,
                                                  kReport.m_kPoint, true, kReport.m_kNormalA, kReport.m_kNormalB);
    return kReport;
}

inline PairReport ReportTriangle(const NiBoundingVolume& kVolume, const NiVec3& kVelocity, const NiVec3& kP0,
                                 const NiVec3& kP1, const NiVec3& kP2, const NiVec3& kTriangleVelocity)
{
    PairReport kReport;
    kReport.m_bTest = NiBoundingVolume::TestTriangle(1.0f, kVolume, kVelocity, kP0, kP1, kP2, kTriangleVelocity);
    kReport.m_bFound =
        NiBoundingVolume::FindTriangle(1.0f, kVolume, kVelocity, kP0, kP1, kP2, kTriangleVelocity, kReport.m_fTime,
                                       kReport.m_kPoint, true, kReport.m_kNormalA, kReport.m_kNormalB);
    return kReport;
}

// Contacts reported to RecordContact, a collide callback that answers with
// giContactReturn. Tests clear the list before they look at it.
inline std::vector<NiCollisionIntersect> gkContacts;
inline int giContactReturn = 0;

inline int RecordContact(NiCollisionIntersect& kIntersect)
{
    gkContacts.push_back(kIntersect);
    return giContactReturn;
}
