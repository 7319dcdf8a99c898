/*
 * Swaps the renderer's accumulator while the subtree is culled, then puts the former one back.
 * Sub-sorting installs the node's own accumulator for a pass of its own, turning sorting off
 * installs none, and inheriting leaves the renderer alone. The accumulator is a linked object, so
 * loading reads its link with the body and fetches the object when links are resolved.
 */
#include "engine/core/node/ni_sort_adjust_node.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/accumulator/ni_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiSortAdjustNode, NiNode)
NI_IMPLEMENT_CREATE(NiSortAdjustNode)

NiSortAdjustNode::NiSortAdjustNode() = default;

// Defined here, where NiAccumulator is a complete type; the header only declares its name.
NiSortAdjustNode::~NiSortAdjustNode() = default;

void NiSortAdjustNode::SetAccumulator(NiAccumulator* pkAccumulator) { m_spAccumulator = pkAccumulator; }

void NiSortAdjustNode::AppendVisible(NiCamera& kCamera)
{
    NiRenderer* pkRenderer = kCamera.GetRenderer();
    // Without a renderer there is nothing to swap, and a mode value outside the enum is treated
    // like inherit.
    if (!pkRenderer || (m_uiSortingMode != SORTING_OFF && m_uiSortingMode != SORTING_SUBSORT)) {
        NiNode::AppendVisible(kCamera);
        return;
    }
    // Kept for the whole swap so that nested nodes of this kind each restore what they found.
    ObjectRef<NiAccumulator> spPrevious = pkRenderer->GetAccumulator();
    // If the node has no accumulator or its pass does not begin, sub-sorting falls back to the
    // same path as sorting off. The test order matters: BeginPass is reached only in sub-sort mode
    // with an accumulator set.
    if (m_uiSortingMode == SORTING_SUBSORT && m_spAccumulator && m_spAccumulator->BeginPass(&kCamera)) {
        pkRenderer->SetAccumulator(m_spAccumulator);
        NiNode::AppendVisible(kCamera);
        // Pairs with the successful BeginPass and runs while this accumulator is still installed
        // on the renderer.
        m_spAccumulator->EndPass();
    } else {
        pkRenderer->SetAccumulator(nullptr);
        NiNode::AppendVisible(kCamera);
    }
    pkRenderer->SetAccumulator(spPrevious);
}

NiObject* NiSortAdjustNode::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSortAdjustNode;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_uiSortingMode = m_uiSortingMode;
    if (m_spAccumulator) {
        // The copy receives its own accumulator, made within the same copy operation, so the two
        // nodes do not collect into one object.
        pkCopy->m_spAccumulator = static_cast<NiAccumulator*>(m_spAccumulator->MakeCopy(kContext));
    }
    return pkCopy;
}

void NiSortAdjustNode::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    kStream.Read(m_uiSortingMode);
    kStream.ReadLink();
}

void NiSortAdjustNode::ResolveLinks(NiObjectStream& kStream)
{
    NiNode::ResolveLinks(kStream);
    // The base class resolves its links first, matching the order in which ReadBody read them.
    m_spAccumulator = kStream.NextLinkedAs<NiAccumulator>("a sort-adjust link names an object of another class");
}

bool NiSortAdjustNode::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiNode::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spAccumulator) {
        m_spAccumulator->EnlistLinked(kStream);
    }
    return true;
}

void NiSortAdjustNode::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    kStream.Write(m_uiSortingMode);
    kStream.WriteLink(m_spAccumulator);
}

bool NiSortAdjustNode::Matches(const NiObject* pkOther) const
{
    if (!NiNode::Matches(pkOther)) {
        return false;
    }
    const auto* pkNode = static_cast<const NiSortAdjustNode*>(pkOther);
    if (m_uiSortingMode != pkNode->m_uiSortingMode) {
        return false;
    }
    return NiObjectsMatch(m_spAccumulator, pkNode->m_spAccumulator);
}
