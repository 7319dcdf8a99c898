/*
 * Picks a level from the projected size of a bounding sphere. UpdateWorldData runs with the node's
 * transform update and refreshes the world bound, first deriving the model bound from the children
 * when none is set. GetLODLevel then measures that world bound through the camera, so it depends
 * on the update having run or on a world bound that was loaded or copied.
 */
#include "engine/core/node/ni_screen_lod_data.h"

#include <algorithm>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiScreenLODData, NiLODData)
NI_IMPLEMENT_CREATE(NiScreenLODData)

void NiScreenLODData::UpdateWorldData(NiLODNode& kNode)
{
    // A zero radius counts as no bound given and leads to the merge below.
    if (m_kBound.m_fRadius != 0.0f) {
        m_kWorldBound.Transform(m_kBound, kNode.GetWorldTransform());
        return;
    }
    // Children that are not active may have missed updates, so their world bounds must be brought
    // up to date before they are merged.
    kNode.CatchUpChildren();
    m_kWorldBound = NiSphere();
    for (uint32_t i = 0; i < kNode.GetArrayCount(); ++i) {
        if (const NiAVObject* pkChild = kNode.GetChildAt(i)) {
            m_kWorldBound.Merge(pkChild->m_kWorldBound);
        }
    }
    // Taking the merged bound back into model space gives m_kBound a radius, so later updates use
    // the short path above and do not follow changes in the children. While the radius stays zero,
    // each update merges again.
    NiXform kInverse;
    kNode.GetWorldTransform().Invert(kInverse);
    m_kBound.Transform(m_kWorldBound, kInverse);
}

int32_t NiScreenLODData::GetLODLevel(const NiCamera& kCamera, NiLODNode&) const
{
    float fSizeX = 0.0f, fSizeY = 0.0f;
    kCamera.ProjectedSize(m_kWorldBound, fSizeX, fSizeY);
    const float fSize = std::max(fSizeX, fSizeY) * kCamera.GetLODAdjust();
    for (size_t i = 0; i < m_kProportions.size(); ++i) {
        // The first proportion reached wins, so the list has to run from large to small. With 0.5
        // and 0.2, a size of 0.3 gives level 1, and 0.1 reaches neither and gives level 2, one
        // past the last proportion.
        if (fSize >= m_kProportions[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(m_kProportions.size());
}

int32_t NiScreenLODData::LevelForDetail(int32_t iDetail) const
{
    // The upper limit is the count itself, not count - 1, to allow for that extra last level: with
    // two proportions, 9 becomes 2.
    return std::clamp(iDetail, 0, static_cast<int32_t>(m_kProportions.size()));
}

NiLODData* NiScreenLODData::Duplicate() const
{
    auto* pkCopy = new NiScreenLODData;
    pkCopy->m_kBound = m_kBound;
    pkCopy->m_kWorldBound = m_kWorldBound;
    pkCopy->m_kProportions = m_kProportions;
    return pkCopy;
}

void NiScreenLODData::ReadBody(NiObjectStream& kStream)
{
    NiLODData::ReadBody(kStream);
    m_kBound.Read(kStream);
    m_kWorldBound.Read(kStream);
    uint32_t uiCount = 0;
    // If the count cannot be read, both bounds are already loaded and the proportions stay as they
    // were.
    if (!kStream.ReadCount(uiCount, 4)) {
        return;
    }
    m_kProportions.resize(uiCount);
    for (float& fProportion : m_kProportions) {
        kStream.Read(fProportion);
    }
}

void NiScreenLODData::WriteBody(NiObjectStream& kStream) const
{
    NiLODData::WriteBody(kStream);
    m_kBound.Write(kStream);
    m_kWorldBound.Write(kStream);
    kStream.Write(static_cast<uint32_t>(m_kProportions.size()));
    for (float fProportion : m_kProportions) {
        kStream.Write(fProportion);
    }
}

bool NiScreenLODData::Matches(const NiObject* pkOther) const
{
    if (!NiLODData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiScreenLODData*>(pkOther);
    return m_kBound == pkData->m_kBound && m_kWorldBound == pkData->m_kWorldBound &&
           m_kProportions == pkData->m_kProportions;
}

void NiScreenLODData::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiScreenLODData"));
    kTexts.Add(m_kBound.Describe("Bound"));
    kTexts.Add(m_kWorldBound.Describe("World Bound"));
    for (size_t i = 0; i < m_kProportions.size(); ++i) {
        kTexts.Add(NiDescribeFormat("Proportion[%d] = %g", static_cast<int>(i), m_kProportions[i]));
    }
}
