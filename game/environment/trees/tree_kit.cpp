/*
 * Turns a tree model file into drawable geometry and answers which levels of detail and leaf
 * corners to use. LoadTree parses the model, Compute grows it from a seed into a shared block, and
 * MakeInstance gives further trees that same block, so the calls must come in that order unless
 * SetGeometry supplies the block directly. Camera, clock and last error text are held once for all
 * trees. A stamp on that view tells each block when its leaf corners are out of date.
 */
#include "game/environment/trees/tree_kit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "game/environment/trees/tree_generator.h"
#include "platform/file/path_resolver.h"

namespace {

// The leaf level cross-fades over the last fifth of its range.
constexpr float kLeafFadeBand = 0.2f;
constexpr int kLeafAlphaShown = 84;
constexpr int kLeafAlphaGone = 255;
constexpr int kFrondAlphaStep = 40;
// The rocking of the leaves at the wind strength the trees are set up with.
constexpr float kBaseWindStrength = 0.3f;
constexpr uint32_t kLargestModelFile = 4096;

struct KitView {
    NiVec3 kPosition;
    NiVec3 kDirection{1.0f, 0.0f, 0.0f};
    float fSeconds = 0.0f;
    // Starts above the zero in Shared::uiTurnedAt, so a grown tree's first corner table request
    // always turns the leaves.
    uint64_t uiStamp = 1;
    bool bKeepModelBytes = false;
    std::string kError;
};

KitView& View()
{
    static KitView s_kView;
    return s_kView;
}

void SetError(const char* pcText) { View().kError = pcText; }

// Splits the range from 1 down to 0 into equal bands, one per level. With 4 levels, 0.6 gives
// position 1.6 and so level 1; 0 gives position 4, which the minimum brings back to the last
// level, 3.
uint16_t Discrete(float fLodLevel, size_t uiLevels)
{
    if (uiLevels == 0)
        return 0;
    const float fPosition = (1.0f - std::clamp(fLodLevel, 0.0f, 1.0f)) * float(uiLevels);
    return uint16_t(std::min<size_t>(uiLevels - 1, size_t(fPosition)));
}

}  // namespace

// Owned jointly by a source tree and its instances. The corner table lies in here too, so one turn
// serves every tree that holds the block.
struct CSpeedTreeRT::Shared {
    TreeKitGeometry kGeometry;
    bool bTurns = false;  // grown from a model: the corner table follows the view
    float fRockDegrees = 0.0f;
    uint64_t uiTurnedAt = 0;
};

CSpeedTreeRT::CSpeedTreeRT() = default;
CSpeedTreeRT::~CSpeedTreeRT() = default;

void CSpeedTreeRT::SetLocalMatrices(uint32_t uiStart, uint32_t uiCount)
{
    m_auiLocalMatrices[0] = uiStart;
    m_auiLocalMatrices[1] = uiCount;
}

void CSpeedTreeRT::SetKeepModelBytes(bool bKeep) { View().bKeepModelBytes = bKeep; }

bool CSpeedTreeRT::LoadTree(const char* pcPath)
{
    // Model names keep the game's folder spelling: backslashes, any case.
    std::ifstream kFile(pcPath ? ResolvePath(pcPath) : std::string(), std::ios::binary);
    if (!kFile) {
        SetError("tree model file not found");
        return false;
    }
    std::vector<uint8_t> kBytes;
    char acBuffer[256];
    // The last, short read fails but still reports its bytes through gcount; testing both keeps
    // the tail of the file.
    while (kFile.read(acBuffer, sizeof(acBuffer)) || kFile.gcount() > 0) {
        kBytes.insert(kBytes.end(), acBuffer, acBuffer + kFile.gcount());
        // Checked after every chunk, so an oversized file is given up early instead of being read
        // whole. Exactly 4096 bytes still pass.
        if (kBytes.size() > kLargestModelFile) {
            SetError("tree model file too large");
            return false;
        }
    }
    return LoadTree(kBytes.data(), uint32_t(kBytes.size()));
}

bool CSpeedTreeRT::LoadTree(const uint8_t* pucData, uint32_t uiSize)
{
    // Parsed into a fresh model, so a failed load leaves the previous model and geometry as they
    // were.
    auto pkModel = std::make_unique<TreeModel>();
    if (!ReadTreeModel(pucData, uiSize, *pkModel)) {
        SetError("not a valid tree model");
        return false;
    }
    m_pkModel = std::move(pkModel);
    m_kModelBytes.clear();
    if (View().bKeepModelBytes)
        m_kModelBytes.assign(pucData, pucData + uiSize);
    // The old geometry no longer matches the model, so this tree has none until the next Compute.
    // Instances made earlier hold their own reference and keep theirs.
    m_spShared.reset();
    return true;
}

bool CSpeedTreeRT::Compute(const float* pfTransform, uint32_t uiSeed, bool)
{
    if (!m_pkModel || pfTransform) {
        SetError(m_pkModel ? "tree transforms are not supported" : "no tree model loaded");
        return false;
    }
    // A new block is built instead of changing the current one, because earlier instances may
    // still be reading that.
    auto spShared = std::make_shared<Shared>();
    spShared->kGeometry = GrowTree(*m_pkModel, uiSeed);
    spShared->bTurns = true;
    // The model's amplitude applies at strength 0.3 and scales in proportion: an amplitude of 5 at
    // strength 0.6 gives 10 degrees. The strength is read here only, so it has to be set before
    // Compute.
    spShared->fRockDegrees = m_pkModel->fRockAmplitude * m_fWindStrength / kBaseWindStrength;
    m_spShared = std::move(spShared);
    return true;
}

void CSpeedTreeRT::GetBoundingBox(float afBox[6]) const
{
    for (int i = 0; i < 6; ++i)
        afBox[i] = m_spShared ? m_spShared->kGeometry.m_afBounds[i] : 0.0f;
}

void CSpeedTreeRT::SetGeometry(TreeKitGeometry kGeometry)
{
    // bTurns stays false in the new block, so the corner table given here is handed out unchanged,
    // whatever the camera and wind do.
    m_spShared = std::make_shared<Shared>();
    m_spShared->kGeometry = std::move(kGeometry);
}

uint16_t CSpeedTreeRT::GetNumBranchLodLevels() const
{
    return m_spShared ? uint16_t(m_spShared->kGeometry.m_kBranches.m_kLevelStrips.size()) : 0;
}

uint16_t CSpeedTreeRT::GetNumFrondLodLevels() const
{
    return m_spShared ? uint16_t(m_spShared->kGeometry.m_kFronds.m_kLevelStrips.size()) : 0;
}

uint16_t CSpeedTreeRT::GetNumLeafLodLevels() const
{
    return m_spShared ? uint16_t(m_spShared->kGeometry.m_kLeafLevels.size()) : 0;
}

const TreeKitStripGeometry& CSpeedTreeRT::GetBranchGeometry() const
{
    // A shared empty geometry lets callers take a reference and walk zero levels without a null
    // test.
    static const TreeKitStripGeometry s_kNone;
    return m_spShared ? m_spShared->kGeometry.m_kBranches : s_kNone;
}

const TreeKitStripGeometry& CSpeedTreeRT::GetFrondGeometry() const
{
    static const TreeKitStripGeometry s_kNone;
    return m_spShared ? m_spShared->kGeometry.m_kFronds : s_kNone;
}

const std::vector<std::vector<uint16_t>>* CSpeedTreeRT::GetFrondGeometryIndexes(uint16_t usLevel, int& iAlphaTest) const
{
    const auto& kLevels = GetFrondGeometry().m_kLevelStrips;
    // Level 0 asks 84, level 1 asks 124 and level 4 asks 244; from level 5 on the sum would pass
    // 255 and is capped. The value is written even when the level does not exist and null is
    // returned.
    iAlphaTest = std::min(kLeafAlphaGone, kLeafAlphaShown + kFrondAlphaStep * usLevel);
    return usLevel < kLevels.size() ? &kLevels[usLevel] : nullptr;
}

const TreeKitLeafLevel* CSpeedTreeRT::GetLeafDiscreteLod(uint16_t usLevel) const
{
    return m_spShared && usLevel < m_spShared->kGeometry.m_kLeafLevels.size()
               ? &m_spShared->kGeometry.m_kLeafLevels[usLevel]
               : nullptr;
}

const float* CSpeedTreeRT::GetLeafBillboardTable(uint32_t& uiFloats) const
{
    uiFloats = 0;
    if (!m_spShared)
        return nullptr;
    Shared& kShared = *m_spShared;
    // The first tree to ask after a view change turns the table in place; others sharing the block
    // then find the stamp equal and reuse it. The method is const, yet it writes through the
    // shared pointer.
    if (kShared.bTurns && kShared.uiTurnedAt != View().uiStamp) {
        const NiVec3& kDirection = View().kDirection;
        // Scene space mirrors kit space in y and z.
        TurnLeafBillboards(kShared.kGeometry, NiVec3(kDirection.x, -kDirection.y, -kDirection.z), View().fSeconds,
                           kShared.fRockDegrees);
        kShared.uiTurnedAt = View().uiStamp;
    }
    uiFloats = uint32_t(kShared.kGeometry.m_kLeafBillboards.size());
    return uiFloats ? kShared.kGeometry.m_kLeafBillboards.data() : nullptr;
}

uint16_t CSpeedTreeRT::GetLeafBillboardsPerLevel() const
{
    return m_spShared ? m_spShared->kGeometry.m_usBillboardsPerLevel : 0;
}

void CSpeedTreeRT::GetLeafLodLevels(TreeKitLeafLod akLevels[2]) const
{
    akLevels[0] = akLevels[1] = TreeKitLeafLod{};
    const uint16_t usLevels = GetNumLeafLodLevels();
    if (usLevels == 0)
        return;
    // The same position Discrete computes, kept here with its fraction: the whole part picks the
    // level and the rest says how far the tree has moved through it.
    const float fPosition = (1.0f - std::clamp(m_fLodLevel, 0.0f, 1.0f)) * float(usLevels);
    const uint16_t usShown = Discrete(m_fLodLevel, usLevels);
    const float fInto = fPosition - float(usShown);
    akLevels[0] = TreeKitLeafLod{true, kLeafAlphaShown, usShown};
    // The last level has no successor and so never fades. With 3 levels at 0.7 the position is
    // 0.9, which is level 0 and halfway through the fade band: level 0 gets 84 + 85 = 169 and
    // level 1 gets 255 - 85 = 170.
    if (usShown + 1 < usLevels && fInto > 1.0f - kLeafFadeBand) {
        const float fFade = (fInto - (1.0f - kLeafFadeBand)) / kLeafFadeBand;
        const int iRange = kLeafAlphaGone - kLeafAlphaShown;
        akLevels[0].iAlphaTest = kLeafAlphaShown + int(fFade * float(iRange));
        akLevels[1] = TreeKitLeafLod{true, kLeafAlphaGone - int(fFade * float(iRange)), usShown + 1};
    }
}

std::unique_ptr<CSpeedTreeRT> CSpeedTreeRT::MakeInstance() const
{
    if (!m_spShared) {
        SetError("no computed tree to instance");
        return nullptr;
    }
    // The instance gets no model, so calling Compute on it fails until it loads one. Its position
    // and level start at the defaults and need SetTreePosition and ComputeLodLevel.
    auto pkInstance = std::make_unique<CSpeedTreeRT>();
    pkInstance->m_spShared = m_spShared;
    pkInstance->m_fWindStrength = m_fWindStrength;
    pkInstance->m_iBranchWindMethod = m_iBranchWindMethod;
    pkInstance->m_iLeafWindMethod = m_iLeafWindMethod;
    pkInstance->m_fLodNear = m_fLodNear;
    pkInstance->m_fLodFar = m_fLodFar;
    return pkInstance;
}

void CSpeedTreeRT::SetTreePosition(float fX, float fY, float fZ)
{
    m_afPosition[0] = fX;
    m_afPosition[1] = fY;
    m_afPosition[2] = fZ;
}

void CSpeedTreeRT::SetLodLimits(float fNear, float fFar)
{
    m_fLodNear = fNear;
    m_fLodFar = fFar;
}

void CSpeedTreeRT::ComputeLodLevel()
{
    // Uses the camera last passed to SetCamera, so that call and SetTreePosition come first. With
    // limits 100 and 500, a distance of 200 gives 0.75. A far limit at or below the near one jumps
    // straight from 1 to 0, which also keeps the division from meeting zero.
    const NiVec3& kCamera = View().kPosition;
    const float fDistance =
        (kCamera - NiVec3(m_afPosition[0], m_afPosition[1], m_afPosition[2])).Length();
    if (fDistance <= m_fLodNear)
        m_fLodLevel = 1.0f;
    else if (fDistance >= m_fLodFar || m_fLodFar <= m_fLodNear)
        m_fLodLevel = 0.0f;
    else
        m_fLodLevel = 1.0f - (fDistance - m_fLodNear) / (m_fLodFar - m_fLodNear);
}

uint16_t CSpeedTreeRT::GetDiscreteBranchLodLevel(float fLodLevel) const
{
    return Discrete(fLodLevel, GetNumBranchLodLevels());
}

uint16_t CSpeedTreeRT::GetDiscreteFrondLodLevel(float fLodLevel) const
{
    return Discrete(fLodLevel, GetNumFrondLodLevels());
}

void CSpeedTreeRT::SetCamera(const float afPosition[3], const float afDirection[3])
{
    KitView& kView = View();
    kView.kPosition = NiVec3(afPosition[0], afPosition[1], afPosition[2]);
    const NiVec3 kDirection(afDirection[0], afDirection[1], afDirection[2]);
    // Only the direction turns the leaves; the position matters to ComputeLodLevel alone. A camera
    // that moves without rotating therefore leaves the corner tables valid.
    if (!(kDirection == kView.kDirection)) {
        kView.kDirection = kDirection;
        ++kView.uiStamp;
    }
}

void CSpeedTreeRT::SetTime(float fSeconds)
{
    KitView& kView = View();
    // An unchanged clock leaves the stamp alone, so standing time costs no new turning.
    if (fSeconds != kView.fSeconds) {
        kView.fSeconds = fSeconds;
        ++kView.uiStamp;
    }
}

void CSpeedTreeRT::DeleteTransientData()
{
    // The grown geometry stays usable, but another Compute needs a new LoadTree first.
    m_kModelBytes = {};
    m_pkModel.reset();
}

void CSpeedTreeRT::DeleteBranchGeometry()
{
    // Instances and cluster templates may still read the shared arrays.
    if (m_spShared && m_spShared.use_count() == 1)
        m_spShared->kGeometry.m_kBranches = TreeKitStripGeometry{};
}

// The text stays after later successes, so it means something only right after a failed call. The
// pointer may go stale once another error is set.
const char* CSpeedTreeRT::GetCurrentError() { return View().kError.c_str(); }
