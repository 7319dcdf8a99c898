// A tree model file from untrusted bytes: when the kit takes it, the tree is
// grown with a seed from the first bytes and every level's indices must stay
// within its arrays, the corner table within the leaf programs' room. The
// kit refuses a file of any other size than the model's before reading a
// field, so such an input is also taken cut or padded with zeros to the
// model's size: mutations that grow or shrink it still reach the fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_model.h"

namespace {

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

void CheckStrips(const TreeKitStripGeometry& kKind)
{
    for (const auto& kLevel : kKind.m_kLevelStrips)
        for (const auto& kStrip : kLevel)
            for (uint16_t usIndex : kStrip)
                Check(usIndex < kKind.m_kPositions.size());
}

void GrowAndCheck(const uint8_t* pucData, size_t uiSize)
{
    CSpeedTreeRT kTree;
    if (!kTree.LoadTree(pucData, uint32_t(std::min<size_t>(uiSize, 0xFFFFFFFFu))))
        return;
    const uint32_t uiSeed = uint32_t(pucData[6]) | (uint32_t(pucData[7]) << 8);
    Check(kTree.Compute(nullptr, uiSeed, true));
    CheckStrips(kTree.GetBranchGeometry());
    CheckStrips(kTree.GetFrondGeometry());
    for (uint16_t l = 0; l < kTree.GetNumLeafLodLevels(); ++l) {
        const TreeKitLeafLevel* pkLevel = kTree.GetLeafDiscreteLod(l);
        Check(pkLevel && 4 * pkLevel->m_kCentres.size() <= 0xFFFF);
        for (uint16_t usIndex : pkLevel->m_kIndices)
            Check(usIndex < 4 * pkLevel->m_kCentres.size());
        for (uint8_t ucAngle : pkLevel->m_kBillboards)
            Check(ucAngle / 2u < kTree.GetLeafBillboardsPerLevel());
    }
    uint32_t uiFloats = 0;
    kTree.GetLeafBillboardTable(uiFloats);
    Check(uiFloats / 4 <= 67);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    GrowAndCheck(pucData, uiSize);
    if (uiSize != kTreeModelFileSize) {
        std::vector<uint8_t> kFitted(kTreeModelFileSize, 0);
        std::copy_n(pucData, std::min(uiSize, kTreeModelFileSize), kFitted.begin());
        GrowAndCheck(kFitted.data(), kFitted.size());
    }
    return 0;
}
