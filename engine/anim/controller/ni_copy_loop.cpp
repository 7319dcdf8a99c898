/*
 * Finds out whether copying a controller would lead back to that same controller. AppendCopied
 * lists the controllers one step away, and NiCopyComesBack repeats that step from a pending list
 * until it meets the start again or runs out.
 */
#include "engine/anim/controller/ni_copy_loop.h"

#include <unordered_set>
#include <vector>

#include "engine/anim/controller/ni_controller_manager.h"
#include "engine/anim/controller/ni_keyframe_manager.h"
#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence.h"

namespace {

template <class Sequence>
void AppendSequenceControllers(const Sequence& kSequence, std::vector<const NiTimeController*>& kOut)
{
    for (uint32_t i = 0; i < kSequence.GetControllerCount(); ++i)
        kOut.push_back(kSequence.GetControllerAt(i));
}

// One step covers the next controller in the chain, a particle controller's linked one and those
// listed in a manager's sequences. Null entries may be added; the caller drops them.
void AppendCopied(const NiTimeController* pkController, std::vector<const NiTimeController*>& kOut)
{
    kOut.push_back(pkController->GetNext());
    if (const auto* pkParticles = NiDynamicCast<NiParticleSystemController>(pkController))
        kOut.push_back(pkParticles->GetLinkedController());
    if (const auto* pkManager = NiDynamicCast<NiControllerManager>(pkController)) {
        for (const auto& spSequence : pkManager->GetSequences())
            if (spSequence && !spSequence->ControllersHaveTargets())
                AppendSequenceControllers(*spSequence, kOut);
    }
    if (const auto* pkManager = NiDynamicCast<NiKeyframeManager>(pkController)) {
        for (const auto& [kName, spSequence] : pkManager->GetSequences())
            AppendSequenceControllers(*spSequence, kOut);
    }
}

}  // namespace

bool NiCopyComesBack(const NiTimeController* pkController)
{
    std::vector<const NiTimeController*> kPending;
    AppendCopied(pkController, kPending);
    std::unordered_set<const NiTimeController*> kSeen;
    while (!kPending.empty()) {
        const NiTimeController* pkNext = kPending.back();
        kPending.pop_back();
        if (pkNext == pkController)
            return true;
        // Each controller is expanded once, so a loop that leaves out the start still ends: from
        // A, the chain A, B, C, B stops at the second B and gives false.
        if (pkNext && kSeen.insert(pkNext).second)
            AppendCopied(pkNext, kPending);
    }
    return false;
}
