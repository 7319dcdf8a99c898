// The node's NIF block, copy, comparison and viewer strings.

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

#include <algorithm>
#include <vector>

// Takes in two link lists, the children and then the effects. The links become pointers only in
// ResolveLinks, which asks for them in the same order.
void NiNode::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    kStream.ReadLinkList();
    kStream.ReadLinkList();
}

// Turns the links into children and effects. The base class takes its links first, then come the
// child list and the effect list, so these steps must stay in the order of ReadBody.
void NiNode::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    const uint32_t uiChildCount = kStream.NextLinkCount();
    m_kChildren.reserve(uiChildCount);
    for (uint32_t i = 0; i < uiChildCount; ++i) {
        auto* pkChild = kStream.NextLinkedAs<NiAVObject>("a child link names an object of another class");
        // A null link leaves its slot empty, so later children keep their index: links A, null, B
        // fill slots 0 and 2 and give an array count of 3.
        if (!pkChild) {
            continue;
        }
        // A child that is this node would close a loop; a loop through
        // other nodes is looked for once the whole file is linked.
        if (pkChild == this) {
            kStream.Fail("a child link closes a loop in the scene graph");
            continue;
        }
        ReplaceChildAt(i, pkChild);
    }
    // Newer files list the effects tail first, older ones head first; an
    // effect listed twice keeps its first place.
    const bool bAtHead = kStream.GetFileVersion() > NiStreamVersion(4, 1, 0, 7);
    std::vector<NiDynamicEffect*> kEffects =
        kStream.NextLinkedDistinct<NiDynamicEffect>("an effect link names an object of another class", m_kEffects);
    // AddHead puts each effect before the earlier ones, so a head-first list is turned round: A, B
    // becomes B, A, and adding B and then A leaves A at the head.
    if (!bAtHead) {
        std::reverse(kEffects.begin(), kEffects.end());
    }
    // Does what AddEffect does without its search for duplicates, as the list is already distinct.
    // Both sides are linked because RemoveEffect undoes both.
    for (NiDynamicEffect* pkEffect : kEffects) {
        m_kEffects.AddHead(pkEffect);
        pkEffect->AddAffectedNode(this);
    }
}

// When the base class answers false, the walk stops here and neither children nor effects are
// visited. The children left out are those WriteBody leaves out, so a written child link names a
// child that was visited here.
bool NiNode::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiAVObject::EnlistLinked(kStream)) {
        return false;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (pkChild && !SkipsChild(pkChild)) {
            pkChild->EnlistLinked(kStream);
        }
    }
    for (NiDynamicEffect* pkEffect : m_kEffects) {
        pkEffect->EnlistLinked(kStream);
    }
    return true;
}

void NiNode::DetachLinks()
{
    NiAVObject::DetachLinks();
    // No update afterwards: the graph of a failed load is only taken apart.
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        // Removal empties a slot without shifting the later ones, so the index stays right.
        // Effects are not touched here; the destructor drops them.
        RemoveChildAt(i);
    }
}

// In mode 1 the children are written packed: slots A, empty, culled B, C give a count of 2 and
// links to A and C, so indices change. In other modes each slot is written, empty ones included,
// and indices are kept.
void NiNode::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    if (ms_uiCulledSkipMode == 1) {
        // The count precedes the links in the block, so the children are counted first. Both loops
        // must apply the same test, or the count would not fit the links.
        uint32_t uiWritten = 0;
        for (uint32_t i = 0; i < GetArrayCount(); ++i) {
            const NiAVObject* pkChild = GetChildAt(i);
            if (pkChild && !SkipsChild(pkChild)) {
                ++uiWritten;
            }
        }
        kStream.Write(uiWritten);
        for (uint32_t i = 0; i < GetArrayCount(); ++i) {
            const NiAVObject* pkChild = GetChildAt(i);
            if (pkChild && !SkipsChild(pkChild)) {
                kStream.WriteLink(pkChild);
            }
        }
    } else {
        kStream.Write(GetArrayCount());
        for (uint32_t i = 0; i < GetArrayCount(); ++i) {
            kStream.WriteLink(GetChildAt(i));
        }
    }
    kStream.Write(m_kEffects.GetSize());
    // Tail first is the order ResolveLinks expects of newer files, where adding each effect at the
    // head restores the list.
    m_kEffects.ForEachFromTail([&](const NiDynamicEffect* pkEffect) { kStream.WriteLink(pkEffect); });
}

NiObject* NiNode::MakeCopy(NiCopyContext& kContext) const
{
    uint32_t uiCapacity = GetArrayCount();
    if (ms_uiCulledSkipMode == 1) {
        uiCapacity = 0;
        for (uint32_t i = 0; i < GetArrayCount(); ++i) {
            const NiAVObject* pkChild = GetChildAt(i);
            if (pkChild && !SkipsChild(pkChild)) {
                ++uiCapacity;
            }
        }
    }
    // The capacity only reserves room. Copied children keep their slot index, so a skipped child
    // in slot 1 of 3 gives a capacity of 2 but an array count of 3.
    NiNode* pkCopy = new NiNode(uiCapacity);
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Copies the base members and the child subtrees. Effects wait for FixCopy, which looks up their
// copies in the context.
void NiNode::CopyMembers(NiNode* pkCopy, NiCopyContext& kContext) const
{
    NiAVObject::CopyMembers(pkCopy, kContext);
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetChildAt(i);
        if (!pkChild || SkipsChild(pkChild)) {
            continue;
        }
        // A class without a copy of its own answers itself; such a child
        // stays in this graph rather than being moved into the copy.
        NiObject* pkChildCopy = pkChild->MakeCopy(kContext);
        if (pkChildCopy != pkChild) {
            pkCopy->ReplaceChildAt(i, static_cast<NiAVObject*>(pkChildCopy));
        }
    }
}

void NiNode::FixCopy(NiCopyContext& kContext) const
{
    NiAVObject::FixCopy(kContext);
    if (NiNode* pkNodeCopy = m_kEffects.IsEmpty() ? nullptr : kContext.CopyOf(this)) {
        for (NiDynamicEffect* pkEffect : m_kEffects) {
            // AddEffect also enters the copied node in the effect's list of affected nodes.
            pkNodeCopy->AddEffect(kContext.CopyOrSame(pkEffect));
        }
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        const NiAVObject* pkChild = GetChildAt(i);
        if (pkChild && !SkipsChild(pkChild)) {
            pkChild->FixCopy(kContext);
        }
    }
}

// Compares slot by slot and effect by effect, so the same children in other slots do not match.
// The cast relies on the base comparison having turned away objects of another class.
bool NiNode::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkNode = static_cast<const NiNode*>(pkOther);
    if (GetArrayCount() != pkNode->GetArrayCount() || m_kEffects.GetSize() != pkNode->m_kEffects.GetSize()) {
        return false;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (!NiObjectsMatch(GetChildAt(i), pkNode->GetChildAt(i))) {
            return false;
        }
    }
    // The sizes were found equal above, so this iterator cannot run past its end.
    auto kOther = pkNode->m_kEffects.begin();
    for (const NiDynamicEffect* pkEffect : m_kEffects) {
        if (!pkEffect->Matches(*kOther)) {
            return false;
        }
        ++kOther;
    }
    return true;
}

void NiNode::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiNode"));
    // A radius of zero means the node has no visible extent; AppendVisible skips such a node.
    kTexts.Add(NiDescribeBool("m_bVisual", m_kWorldBound.m_fRadius != 0.0f));
    int iLine = 0;
    for (const NiDynamicEffect* pkEffect : m_kEffects) {
        kTexts.Add(NiDescribeFormat("effect[%d] = %p", iLine++, static_cast<const void*>(pkEffect)));
    }
}
