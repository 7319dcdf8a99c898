// Arbitrary bytes as the body of a collision data inside an otherwise valid
// NIF file: the load either fails cleanly or yields a collision data whose
// volume saves, loads again and takes part in pair tests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/core/stream/ni_object_stream.h"
#include "fuzz/engine/object_stream_fuzz.h"

namespace {

constexpr uint32_t kMarkerMode = 0x5EC0DA7Au;

struct Frame {
    std::string m_kBefore;
    std::string m_kAfter;
};

// A saved collision data split around its own body (mode and volume flag).
Frame MakeFrame()
{
    StartEngineOnce();
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetPropagationMode(NiCollisionData::CollisionMode(kMarkerMode));
    NiObjectStream kStream;
    kStream.InsertTopObject(spData);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    if (!kStream.SaveBuffer(pcData, uiSize))
        std::abort();
    const std::string kBytes(pcData, uiSize);
    delete[] pcData;
    const std::string kMarker("\x7A\xDA\xC0\x5E", 4);
    const size_t uiAt = kBytes.find(kMarker);
    if (uiAt == std::string::npos)
        std::abort();
    return {kBytes.substr(0, uiAt), kBytes.substr(uiAt + 5)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static const Frame kFrame = MakeFrame();
    if (uiSize > 0x100000)
        return 0;
    const std::string kInput =
        kFrame.m_kBefore + std::string(reinterpret_cast<const char*>(pucData), uiSize) + kFrame.m_kAfter;
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kInput.data(), static_cast<uint32_t>(kInput.size())) || kStream.GetTopCount() == 0)
        return 0;
    auto* pkData = NiDynamicCast<NiCollisionData>(kStream.GetTopObject(0));
    if (!pkData)
        return 0;
    if (NiBoundingVolume* pkModel = pkData->GetModelABV()) {
        const NiSphereBV kProbe(1.0f, {0, 0, 0});
        float fTime = 0.0f;
        NiVec3 kPoint, kNormalA, kNormalB;
        NiBoundingVolume::TestPair(1.0f, *pkModel, {1, 0, 0}, kProbe, {});
        NiBoundingVolume::FindPair(1.0f, *pkModel, {1, 0, 0}, kProbe, {}, fTime, kPoint, true, kNormalA, kNormalB);
        NiBoundingVolume::FindTriangle(1.0f, *pkModel, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, fTime, kPoint,
                                       true, kNormalA, kNormalB);
    }
    RequireSaveAndReload(kStream);
    return 0;
}
