/*
 * Finds layers that need no drawing because opaque quads of later layers cover them completely.
 * Each round runs Reset, then BeginLayer for each layer from the bottom up with NoteUnbounded for
 * the newest one, then Decide once, after which IsHidden answers. Decide gathers bounds and opaque
 * quads from the cover and works from the top layer down. It keeps its layers and opaque quads, so
 * the next round can reuse results for layers that no change touches.
 */
#include "ui/framework/draw/screen_occlusion.h"

#include <algorithm>

#include "ui/framework/draw/screen_quad_cover.h"

namespace {

// Beyond this many uncovered pieces a rectangle is taken as not covered.
constexpr size_t kMaxPieces = 64;

// Appends what is left of piece outside cut, at most four rectangles of
// some area.
void Subtract(const UIFloatRect& piece, const UIFloatRect& cut, std::vector<UIFloatRect>& kOut)
{
    if (!Touch(piece, cut)) {
        kOut.push_back(piece);
        return;
    }
    auto Keep = [&kOut](const UIFloatRect& kRest) {
        if (HasArea(kRest))
            kOut.push_back(kRest);
    };
    // The strips above and below take the piece's full width, those at the sides only the rows
    // shared with the cut, so the results do not overlap. A piece of 10 by 10 cut by rows 2 to 6
    // and columns 3 to 8 leaves areas 20, 40, 12 and 8, which is 100 less the cut's 20.
    if (piece.top < cut.top)
        Keep({piece.top, piece.left, cut.top, piece.right});
    if (cut.bottom < piece.bottom)
        Keep({cut.bottom, piece.left, piece.bottom, piece.right});
    const float fTop = std::max(piece.top, cut.top);
    const float fBottom = std::min(piece.bottom, cut.bottom);
    if (piece.left < cut.left)
        Keep({fTop, piece.left, fBottom, cut.left});
    if (cut.right < piece.right)
        Keep({fTop, cut.right, fBottom, piece.right});
}

}  // namespace

ScreenOcclusion::ScreenOcclusion()
{
    m_kLayers.reserve(256);
    m_kPieces.reserve(kMaxPieces + 4);
    m_kNextPieces.reserve(kMaxPieces + 4);
}

void ScreenOcclusion::Reset()
{
    // The last decision is kept on purpose, as Decide compares the new layers with it.
    m_kLayers.clear();
}

void ScreenOcclusion::BeginLayer() { m_kLayers.push_back(Layer{}); }

void ScreenOcclusion::NoteUnbounded()
{
    // Marks the layer begun last, which then cannot be hidden; its opaque quads still count
    // against the layers below.
    if (!m_kLayers.empty())
        m_kLayers.back().unbounded = true;
}

void ScreenOcclusion::Decide(const ScreenQuadCover& kCover)
{
    // Gather adds to the counts in the layers, so they must be fresh from BeginLayer; a second
    // Decide without Reset would count the quads twice.
    Gather(kCover);
    const std::vector<ScreenQuadCover::Opaque>& kOpaque = kCover.GetOpaque();
    // Layers are matched with the last decision by index, so with a different number of them each
    // one is decided anew.
    const bool bSameLayers = m_kDecidedLayers.size() == m_kLayers.size();
    // Where the opaque quads that count over the layer deciding, those of
    // the layers after it that are not hidden, differ from the decision's.
    UIFloatRect kChanged;
    bool bChanged = false;
    auto NoteChanged = [&](const Layer& kLayer) {
        if (kLayer.opaqueCount == 0)
            return;
        if (bChanged)
            GrowToInclude(kChanged, kLayer.opaqueBounds);
        else
            kChanged = kLayer.opaqueBounds;
        bChanged = true;
    };
    // Top down, because Covered skips hidden layers above and needs their flags settled.
    for (int i = GetLayerCount() - 1; i >= 0; --i) {
        Layer& kLayer = m_kLayers[static_cast<size_t>(i)];
        if (!bSameLayers) {
            kLayer.hidden = !kLayer.unbounded && kLayer.hasBounds && Covered(kLayer.bounds, i, kCover);
            continue;
        }
        const Layer& kDecided = m_kDecidedLayers[static_cast<size_t>(i)];
        // Opaque quads that do not touch the layer do not bear on it.
        if (SameExtentAsDecided(i) && (!bChanged || !kLayer.hasBounds || !Touch(kChanged, kLayer.bounds)))
            kLayer.hidden = kDecided.hidden;
        else
            kLayer.hidden = !kLayer.unbounded && kLayer.hasBounds && Covered(kLayer.bounds, i, kCover);
        // A layer that turned hidden or visible changes what counts above the lower ones, just as
        // moved quads do. Both the old and the new area are noted: a quad that moves from columns
        // 0 to 10 to columns 20 to 30 can uncover the first and cover the second. The joined box
        // also takes in 10 to 20, which costs only extra checks.
        if (kLayer.hidden != kDecided.hidden || !SameOpaqueAsDecided(i, kOpaque)) {
            NoteChanged(kLayer);
            NoteChanged(kDecided);
        }
    }
    m_kDecidedLayers = m_kLayers;
    // The kept layers index into this list through firstOpaque, so both are saved together.
    m_kDecidedOpaque = kOpaque;
}

bool ScreenOcclusion::SameExtentAsDecided(int iLayer) const
{
    const Layer& kNow = m_kLayers[static_cast<size_t>(iLayer)];
    const Layer& kThen = m_kDecidedLayers[static_cast<size_t>(iLayer)];
    return kNow.unbounded == kThen.unbounded && kNow.hasBounds == kThen.hasBounds &&
           (!kNow.hasBounds || kNow.bounds == kThen.bounds);
}

bool ScreenOcclusion::SameOpaqueAsDecided(int iLayer, const std::vector<ScreenQuadCover::Opaque>& kOpaque) const
{
    const Layer& kNow = m_kLayers[static_cast<size_t>(iLayer)];
    const Layer& kThen = m_kDecidedLayers[static_cast<size_t>(iLayer)];
    if (kNow.opaqueCount != kThen.opaqueCount)
        return false;
    // Compares in order, each list from its own start, so quads of earlier layers may come or go
    // without a difference here. The same quads in another order count as changed, which costs
    // only a new check.
    for (int k = 0; k < kNow.opaqueCount; ++k)
        if (!(kOpaque[static_cast<size_t>(kNow.firstOpaque + k)].rect ==
              m_kDecidedOpaque[static_cast<size_t>(kThen.firstOpaque + k)].rect))
            return false;
    return true;
}

void ScreenOcclusion::Gather(const ScreenQuadCover& kCover)
{
    const std::vector<ScreenQuadCover::Place>& kPlaces = kCover.GetPlaces();
    for (const ScreenQuadCover::Place& kPlace : kPlaces) {
        // Places outside the known layers or without bounds add nothing; a layer left without
        // bounds is not hidden.
        if (kPlace.layer < 0 || kPlace.layer >= GetLayerCount() || !kPlace.hasBounds)
            continue;
        Layer& kLayer = m_kLayers[static_cast<size_t>(kPlace.layer)];
        if (!kLayer.hasBounds) {
            kLayer.bounds = kPlace.bounds;
            kLayer.hasBounds = true;
            continue;
        }
        GrowToInclude(kLayer.bounds, kPlace.bounds);
    }
    // Places are measured in layer order, so each layer's opaque quads
    // follow one another.
    const std::vector<ScreenQuadCover::Opaque>& kOpaque = kCover.GetOpaque();
    for (size_t i = 0; i < kOpaque.size(); ++i) {
        const int iLayer = kPlaces[static_cast<size_t>(kOpaque[i].place)].layer;
        if (iLayer < 0 || iLayer >= GetLayerCount())
            continue;
        Layer& kLayer = m_kLayers[static_cast<size_t>(iLayer)];
        // Only the start and the count are stored, so firstOpaque + k is right only while a
        // layer's quads stand together in the list.
        if (kLayer.opaqueCount++ == 0) {
            kLayer.firstOpaque = static_cast<int>(i);
            kLayer.opaqueBounds = kOpaque[i].rect;
            continue;
        }
        GrowToInclude(kLayer.opaqueBounds, kOpaque[i].rect);
    }
}

bool ScreenOcclusion::IsHidden(int iLayer) const
{
    // An unknown layer index reads as visible.
    return iLayer >= 0 && iLayer < GetLayerCount() && m_kLayers[static_cast<size_t>(iLayer)].hidden;
}

// Starts with the whole rectangle as one piece and cuts away each opaque quad above it; the
// rectangle is covered once no piece is left. Several quads can thus cover it together though none
// does alone.
bool ScreenOcclusion::Covered(const UIFloatRect& kRect, int iLayer, const ScreenQuadCover& kCover)
{
    const std::vector<ScreenQuadCover::Opaque>& kOpaque = kCover.GetOpaque();
    m_kPieces.clear();
    m_kPieces.push_back(kRect);
    for (int j = iLayer + 1; j < GetLayerCount(); ++j) {
        const Layer& kAbove = m_kLayers[static_cast<size_t>(j)];
        // A hidden layer's opaque area lies under the others already; the
        // pieces lie within kRect, so what does not touch it cuts nothing.
        if (kAbove.hidden || kAbove.opaqueCount == 0 || !Touch(kAbove.opaqueBounds, kRect))
            continue;
        for (int k = 0; k < kAbove.opaqueCount; ++k) {
            const UIFloatRect& kCut = kOpaque[static_cast<size_t>(kAbove.firstOpaque + k)].rect;
            if (!Touch(kCut, kRect))
                continue;
            m_kNextPieces.clear();
            for (const UIFloatRect& kPiece : m_kPieces)
                Subtract(kPiece, kCut, m_kNextPieces);
            // Swapping keeps the storage of both lists for the next cut.
            m_kPieces.swap(m_kNextPieces);
            if (m_kPieces.empty())
                return true;
            // Giving up here can leave a covered layer drawn, but cannot hide a visible one.
            if (m_kPieces.size() > kMaxPieces)
                return false;
        }
    }
    return false;
}
