/*
 * Turns a source animation into the compact form that animation_templates.cpp loads. For each
 * bone-list name it takes the first keyframe controller found, hangs it on one new root node and
 * saves that root, followed by one pose node per controller. The bone list must be loaded
 * beforehand, because both the names and the slot numbers come from it.
 */
#include "game/figures/animation/animation_conversion.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/scene/figure_node_search.h"

namespace {

std::string WithExtension(const char* pcName, const char* pcExtension)
{
    std::string kName(pcName);
    // "walk.nif" has 8 characters, so the 3 from offset 5 are replaced, giving "walk.kfa". A name
    // shorter than 3 characters is returned unchanged.
    if (kName.size() >= 3)
        kName.replace(kName.size() - 3, 3, pcExtension);
    return kName;
}

// A match without a keyframe controller does not end the search; the next top-level object is
// tried.
NiKeyframeController* FindKeyframeController(const NiObjectStream& kStream, const char* pcName)
{
    for (uint32_t i = 0; i < kStream.GetTopCount(); ++i) {
        auto* pkTop = NiDynamicCast<NiAVObject>(kStream.GetTopObject(i));
        NiAVObject* pkNode = FindObjectNoCase(pkTop, pcName);
        for (NiTimeController* pkController = pkNode ? pkNode->GetControllers() : nullptr; pkController;
             pkController = pkController->GetNext()) {
            if (auto* pkKeyframes = NiDynamicCast<NiKeyframeController>(pkController))
                return pkKeyframes;
        }
    }
    return nullptr;
}

}  // namespace

bool ConvertAnimation(const char* pcFileName)
{
    if (!pcFileName)
        return false;
    NiObjectStream kSource;
    if (!kSource.LoadFile(WithExtension(pcFileName, "nif").c_str()))
        return false;
    // These references keep the controllers alive while they have no target, between leaving their
    // old nodes and joining the new root.
    std::array<ObjectRef<NiKeyframeController>, kAnimNodeSlots> aspControllers;
    std::array<ObjectRef<NiNode>, kAnimNodeSlots> aspPoses;
    for (int iSlot = 0; iSlot < kAnimNodeSlots; ++iSlot) {
        const char* pcName = GetAnimNodeName(iSlot);
        NiKeyframeController* pkController = pcName[0] ? FindKeyframeController(kSource, pcName) : nullptr;
        if (!pkController)
            continue;
        const auto uiSlot = static_cast<std::size_t>(iSlot);
        aspControllers[uiSlot] = pkController;
        aspPoses[uiSlot] = new NiNode;
        if (const auto* pkTarget = pkController->GetTargetAs<NiAVObject>()) {
            aspPoses[uiSlot]->m_localRotate = pkTarget->m_localRotate;
            aspPoses[uiSlot]->m_localTranslate = pkTarget->m_localTranslate;
        }
        // Done after the pose is copied, because the pose is read through the target.
        pkController->SetTarget(nullptr);
    }
    ObjectRef<NiNode> spRoot = new NiNode;
    // Runs from the highest slot down, counting on SetTarget to put each controller at the front
    // of the root's list. The list then rises by slot, in step with the texts added below.
    for (int iSlot = kAnimNodeSlots - 1; iSlot >= 0; --iSlot) {
        if (NiKeyframeController* pkController = aspControllers[static_cast<std::size_t>(iSlot)])
            pkController->SetTarget(spRoot);
    }
    NiObjectStream kOut;
    kOut.InsertTopObject(spRoot);
    for (int iSlot = 0; iSlot < kAnimNodeSlots; ++iSlot) {
        if (!aspControllers[static_cast<std::size_t>(iSlot)])
            continue;
        // Text i, controller i and top-level object i + 1 belong together. If slots 2 and 5 have
        // controllers, the texts are "2" and "5" and their poses are objects 1 and 2, after the
        // root at 0.
        spRoot->AddExtraData(new NiStringExtraData(std::to_string(iSlot).c_str()));
        kOut.InsertTopObject(aspPoses[static_cast<std::size_t>(iSlot)]);
    }
    return kOut.SaveFile(WithExtension(pcFileName, "kfa").c_str());
}
