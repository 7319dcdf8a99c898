#include "engine/core/scene/ni_node.h"

#include "engine/core/light/ni_dynamic_effect.h"

#include <algorithm>
#include <cstddef>
#include <utility>

NI_IMPLEMENT_CLASS(NiNode, NiAVObject)
NI_IMPLEMENT_CREATE(NiNode)

uint32_t NiNode::ms_uiCulledSkipMode = 0;

NiNode::NiNode(uint32_t uiChildCapacity)
{
    m_kChildren.reserve(uiChildCapacity);
}

namespace {

// The children of nodes being destroyed that are still to be released, the
// next one last, while the outermost node destroyed on this thread drains
// them: a node released meanwhile only adds its children, so that taking
// apart a scene nests no deeper than one node however deep the scene is. The
// list lives on the outermost destructor's stack, so that nodes destroyed
// after the thread's own storage is gone (at exit) still find none.
thread_local std::vector<ObjectRef<NiAVObject>>* t_pkPendingChildren = nullptr;

}  // namespace

NiNode::~NiNode()
{
    RemoveAllEffects();
    // Moved out first: each effect that drops the node calls back to forget it.
    std::unordered_set<NiDynamicEffect*> kUnaffectedBy;
    kUnaffectedBy.swap(m_kUnaffectedBy);
    for (NiDynamicEffect* pkEffect : kUnaffectedBy) {
        pkEffect->RemoveUnaffectedNode(this);
    }
    // Children are released in index order, each with its whole subtree
    // before the next, all before the outermost destruction ends.
    std::vector<ObjectRef<NiAVObject>> kOwnPending;
    const bool bOutermost = t_pkPendingChildren == nullptr;
    std::vector<ObjectRef<NiAVObject>>& kPending = bOutermost ? kOwnPending : *t_pkPendingChildren;
    const size_t uiFirst = kPending.size();
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (ObjectRef<NiAVObject> spChild = RemoveChildAt(i)) {
            kPending.push_back(std::move(spChild));
        }
    }
    std::reverse(kPending.begin() + static_cast<std::ptrdiff_t>(uiFirst), kPending.end());
    if (!bOutermost) {
        return;
    }
    t_pkPendingChildren = &kPending;
    while (!kPending.empty()) {
        ObjectRef<NiAVObject> spChild = std::move(kPending.back());
        kPending.pop_back();
        spChild = nullptr;
    }
    t_pkPendingChildren = nullptr;
}

NiAVObject* NiNode::GetChildAt(uint32_t uiIndex) const
{
    return uiIndex < m_kChildren.size() ? m_kChildren[uiIndex].Get() : nullptr;
}

void NiNode::RemoveAllChildren()
{
    const bool bHadChildren = m_uiChildCount > 0;
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        RemoveChildAt(i);
    }
    if (bHadChildren) {
        RunUpdate(0.0f, true);
    }
}

void NiNode::AddChild(NiAVObject* pkChild, bool bFirstFree)
{
    if (!pkChild) {
        return;
    }
    ObjectRef<NiAVObject> spHold(pkChild);
    pkChild->AttachParent(this);
    uint32_t uiIndex = GetArrayCount();
    if (bFirstFree) {
        for (uint32_t i = 0; i < GetArrayCount(); ++i) {
            if (!m_kChildren[i]) {
                uiIndex = i;
                break;
            }
        }
    }
    if (uiIndex == GetArrayCount()) {
        m_kChildren.emplace_back();
    }
    m_kChildren[uiIndex] = pkChild;
    ++m_uiChildCount;
}

ObjectRef<NiAVObject> NiNode::RemoveChild(NiAVObject* pkChild)
{
    if (!pkChild) {
        return nullptr;
    }
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (m_kChildren[i] == pkChild) {
            return RemoveChildAt(i);
        }
    }
    return nullptr;
}

ObjectRef<NiAVObject> NiNode::RemoveChildAt(uint32_t uiIndex)
{
    if (uiIndex >= GetArrayCount() || !m_kChildren[uiIndex]) {
        return nullptr;
    }
    ObjectRef<NiAVObject> spChild = std::move(m_kChildren[uiIndex]);
    m_kChildren[uiIndex] = nullptr;
    spChild->DetachParent();
    --m_uiChildCount;
    if (uiIndex + 1 == GetArrayCount()) {
        m_kChildren.pop_back();
    }
    return spChild;
}

ObjectRef<NiAVObject> NiNode::ReplaceChildAt(uint32_t uiIndex, NiAVObject* pkChild)
{
    ObjectRef<NiAVObject> spHold(pkChild);
    ObjectRef<NiAVObject> spPrevious;
    if (uiIndex < GetArrayCount() && m_kChildren[uiIndex]) {
        spPrevious = std::move(m_kChildren[uiIndex]);
        m_kChildren[uiIndex] = nullptr;
        spPrevious->DetachParent();
        --m_uiChildCount;
    }
    if (pkChild) {
        pkChild->AttachParent(this);
    }
    if (uiIndex >= GetArrayCount()) {
        if (!pkChild) {
            return spPrevious;
        }
        m_kChildren.resize(static_cast<size_t>(uiIndex) + 1);
    }
    m_kChildren[uiIndex] = pkChild;
    if (pkChild) {
        ++m_uiChildCount;
    }
    return spPrevious;
}

void NiNode::PropagateBoundUp()
{
    ComputeWorldBound();
    if (GetParent()) {
        GetParent()->PropagateBoundUp();
    }
}

void NiNode::AddEffect(NiDynamicEffect* pkEffect)
{
    if (!pkEffect || HasEffect(pkEffect)) {
        return;
    }
    m_kEffects.AddHead(pkEffect);
    pkEffect->AddAffectedNode(this);
}

void NiNode::RemoveEffect(NiDynamicEffect* pkEffect)
{
    if (m_kEffects.Remove(pkEffect) != 0) {
        pkEffect->RemoveAffectedNode(this);
    }
}

void NiNode::RemoveAllEffects()
{
    while (!m_kEffects.IsEmpty()) {
        RemoveEffect(m_kEffects.GetHead());
    }
}

void NiNode::NoteUnaffectedBy(NiDynamicEffect* pkEffect)
{
    m_kUnaffectedBy.insert(pkEffect);
}

void NiNode::ForgetUnaffectedBy(NiDynamicEffect* pkEffect)
{
    m_kUnaffectedBy.erase(pkEffect);
}

bool NiNode::SkipsChild(const NiAVObject* pkChild)
{
    return ms_uiCulledSkipMode == 1 && pkChild && pkChild->GetAppCulled();
}
