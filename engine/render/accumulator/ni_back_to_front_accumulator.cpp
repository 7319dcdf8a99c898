/*
 * Gathers geometry pointers during a pass and draws them from far to near when it ends. Collect
 * only appends; EndPass calls SortCollected, which fills parallel key and object arrays, and then
 * walks them backwards. QuickSort swaps both arrays together, so a key stays with its geometry.
 */
#include "engine/render/accumulator/ni_back_to_front_accumulator.h"

#include <utility>

#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry.h"

NI_IMPLEMENT_CLASS(NiBackToFrontAccumulator, NiAccumulator)

bool NiBackToFrontAccumulator::Collect(NiGeometry* pkGeometry)
{
    m_kCollected.push_back(pkGeometry);
    return true;
}

void NiBackToFrontAccumulator::SortCollected() { SortByKey(false); }

void NiBackToFrontAccumulator::SortByKey(bool bNearestPoint)
{
    m_uiSortCount = static_cast<uint32_t>(m_kCollected.size());
    if (m_uiSortCount == 0) {
        return;
    }
    // The arrays only grow. A smaller pass uses the first m_uiSortCount slots and ignores the
    // stale ones behind them.
    if (m_uiSortCapacity < m_uiSortCount) {
        m_kSortObjects.assign(m_uiSortCount, nullptr);
        m_kSortKeys.assign(m_uiSortCount, 0.0f);
        m_uiSortCapacity = m_uiSortCount;
    }
    const NiVec3 kDir = m_pkCamera ? m_pkCamera->GetWorldDirection() : NiVec3::UNIT_X;
    for (uint32_t i = 0; i < m_uiSortCount; ++i) {
        NiGeometry* pkGeometry = m_kCollected[i];
        float fKey = kDir.Dot(pkGeometry->m_kWorldBound.m_kCenter);
        if (bNearestPoint) {
            // A centre at depth 10 with radius 3 gets key 7, the depth of the sphere's nearest
            // point.
            fKey -= pkGeometry->m_kWorldBound.m_fRadius;
        }
        m_kSortObjects[i] = pkGeometry;
        m_kSortKeys[i] = fKey;
    }
    QuickSort(0, static_cast<int32_t>(m_uiSortCount) - 1);
}

void NiBackToFrontAccumulator::QuickSort(int32_t iLow, int32_t iHigh)
{
    while (iLow < iHigh) {
        const int32_t iMid = iLow + (iHigh - iLow) / 2;
        const float a = m_kSortKeys[iLow], b = m_kSortKeys[iMid], c = m_kSortKeys[iHigh];
        // Median of the three samples: 5, 1, 3 gives 3. The pivot is a key from the range, which
        // stops both scans at the first partition step.
        const float fPivot = (a < b) ? ((b < c) ? b : (a < c ? c : a)) : ((a < c) ? a : (b < c ? c : b));
        int32_t i = iLow, j = iHigh;
        while (i <= j) {
            while (m_kSortKeys[i] < fPivot) {
                ++i;
            }
            while (m_kSortKeys[j] > fPivot) {
                --j;
            }
            if (i <= j) {
                std::swap(m_kSortKeys[i], m_kSortKeys[j]);
                std::swap(m_kSortObjects[i], m_kSortObjects[j]);
                ++i;
                --j;
            }
        }
        // Recursing into the smaller part and looping on the larger keeps the stack depth
        // logarithmic, even for badly split input.
        if (j - iLow < iHigh - i) {
            QuickSort(iLow, j);
            iLow = i;
        } else {
            QuickSort(i, iHigh);
            iHigh = j;
        }
    }
}

void NiBackToFrontAccumulator::EndPass()
{
    if (!m_pkCamera) {
        return;
    }
    SortCollected();
    NiRenderer* pkRenderer = m_pkCamera->GetRenderer();
    // Keys ascend, so the last slot is the farthest.
    for (m_uiDrawCursor = m_uiSortCount; m_uiDrawCursor > 0; --m_uiDrawCursor) {
        if (pkRenderer) {
            m_kSortObjects[m_uiDrawCursor - 1]->DrawNow(pkRenderer);
        }
    }
    m_kCollected.clear();
    m_uiSortCount = 0;
    NiAccumulator::EndPass();
}

NiObject* NiBackToFrontAccumulator::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiBackToFrontAccumulator;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
