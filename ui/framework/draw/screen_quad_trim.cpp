#include "ui/framework/draw/screen_quad_trim.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture/ni_texture.h"

namespace {

// How far from a texel's edge every pixel of a cut quad must sample under
// nearest filtering, in texels, so that the rounding of the coordinates a
// cut brings cannot move a sample into the next texel.
constexpr double kTexelMargin = 1.0 / 256.0;

// Whether the rectangles share some area.
bool Overlap(const UIFloatRect& kA, const UIFloatRect& kB)
{
    return kA.left < kB.right && kB.left < kA.right && kA.top < kB.bottom && kB.top < kA.bottom;
}

bool Contains(const UIFloatRect& kOuter, const UIFloatRect& kInner)
{
    return kOuter.left <= kInner.left && kOuter.right >= kInner.right && kOuter.top <= kInner.top &&
           kOuter.bottom >= kInner.bottom;
}

bool Whole(float f) { return std::floor(f) == f; }

// One axis of a quad: its edges on the screen, the texture coordinates
// there and the texels across the texture that way.
struct Axis {
    float from = 0.0f;
    float to = 0.0f;
    float coordFrom = 0.0f;
    float coordTo = 0.0f;
    uint32_t texels = 0;

    // Whether the quad may be cut across this axis keeping its pixels: the
    // coordinate does not change along it, or, sampled nearest, each pixel
    // samples well inside a texel.
    bool Cuttable(bool bNearest) const
    {
        if (coordFrom == coordTo)
            return true;
        return bNearest && InsideTexels();
    }
    // Whether each pixel along the axis (its centre half a pixel past the
    // edge) samples well inside a texel.
    bool InsideTexels() const
    {
        if (texels == 0)
            return false;
        const double dStart = static_cast<double>(coordFrom) * texels;
        const double dStep = Step();
        const int iPixels = static_cast<int>(to - from);
        for (int i = 0; i < iPixels; ++i) {
            const double dTexel = dStart + (i + 0.5) * dStep;
            if (std::abs(dTexel - std::round(dTexel)) < kTexelMargin)
                return false;
        }
        return true;
    }
    // Whether each pixel along the axis samples the same texel once the
    // coordinates are scaled by a power of two and moved by whole texels:
    // each samples well inside a texel, or all sample one coordinate on a
    // texel's edge, which such a move keeps exact.
    bool SteadyWhenPlaced() const
    {
        if (coordFrom == coordTo && texels != 0) {
            const double dTexel = static_cast<double>(coordFrom) * texels;
            if (std::floor(dTexel) == dTexel)
                return true;
        }
        return InsideTexels();
    }
    // The coordinate at fAt on the screen, between the edges.
    float CoordAt(float fAt) const
    {
        if (fAt == to)
            return coordTo;
        if (fAt == from || coordFrom == coordTo)
            return coordFrom;
        const double dTexel = static_cast<double>(coordFrom) * texels + (static_cast<double>(fAt) - from) * Step();
        return static_cast<float>(dTexel / texels);
    }
    // Texels a pixel.
    double Step() const
    {
        return (static_cast<double>(coordTo) - coordFrom) * texels / (static_cast<double>(to) - from);
    }
};

// Whether the quad (vertices left-bottom, right-bottom, right-top, left-top)
// is upright on whole pixels with its texture coordinates running along its
// edges.
bool UprightOnWholePixels(const NiVec3* pkV, const NiPoint2* pkT)
{
    const bool bUpright = pkV[0].x == pkV[3].x && pkV[1].x == pkV[2].x && pkV[0].y == pkV[1].y &&
                          pkV[2].y == pkV[3].y && pkV[0].x < pkV[1].x && pkV[3].y < pkV[0].y;
    const bool bWholePixels = Whole(pkV[0].x) && Whole(pkV[1].x) && Whole(pkV[0].y) && Whole(pkV[3].y);
    const bool bAlongEdges = pkT[0].u == pkT[3].u && pkT[1].u == pkT[2].u && pkT[0].v == pkT[1].v &&
                             pkT[2].v == pkT[3].v;
    return bUpright && bWholePixels && bAlongEdges;
}

// Whether the quad may be cut at all: upright on whole pixels, of one
// colour.
bool Cuttable(const NiVec3* pkV, const NiRGBA* pkC, const NiPoint2* pkT)
{
    const bool bOneColour = pkC[0] == pkC[1] && pkC[0] == pkC[2] && pkC[0] == pkC[3];
    return bOneColour && UprightOnWholePixels(pkV, pkT);
}

Axis AcrossOf(const NiVec3* pkV, const NiPoint2* pkT, uint32_t uiTexels)
{
    return Axis{pkV[0].x, pkV[1].x, pkT[0].u, pkT[1].u, uiTexels};
}

Axis DownOf(const NiVec3* pkV, const NiPoint2* pkT, uint32_t uiTexels)
{
    return Axis{pkV[3].y, pkV[0].y, pkT[3].v, pkT[0].v, uiTexels};
}

}  // namespace

bool ScreenQuadTrim::SamplesSteadily(const NiVec3* pkPositions, const NiPoint2* pkCoords, const Texels& kTexels,
                                     bool bAlikeAcross, bool bAlikeDown)
{
    return kTexels.nearest && UprightOnWholePixels(pkPositions, pkCoords) &&
           (bAlikeAcross || AcrossOf(pkPositions, pkCoords, kTexels.across).SteadyWhenPlaced()) &&
           (bAlikeDown || DownOf(pkPositions, pkCoords, kTexels.down).SteadyWhenPlaced());
}

ScreenQuadTrim::Texels ScreenQuadTrim::Texels::Of(const ScreenQuadState& kState)
{
    if (!kState.texture)
        return Texels{};
    return Texels{kState.texture->GetWidth(), kState.texture->GetHeight(), kState.filter == 0};
}

void ScreenQuadTrim::BeginSet(std::span<const ScreenQuadCover::Opaque> kOccluders, int iPlace,
                              const UIFloatRect& kBounds, const Texels& kTexels)
{
    m_kNear.clear();
    m_kTexels = kTexels;
    auto it = std::lower_bound(kOccluders.begin(), kOccluders.end(), iPlace,
                               [](const ScreenQuadCover::Opaque& kOpaque, int i) { return kOpaque.place < i; });
    for (; it != kOccluders.end(); ++it)
        if (Overlap(it->rect, kBounds))
            m_kNear.push_back(Near{it->rect, it->place > iPlace ? INT_MAX : it->quad});
}

void ScreenQuadTrim::SubtractPiece(const UIFloatRect& kPiece, const UIFloatRect& kCut, const Splits& kSplits,
                                   std::vector<UIFloatRect>& kOut)
{
    if (!Overlap(kPiece, kCut)) {
        kOut.push_back(kPiece);
        return;
    }
    if (Contains(kCut, kPiece))
        return;
    const bool bAbove = kPiece.top < kCut.top;
    const bool bBelow = kCut.bottom < kPiece.bottom;
    const bool bLeft = kPiece.left < kCut.left;
    const bool bRight = kCut.right < kPiece.right;
    const bool bDown = kSplits.down && (!kSplits.wholePixels || ((!bAbove || Whole(kCut.top)) &&
                                                                  (!bBelow || Whole(kCut.bottom))));
    const bool bAcross = kSplits.across && (!kSplits.wholePixels || ((!bLeft || Whole(kCut.left)) &&
                                                                      (!bRight || Whole(kCut.right))));
    if (((bAbove || bBelow) && !bDown) || ((bLeft || bRight) && !bAcross)) {
        kOut.push_back(kPiece);
        return;
    }
    const float fTop = std::max(kPiece.top, kCut.top);
    const float fBottom = std::min(kPiece.bottom, kCut.bottom);
    if (bAbove)
        kOut.push_back({kPiece.top, kPiece.left, kCut.top, kPiece.right});
    if (bBelow)
        kOut.push_back({kCut.bottom, kPiece.left, kPiece.bottom, kPiece.right});
    if (bLeft)
        kOut.push_back({fTop, kPiece.left, fBottom, kCut.left});
    if (bRight)
        kOut.push_back({fTop, kCut.right, fBottom, kPiece.right});
}

void ScreenQuadTrim::Subtract(int iQuad, const UIFloatRect& kExtent, const Splits& kSplits)
{
    for (const Near& kOccluder : m_kNear) {
        if (!After(kOccluder, iQuad) || !Overlap(kOccluder.rect, kExtent))
            continue;
        m_kNextPieces.clear();
        for (const UIFloatRect& kPiece : m_kPieces)
            SubtractPiece(kPiece, kOccluder.rect, kSplits, m_kNextPieces);
        // Past the most pieces the occluder is passed over: what the others
        // hide is still left out.
        if (m_kNextPieces.size() > static_cast<size_t>(kMaxPieces))
            continue;
        m_kPieces.swap(m_kNextPieces);
        if (m_kPieces.empty())
            return;
    }
}

int ScreenQuadTrim::Trim(int iQuad, const UIFloatRect& kExtent, NiVec3* pkPositions, NiRGBA* pkColors,
                         NiPoint2* pkCoords, bool bUniform)
{
    const bool bOverlapped = std::any_of(m_kNear.begin(), m_kNear.end(), [&](const Near& kOccluder) {
        return After(kOccluder, iQuad) && Overlap(kOccluder.rect, kExtent);
    });
    if (!bOverlapped)
        return 1;
    // First what the occluders hide together, cut anywhere: a quad they
    // hide wholly is left out whatever its shape.
    m_kPieces.assign(1, kExtent);
    Subtract(iQuad, kExtent, Splits{});
    if (m_kPieces.empty())
        return 0;
    if (m_kPieces.size() == 1 && Contains(m_kPieces[0], kExtent))
        return 1;
    if (!Cuttable(pkPositions, pkColors, pkCoords))
        return 1;
    const Axis kAcross = AcrossOf(pkPositions, pkCoords, m_kTexels.across);
    const Axis kDown = DownOf(pkPositions, pkCoords, m_kTexels.down);
    const bool bAcross = bUniform || kAcross.Cuttable(m_kTexels.nearest);
    const bool bDown = bUniform || kDown.Cuttable(m_kTexels.nearest);
    if (!bAcross && !bDown)
        return 1;
    // Then the pieces the quad can be cut into exactly.
    m_kPieces.assign(1, kExtent);
    Subtract(iQuad, kExtent, Splits{bAcross, bDown, true});
    const NiRGBA kColour = pkColors[0];
    const int iPieces = static_cast<int>(m_kPieces.size());
    for (int k = 0; k < iPieces; ++k) {
        const UIFloatRect& kPiece = m_kPieces[static_cast<size_t>(k)];
        const UIFloatRect kTexture{kDown.CoordAt(kPiece.top), kAcross.CoordAt(kPiece.left),
                                   kDown.CoordAt(kPiece.bottom), kAcross.CoordAt(kPiece.right)};
        WriteUprightQuad(pkPositions + 4 * k, pkCoords + 4 * k, pkColors + 4 * k, kPiece, kTexture, kColour);
    }
    return iPieces;
}
