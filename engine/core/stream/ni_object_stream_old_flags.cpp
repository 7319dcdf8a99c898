/*
 * Visits the graph below each loaded scene object that has no parent and rewrites its update
 * flags, using an explicit stack instead of recursion so that a deep graph cannot exhaust the call
 * stack.
 */
#include <unordered_set>
#include <vector>

#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

// Files up to 4.1.0.11 kept no update flags of their own: every scene graph
// they hold is set to selective updates, and its rigid flag is cleared.
void NiObjectStream::ApplyOldUpdateFlags()
{
    constexpr uint16_t usSet = NiAVObject::SELECTIVE_UPDATE_MASK | NiAVObject::SELECTIVE_XFORMS_MASK |
                               NiAVObject::SELECTIVE_PROP_CONTROLLER_MASK;
    // An object reached a second time, say through two child arrays, is skipped, which also ends
    // the walk if child links led back to an object already seen.
    std::unordered_set<const NiAVObject*> kVisited;
    std::vector<NiAVObject*> kPending;
    for (const Entry& kEntry : m_kObjects) {
        NiAVObject* pkRoot = NiDynamicCast<NiAVObject>(kEntry.m_spObject.Get());
        if (!pkRoot || pkRoot->GetParent())
            continue;
        kPending.push_back(pkRoot);
        while (!kPending.empty()) {
            NiAVObject* pkObject = kPending.back();
            kPending.pop_back();
            if (!kVisited.insert(pkObject).second)
                continue;
            uint16_t usFlags = pkObject->GetFlags();
            // The rigid bit is cleared and the three selective bits are set; the other flag bits
            // keep their values.
            usFlags = static_cast<uint16_t>((usFlags & ~NiAVObject::SELECTIVE_RIGID_MASK) | usSet);
            pkObject->SetFlags(usFlags);
            // Child slots can be empty, so null children are not pushed.
            if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject))
                for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
                    if (NiAVObject* pkChild = pkNode->GetChildAt(i))
                        kPending.push_back(pkChild);
        }
    }
}
