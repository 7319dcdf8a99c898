/*
 * Reads, resolves and enlists the links of a sequence for callers that hold the lists themselves.
 * The caller must read the text keys' link and the pair count before NiReadSequenceTargets, since
 * resolving takes the text keys first.
 */
#include "engine/anim/sequence/ni_sequence_links.h"

#include "engine/core/stream/ni_object_stream.h"

void NiReadSequenceTargets(NiObjectStream& kStream, uint32_t uiCount, std::vector<char*>& kNames)
{
    for (uint32_t i = 0; i < uiCount && !kStream.Failed(); ++i) {
        char* pcTarget = nullptr;
        kStream.ReadString(pcTarget);
        // The caller's list receives the raw string and with it the duty to free it.
        kNames.push_back(pcTarget);
        kStream.ReadLink();
    }
}

bool NiResolveSequenceLinks(NiObjectStream& kStream, size_t uiTargets, ObjectRef<NiTextKeyExtraData>& spTextKeys,
                            std::vector<ObjectRef<NiTimeController>>& kControllers)
{
    NiObject* pkKeys = kStream.NextLinkedObject();
    spTextKeys = NiDynamicCast<NiTextKeyExtraData>(pkKeys);
    // An empty link is allowed; only an object of another class counts as an error.
    bool bWrongClass = pkKeys && !spTextKeys;
    kControllers.assign(uiTargets, nullptr);
    for (auto& spController : kControllers) {
        NiObject* pkObject = kStream.NextLinkedObject();
        spController = NiDynamicCast<NiTimeController>(pkObject);
        // The loop goes on after a mismatch, so every link of the sequence is still consumed.
        bWrongClass = bWrongClass || (pkObject && !spController);
    }
    return !bWrongClass;
}

void NiEnlistSequenceLinks(NiObjectStream& kStream, NiTextKeyExtraData* pkTextKeys,
                           const std::vector<ObjectRef<NiTimeController>>& kControllers)
{
    if (pkTextKeys)
        pkTextKeys->EnlistLinked(kStream);
    for (const auto& spController : kControllers)
        if (spController)
            spController->EnlistLinked(kStream);
}
