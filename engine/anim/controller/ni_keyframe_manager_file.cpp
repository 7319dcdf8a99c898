/*
 * Loads another file, turns one of its top-level objects into a sequence and adds it to the
 * manager as a reference to that file. The file's version decides which classes are accepted: a
 * sequence or a controller sequence in newer files, a stream helper in older ones. Of the last
 * two, only keyframe controllers are carried over. Nothing is bound here; that is left to the
 * manager.
 */
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_keyframe_manager.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence_stream_helper.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"

namespace {

ObjectRef<NiSequence> FromControllerSequence(NiControllerSequence* pkSource)
{
    ObjectRef<NiSequence> spSequence = new NiSequence(pkSource->GetName(), pkSource->GetControllerCount());
    for (uint32_t i = 0; i < pkSource->GetControllerCount(); ++i) {
        NiTimeController* pkController = pkSource->GetControllerAt(i);
        if (NiDynamicCast<NiKeyframeController>(static_cast<NiObject*>(pkController)))
            spSequence->AddController(pkSource->GetTargetNameAt(i), pkController);
    }
    spSequence->SetTextKeys(pkSource->GetTextKeys());
    return spSequence;
}

// Pairs names with controllers by position. With the extra data text keys, "Spine", "Head" and the
// controllers A, B, the keys are taken out first, then "Spine" goes with A and "Head" with B. If A
// is not a keyframe controller it still uses up "Spine", so B keeps its own name.
ObjectRef<NiSequence> FromStreamHelper(NiSequenceStreamHelper* pkHelper, const char* pcName)
{
    ObjectRef<NiSequence> spSequence = new NiSequence(pcName ? pcName : pkHelper->GetName());
    for (uint32_t i = 0; i < pkHelper->GetExtraDataCount(); ++i) {
        auto* pkKeys = NiDynamicCast<NiTextKeyExtraData>(static_cast<NiObject*>(pkHelper->GetExtraDataAt(i)));
        if (pkKeys) {
            spSequence->SetTextKeys(pkKeys);
            pkHelper->RemoveExtraDataAt(i);
            break;
        }
    }
    ObjectRef<NiTimeController> spController = pkHelper->GetControllers();
    for (uint32_t i = 0; i < pkHelper->GetExtraDataCount() && spController; ++i) {
        auto* pkName = NiDynamicCast<NiStringExtraData>(static_cast<NiObject*>(pkHelper->GetExtraDataAt(i)));
        if (!pkName)
            continue;
        // The next controller is fetched before the removal, which may change the link. The
        // references keep both controllers alive once the helper has let go of them.
        ObjectRef<NiTimeController> spNext = spController->GetNext();
        pkHelper->RemoveController(spController);
        if (NiDynamicCast<NiKeyframeController>(static_cast<NiObject*>(spController.Get())))
            spSequence->AddController(pkName->GetValue(), spController);
        spController = spNext;
    }
    pkHelper->RemoveAllExtraData();
    return spSequence;
}

}  // namespace

ObjectRef<NiSequence> NiKeyframeManager::CreateSequenceFromFile(const char* pcFileName, uint32_t uiIndex,
                                                                const char* pcName)
{
    NiObjectStream kStream;
    // The order matters: the top count means something only after a successful load. With three
    // top-level objects the valid indices are 0 to 2.
    if (!pcFileName || !kStream.LoadFile(pcFileName) || uiIndex >= kStream.GetTopCount())
        return nullptr;
    NiObject* pkTop = kStream.GetTopObject(uiIndex);
    ObjectRef<NiSequence> spSequence;
    if (kStream.GetFileVersion() > NiStreamVersion(4, 1, 0, 2)) {
        if (auto* pkSequence = NiDynamicCast<NiSequence>(pkTop))
            spSequence = pkSequence;
        else if (auto* pkControllerSequence = NiDynamicCast<NiControllerSequence>(pkTop))
            spSequence = FromControllerSequence(pkControllerSequence);
    } else if (auto* pkHelper = NiDynamicCast<NiSequenceStreamHelper>(pkTop)) {
        spSequence = FromStreamHelper(pkHelper, pcName);
    }
    // A given name overrides the one in the file; null keeps the file's name.
    if (spSequence && pcName)
        spSequence->SetName(pcName);
    return spSequence;
}

bool NiKeyframeManager::AddSequenceFromFile(const char* pcFileName, uint32_t uiIndex, const char* pcName)
{
    ObjectRef<NiSequence> spSequence = CreateSequenceFromFile(pcFileName, uiIndex, pcName);
    if (!spSequence)
        return false;
    // The file name is what makes WriteBody store a reference instead of embedding the sequence.
    spSequence->SetFileName(pcFileName);
    spSequence->SetFileIndex(uiIndex);
    return AddSequence(spSequence, false);
}
