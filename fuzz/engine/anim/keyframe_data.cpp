// Arbitrary bytes as the body of keyframe data in a NIF file: the load either
// fails cleanly or yields keys that interpolate to finite-or-not values
// without faults and save and load again.
#include <cstddef>
#include <cstdint>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "fuzz/engine/object_stream_fuzz.h"
#include "tests/engine/core/objects/nif_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    StartEngineOnce();
    if (uiSize > 1u << 20)
        return 0;
    // A 10.1.0.0 file with one keyframe data object whose body is the input
    // (after the group index), then one top object.
    NifBytes kFile;
    kFile.Header(0x0A010000).U32(0).U32(1).U8(1).U8(0).Str("NiKeyframeData").U8(0).U8(0).U32(0).U32(0);
    kFile.m_kBytes.insert(kFile.m_kBytes.end(), pucData, pucData + uiSize);
    kFile.U32(1).U32(0);

    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kFile.Data(), kFile.Size()))
        return 0;
    auto* pkData = NiDynamicCast<NiKeyframeData>(kStream.GetTopObject(0));
    if (!pkData)
        return 0;
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiKeyframeController> spController = new NiKeyframeController(pkData);
    spController->SetTarget(spNode);
    for (int i = -2; i < 40; ++i)
        spController->Update(0.25f * static_cast<float>(i));
    NiObjectStream kWriter;
    kWriter.InsertTopObject(pkData);
    RequireSaveAndReload(kWriter);
    return 0;
}
