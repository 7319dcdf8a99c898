// Arbitrary bytes as the body of keyframe data in a NIF file: the load either
// fails cleanly or yields keys that interpolate to finite-or-not values
// without faults and save and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

bool StartEngineOnce()
{
    NiStartEngine();
    return true;
}

void Put(std::vector<char>& kOut, const void* pvData, size_t uiSize)
{
    const char* pc = static_cast<const char*>(pvData);
    kOut.insert(kOut.end(), pc, pc + uiSize);
}

void PutU32(std::vector<char>& kOut, uint32_t ui)
{
    unsigned char auc[4] = {static_cast<unsigned char>(ui), static_cast<unsigned char>(ui >> 8),
                            static_cast<unsigned char>(ui >> 16), static_cast<unsigned char>(ui >> 24)};
    Put(kOut, auc, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static const bool bStarted = StartEngineOnce();
    (void)bStarted;
    if (uiSize > 1u << 20)
        return 0;
    // A 10.1.0.0 file with one keyframe data object whose body is the input
    // (after the group index), then one top object.
    std::vector<char> kFile;
    const char acHeader[] = "NetImmerse File Format, Version x\n";
    Put(kFile, acHeader, sizeof(acHeader) - 1);
    PutU32(kFile, 0x0A010000);
    PutU32(kFile, 0);
    PutU32(kFile, 1);
    kFile.push_back(1);
    kFile.push_back(0);
    PutU32(kFile, 14);
    Put(kFile, "NiKeyframeData", 14);
    kFile.push_back(0);
    kFile.push_back(0);
    PutU32(kFile, 0);
    PutU32(kFile, 0);
    Put(kFile, pucData, uiSize);
    PutU32(kFile, 1);
    PutU32(kFile, 0);

    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kFile.data(), static_cast<uint32_t>(kFile.size())))
        return 0;
    auto* pkData = NiDynamicCast<NiKeyframeData>(kStream.GetTopObject(0));
    if (!pkData)
        return 0;
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiKeyframeController> spController = new NiKeyframeController(pkData);
    spController->SetTarget(spNode);
    for (int i = -2; i < 40; ++i)
        spController->Update(0.25f * static_cast<float>(i));
    char* pcSaved = nullptr;
    uint32_t uiSaved = 0;
    NiObjectStream kWriter;
    kWriter.InsertTopObject(pkData);
    if (!kWriter.SaveBuffer(pcSaved, uiSaved))
        std::abort();
    NiObjectStream kReload;
    bool bReloaded = kReload.LoadBuffer(pcSaved, uiSaved);
    delete[] pcSaved;
    if (!bReloaded)
        std::abort();
    return 0;
}
