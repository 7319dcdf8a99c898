// The node's NIF block, copy, comparison and viewer strings.

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

void NiNode::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    kStream.ReadLinkList();
    kStream.ReadLinkList();
}

void NiNode::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    const uint32_t uiChildCount = kStream.NextLinkCount();
    m_kChildren.reserve(uiChildCount);
    for (uint32_t i = 0; i < uiChildCount; ++i) {
        auto* pkChild = kStream.NextLinkedAs<NiAVObject>("a child link names an object of another class");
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
    const bool bAtHead = kStream.GetFileVersion() > NiStreamVersion(4, 1, 0, 7);
    const uint32_t uiEffectCount = kStream.NextLinkCount();
    for (uint32_t i = 0; i < uiEffectCount; ++i) {
        auto* pkEffect = kStream.NextLinkedAs<NiDynamicEffect>("an effect link names an object of another class");
        if (!pkEffect || HasEffect(pkEffect)) {
            continue;
        }
        m_kEffects.insert(bAtHead ? m_kEffects.begin() : m_kEffects.end(), pkEffect);
        pkEffect->AddAffectedNode(this);
    }
}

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
        RemoveChildAt(i);
    }
}

void NiNode::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    if (ms_uiCulledSkipMode == 1) {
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
    kStream.Write(static_cast<uint32_t>(m_kEffects.size()));
    for (auto kIter = m_kEffects.rbegin(); kIter != m_kEffects.rend(); ++kIter) {
        kStream.WriteLink(*kIter);
    }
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
    NiNode* pkCopy = new NiNode(uiCapacity);
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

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
    if (NiNode* pkNodeCopy = m_kEffects.empty() ? nullptr : kContext.CopyOf(this)) {
        for (NiDynamicEffect* pkEffect : m_kEffects) {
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

bool NiNode::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkNode = static_cast<const NiNode*>(pkOther);
    if (GetArrayCount() != pkNode->GetArrayCount() || m_kEffects.size() != pkNode->m_kEffects.size()) {
        return false;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (!NiObjectsMatch(GetChildAt(i), pkNode->GetChildAt(i))) {
            return false;
        }
    }
    for (size_t i = 0; i < m_kEffects.size(); ++i) {
        if (!m_kEffects[i]->Matches(pkNode->m_kEffects[i])) {
            return false;
        }
    }
    return true;
}

void NiNode::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiNode"));
    kTexts.Add(NiDescribeBool("m_bVisual", m_kWorldBound.m_fRadius != 0.0f));
    for (size_t i = 0; i < m_kEffects.size(); ++i) {
        kTexts.Add(NiDescribeFormat("effect[%d] = %p", static_cast<int>(i),
                                    static_cast<const void*>(m_kEffects[i])));
    }
}
