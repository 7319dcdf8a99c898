/*
 * Gathers sets of screen quads into runs sharing one state, then draws each run with a single
 * call. Add and AddPieces append vertices to three parallel arrays, and Enter records the range as
 * an entry, chained to an earlier run where draw order allows. Flush copies each run's chain into
 * a pooled geometry buffer, marks it dirty only if something differed, and draws it. BeginFrame
 * hands the buffers out again from the start, so a run repeated unchanged in the same buffer needs
 * no new upload. It also advances the atlas, whose placements are stored in the entries, so runs
 * have to be flushed before it is called.
 */
#include "ui/framework/draw/screen_quad_batch.h"

#include <algorithm>
#include <cstring>

#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/renderer/ni_renderer.h"
#include "ui/framework/draw/screen_quad_trim.h"

namespace {

constexpr int kSmallestBuffer = 16;
// How many runs back a set looks for one of its state.
constexpr int kRunsLookedBack = 64;
// Frames a state's properties are kept after their last draw.
constexpr uint32_t kStateKeptFrames = 600;

// The comparison is of bytes, not values: 0.0 and -0.0 count as different, while a NaN with the
// same bits counts as equal.
template <class T>
bool CopyChanged(T* pkTo, const T* pkFrom, size_t uiCount)
{
    if (std::memcmp(static_cast<const void*>(pkTo), static_cast<const void*>(pkFrom), uiCount * sizeof(T)) == 0)
        return false;
    std::memcpy(static_cast<void*>(pkTo), static_cast<const void*>(pkFrom), uiCount * sizeof(T));
    return true;
}

// Copies texture coordinates moved to where the texture lies in the atlas.
bool CopyPlacedChanged(NiPoint2* pkTo, const NiPoint2* pkFrom, size_t uiCount,
                       const ScreenQuadAtlas::Placement& kPlacement)
{
    bool bChanged = false;
    for (size_t i = 0; i < uiCount; ++i) {
        // For a 64 texel wide texture whose border starts at atlas column 0, scaleU is 64/1024 and
        // offsetU 1/1024, so u = 0 gives 1/1024 and u = 1 gives 65/1024, just inside the border
        // texel kept for filtering.
        const NiPoint2 kPlaced{pkFrom[i].u * kPlacement.scaleU + kPlacement.offsetU,
                               pkFrom[i].v * kPlacement.scaleV + kPlacement.offsetV};
        if (pkTo[i].u != kPlaced.u || pkTo[i].v != kPlaced.v) {
            pkTo[i] = kPlaced;
            bChanged = true;
        }
    }
    return bChanged;
}

// Coordinates within the texture's edges: filtered, they read no texel
// beyond the one wrapping around.
bool WithinEdges(const NiPoint2* pkCoords, size_t uiCount)
{
    // The test is written as a negated conjunction so that a NaN coordinate fails it too.
    for (size_t i = 0; i < uiCount; ++i)
        if (!(pkCoords[i].u >= 0.0f && pkCoords[i].u <= 1.0f && pkCoords[i].v >= 0.0f && pkCoords[i].v <= 1.0f))
            return false;
    return true;
}

// Exact comparison: a channel of 0.999 makes the whole set tinted. No quads at all count as
// untinted.
bool Untinted(const NiRGBA* pkColors, size_t uiCount)
{
    return std::all_of(pkColors, pkColors + uiCount, [](const NiRGBA& kColor) {
        return kColor.r == 1.0f && kColor.g == 1.0f && kColor.b == 1.0f && kColor.a == 1.0f;
    });
}

}  // namespace

ScreenQuadBatch::ScreenQuadBatch() = default;

ScreenQuadBatch::~ScreenQuadBatch() = default;

// Makes room for iQuads beyond the m_iQuads already entered, so a caller still writing passes its
// own running count as well. The three arrays keep one size, which is why only the positions are
// checked. Growing may move them and invalidates pointers into them.
void ScreenQuadBatch::Reserve(int iQuads)
{
    const auto uiVertices = static_cast<size_t>(4 * (m_iQuads + iQuads));
    if (uiVertices <= m_kPositions.size())
        return;
    // At least doubling keeps repeated small additions from copying the arrays each time.
    const size_t uiSize = std::max(uiVertices, 2 * m_kPositions.size());
    m_kPositions.resize(uiSize);
    m_kColors.resize(uiSize);
    m_kCoords.resize(uiSize);
}

// The returned pointers look into the batch's own arrays: they hold until the next growth, or
// until quads added after a Flush overwrite them.
ScreenQuadPieces ScreenQuadBatch::Add(const ScreenQuadState& kState, const UIFloatRect& kBounds,
                                      const ScreenQuadSpan& kQuads, ScreenQuadTrim& kTrim)
{
    if (kQuads.count <= 0)
        return ScreenQuadPieces{};
    const bool bTrimming = kTrim.HasOccluders();
    const int iStart = m_iQuads;
    int iCount = 0;
    // Without both flag arrays nothing is known of the quads, so the set is neither atlased nor
    // treated as untinted.
    bool bSteady = kQuads.uniform && kQuads.steady;
    bool bPlaceable = bSteady;
    for (int q = 0; q < kQuads.count; ++q) {
        if (!HasArea(kQuads.extents[q]))
            continue;
        // Quads without area were skipped above, so they cannot spoil the set. One drawn quad that
        // is neither uniform nor steady rules out both the atlas and the untinted state.
        bSteady = bSteady && (kQuads.uniform[q] != 0 || kQuads.steady[q] != 0);
        bPlaceable = bPlaceable && bSteady && WithinEdges(kQuads.coords + 4 * q, 4);
        // A quad is cut into pieces only while they and the quads still to
        // come fit one draw.
        const bool bCut =
            bTrimming && iCount + (kQuads.count - q) + ScreenQuadTrim::kMaxPieces <= ScreenQuad::MAX_QUADS;
        // Nothing is added to m_iQuads until Enter, hence iCount is included. Reserving comes
        // before the element addresses are taken below, since it may move the arrays.
        Reserve(iCount + (bCut ? ScreenQuadTrim::kMaxPieces : 1));
        const auto uiTo = static_cast<size_t>(4 * (iStart + iCount));
        std::copy_n(kQuads.positions + 4 * q, 4, m_kPositions.begin() + static_cast<ptrdiff_t>(uiTo));
        std::copy_n(kQuads.colors + 4 * q, 4, m_kColors.begin() + static_cast<ptrdiff_t>(uiTo));
        std::copy_n(kQuads.coords + 4 * q, 4, m_kCoords.begin() + static_cast<ptrdiff_t>(uiTo));
        const bool bUniform = kQuads.uniform && kQuads.uniform[q] != 0;
        // The quad was copied first because Trim works on it in place, with room for kMaxPieces.
        // Its result replaces the one quad in the count, so the next quad follows directly after
        // the pieces.
        iCount += bCut ? kTrim.Trim(kQuads.first + q, kQuads.extents[q], &m_kPositions[uiTo], &m_kColors[uiTo],
                                    &m_kCoords[uiTo], bUniform)
                       : 1;
    }
    const auto uiFrom = static_cast<size_t>(4 * iStart);
    const bool bUntinted = bSteady && Untinted(m_kColors.data() + uiFrom, static_cast<size_t>(4 * iCount));
    Enter(kState, bPlaceable, bUntinted, kBounds, iStart, iCount);
    return ScreenQuadPieces{m_kPositions.data() + uiFrom, m_kColors.data() + uiFrom, m_kCoords.data() + uiFrom,
                            iCount, bPlaceable, bUntinted};
}

// Repeats pieces already cut, with the flags found for them then. They must not lie in this
// batch's own arrays, which Reserve may move before they are read.
void ScreenQuadBatch::AddPieces(const ScreenQuadState& kState, const UIFloatRect& kBounds,
                                const ScreenQuadPieces& kPieces)
{
    if (kPieces.count <= 0)
        return;
    Reserve(kPieces.count);
    const auto uiTo = static_cast<ptrdiff_t>(4 * m_iQuads);
    const auto iVertices = static_cast<ptrdiff_t>(4 * kPieces.count);
    std::copy_n(kPieces.positions, iVertices, m_kPositions.begin() + uiTo);
    std::copy_n(kPieces.colors, iVertices, m_kColors.begin() + uiTo);
    std::copy_n(kPieces.coords, iVertices, m_kCoords.begin() + uiTo);
    Enter(kState, kPieces.placeable, kPieces.untinted, kBounds, m_iQuads, kPieces.count);
}

void ScreenQuadBatch::Enter(const ScreenQuadState& kState, bool bPlaceable, bool bUntinted, const UIFloatRect& kBounds,
                            int iStart, int iCount)
{
    if (iCount == 0)
        return;
    // The vertices are already in place; this makes them part of the batch. Entries are linked by
    // index because the vector may move as it grows.
    m_iQuads += iCount;
    const int iEntry = static_cast<int>(m_kEntries.size());
    Entry& kEntry = m_kEntries.emplace_back(Entry{iStart, iCount, -1, {}, false});
    // A set that may be drawn from the atlas joins a run drawing from either.
    ScreenQuadState kPlaced = kState;
    const ScreenQuadAtlas::Placement* pkPlacement = bPlaceable ? AtlasPlacement(kState) : nullptr;
    if (pkPlacement)
        kPlaced.texture = m_kAtlas.GetTexture();
    // Without a placement kPlaced equals kState, and both comparisons inside ask the same thing.
    const int iRun = JoinableRun(kState, kPlaced, kBounds, iCount);
    // The run decides where the set is drawn from: a new run takes the atlas, but joining one that
    // draws the texture itself leaves the coordinates as they are.
    const bool bAtlased = pkPlacement && (iRun < 0 || m_kRuns[static_cast<size_t>(iRun)].state == kPlaced);
    if (bAtlased) {
        kEntry.placement = *pkPlacement;
        kEntry.atlased = true;
    }
    if (iRun < 0) {
        // A new run takes its set whole, so a single set must not exceed MAX_QUADS.
        m_kRuns.push_back(Run{bAtlased ? kPlaced : kState, kBounds, iEntry, iEntry, iCount, bUntinted});
        return;
    }
    Run& kRun = m_kRuns[static_cast<size_t>(iRun)];
    // One tinted set makes the whole run tinted, as its quads share one property set.
    kRun.untinted = kRun.untinted && bUntinted;
    m_kEntries[static_cast<size_t>(kRun.last)].next = iEntry;
    kRun.last = iEntry;
    kRun.quads += iCount;
    // Later sets are tested against these bounds, so they have to cover everything the run draws.
    GrowToInclude(kRun.bounds, kBounds);
}

const ScreenQuadAtlas::Placement* ScreenQuadBatch::AtlasPlacement(const ScreenQuadState& kState)
{
    // The atlas holds no smaller levels.
    if (!m_bAtlasing || !kState.texture ||
        (kState.filter != NiTextureSlot::FILTER_NEAREST && kState.filter != NiTextureSlot::FILTER_BILERP))
        return nullptr;
    return m_kAtlas.Find(kState.texture);
}

int ScreenQuadBatch::JoinableRun(const ScreenQuadState& kState, const ScreenQuadState& kPlaced,
                                 const UIFloatRect& kBounds, int iQuads) const
{
    const int iLast = static_cast<int>(m_kRuns.size()) - 1;
    // Searches from the newest run back. With runs A then B, another A set clear of B joins the
    // first run and is drawn before B; if it touches B it starts a third run. A matching run that
    // is full is treated like any other: passed only if not overlapped.
    for (int r = iLast; r >= 0 && r > iLast - kRunsLookedBack; --r) {
        const Run& kRun = m_kRuns[static_cast<size_t>(r)];
        if ((kRun.state == kState || kRun.state == kPlaced) && kRun.quads + iQuads <= ScreenQuad::MAX_QUADS)
            return r;
        // The set may not pass a run it overlaps: their pixels would blend
        // in the other order.
        if (!m_bReordering || Touch(kRun.bounds, kBounds))
            return -1;
    }
    return -1;
}

void ScreenQuadBatch::Flush(NiRenderer& kRenderer)
{
    // Runs are drawn in the order they were started, which JoinableRun relies on.
    for (const Run& kRun : m_kRuns) {
        DrawBuffer& kBuffer = TakeBuffer(kRun.quads);
        if (Fill(kBuffer, kRun)) {
            NiGeometryData* pkData = kBuffer.geometry->GetModelData();
            // Flags already set are kept, since an earlier change may not have been taken yet.
            pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | ScreenQuad::CHANGED_POSITIONS |
                                                        ScreenQuad::CHANGED_COLORS | ScreenQuad::CHANGED_TEXTURES));
        }
        ScreenQuadState kDrawn = kRun.state;
        // Known only now, once every set of the run has joined.
        kDrawn.untinted = kRun.untinted;
        NiPropertySet* pkProperties = PropertiesOf(kDrawn);
        kBuffer.geometry->PushPropertyState(pkProperties);
        kRenderer.SetCurrentPropertyState(pkProperties);
        kRenderer.SetCurrentEffectState(nullptr);
        kRenderer.DrawTriShape(kBuffer.geometry);
        ++m_uiDraws;
        m_uiUntintedDraws += kRun.untinted ? 1 : 0;
    }
    m_kRuns.clear();
    m_kEntries.clear();
    m_iQuads = 0;
}

void ScreenQuadBatch::BeginFrame()
{
    ++m_uiFrame;
    m_kAtlas.BeginFrame();
    // Reset here and not in Flush, so that several flushes in one frame never share a buffer.
    m_auiBuffersUsed.fill(0);
    for (size_t i = 0; i < m_kStates.size();) {
        if (m_uiFrame - m_kStates[i].lastFrame <= kStateKeptFrames) {
            ++i;
            continue;
        }
        // The last state fills the gap and i stays put, so the moved one is examined next. A state
        // last drawn in frame 100 survives through frame 700.
        m_kStates[i] = std::move(m_kStates.back());
        m_kStates.pop_back();
    }
    // Removal shifts the indices; PropertiesOf checks both range and state before using this one.
    m_uiLastState = 0;
}

ScreenQuadBatch::DrawBuffer& ScreenQuadBatch::TakeBuffer(int iQuads)
{
    // Picks the first class that holds the run: 40 quads pass over 16 and 32 and take 64, if there
    // are that many classes. The reference returned holds only until this class gains another
    // buffer.
    size_t uiClass = 0;
    while (uiClass + 1 < kSizeClasses && (kSmallestBuffer << uiClass) < iQuads)
        ++uiClass;
    std::vector<DrawBuffer>& kBuffers = m_akBuffers[uiClass];
    const size_t uiIndex = m_auiBuffersUsed[uiClass]++;
    if (uiIndex == kBuffers.size())
        kBuffers.push_back(MakeBuffer(std::min(kSmallestBuffer << uiClass, ScreenQuad::MAX_QUADS)));
    return kBuffers[uiIndex];
}

ScreenQuadBatch::DrawBuffer ScreenQuadBatch::MakeBuffer(int iCapacity)
{
    const int iVertices = 4 * iCapacity;
    DrawBuffer kBuffer;
    kBuffer.positions = new NiVec3[iVertices];
    kBuffer.colors = new NiRGBA[iVertices];
    kBuffer.coords = new NiPoint2[iVertices];
    // Fill compares with these arrays before it first writes them, so they need defined contents.
    std::fill_n(kBuffer.positions, iVertices, NiVec3(0.0f, 0.0f, 0.0f));
    std::fill_n(kBuffer.colors, iVertices, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    std::fill_n(kBuffer.coords, iVertices, NiPoint2{});
    kBuffer.geometry = MakeQuadShape(iCapacity, kBuffer.positions, kBuffer.colors, kBuffer.coords);
    return kBuffer;
}

bool ScreenQuadBatch::Fill(DrawBuffer& kBuffer, const Run& kRun) const
{
    bool bChanged = false;
    int iQuad = 0;
    for (int e = kRun.first; e >= 0; e = m_kEntries[static_cast<size_t>(e)].next) {
        const Entry& kEntry = m_kEntries[static_cast<size_t>(e)];
        const auto uiTo = static_cast<size_t>(4 * iQuad);
        const auto uiFrom = static_cast<size_t>(4 * kEntry.start);
        const auto uiVertices = static_cast<size_t>(4 * kEntry.count);
        // The |= matters: unlike ||, it runs every copy even after a change has been found.
        bChanged |= CopyChanged(kBuffer.positions + uiTo, m_kPositions.data() + uiFrom, uiVertices);
        bChanged |= CopyChanged(kBuffer.colors + uiTo, m_kColors.data() + uiFrom, uiVertices);
        bChanged |= kEntry.atlased ? CopyPlacedChanged(kBuffer.coords + uiTo, m_kCoords.data() + uiFrom, uiVertices,
                                                       kEntry.placement)
                                   : CopyChanged(kBuffer.coords + uiTo, m_kCoords.data() + uiFrom, uiVertices);
        iQuad += kEntry.count;
    }
    // Only the run's quads are drawn, and sent when their count changes.
    NiGeometryData* pkData = kBuffer.geometry->GetModelData();
    if (pkData->GetActiveVertexCount() != 4 * iQuad) {
        // Three quads give 12 vertices and 6 triangles. Quads left beyond them from a longer run
        // stay in the arrays undrawn.
        pkData->SetActiveVertexCount(static_cast<uint16_t>(4 * iQuad));
        static_cast<NiTriBasedGeomData*>(pkData)->SetActiveTriangleCount(static_cast<uint16_t>(2 * iQuad));
        bChanged = true;
    }
    return bChanged;
}

NiPropertySet* ScreenQuadBatch::PropertiesOf(const ScreenQuadState& kState)
{
    // Successive runs often share a state, so the last one found is tried before the linear
    // search.
    if (m_uiLastState >= m_kStates.size() || !(m_kStates[m_uiLastState].state == kState)) {
        auto it = std::find_if(m_kStates.begin(), m_kStates.end(),
                               [&](const CachedState& kCached) { return kCached.state == kState; });
        if (it == m_kStates.end()) {
            m_kStates.push_back(CachedState{kState, MakeScreenQuadPropertySet(kState), m_uiFrame});
            it = m_kStates.end() - 1;
        }
        m_uiLastState = static_cast<size_t>(it - m_kStates.begin());
    }
    CachedState& kCached = m_kStates[m_uiLastState];
    // Marks the state as used this frame, which keeps BeginFrame from dropping it.
    kCached.lastFrame = m_uiFrame;
    return kCached.properties;
}
