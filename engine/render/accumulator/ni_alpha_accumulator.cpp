/*
 * Lets through to the back-to-front list only alpha-blended geometry whose depth state suits
 * sorting; Collect returns false for the rest, which then draws at once. Two flags tune this, one
 * for honoring the no-sort hint and one for the sort key, and MakeCopy carries both over.
 */
#include "engine/render/accumulator/ni_alpha_accumulator.h"

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/geometry/ni_geometry.h"

NI_IMPLEMENT_CLASS(NiAlphaAccumulator, NiBackToFrontAccumulator)
NI_IMPLEMENT_CREATE(NiAlphaAccumulator)

bool NiAlphaAccumulator::Collect(NiGeometry* pkGeometry)
{
    NiPropertySet* pkState = pkGeometry->GetPropertyState();
    if (!pkState) {
        return false;
    }
    const auto* pkAlpha = static_cast<const NiAlphaProperty*>(pkState->GetProperty(NiProperty::ALPHA));
    if (!pkAlpha || !pkAlpha->GetAlphaBlending()) {
        return false;
    }
    if (m_bObserveNoSortHint && pkAlpha->GetNoSorter()) {
        return false;
    }
    const auto* pkZ = static_cast<const NiZBufferProperty*>(pkState->GetProperty(NiProperty::ZBUFFER));
    // Geometry without a z-buffer property passes. With one, it must test depth and not write it.
    if (pkZ && (!pkZ->GetZBufferTest() || pkZ->GetZBufferWrite())) {
        return false;
    }
    return NiBackToFrontAccumulator::Collect(pkGeometry);
}

void NiAlphaAccumulator::SortCollected() { SortByKey(m_bSortByClosestPoint); }

NiObject* NiAlphaAccumulator::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiAlphaAccumulator;
    CopyInto(pkCopy, kContext);
    pkCopy->m_bObserveNoSortHint = m_bObserveNoSortHint;
    pkCopy->m_bSortByClosestPoint = m_bSortByClosestPoint;
    return pkCopy;
}
