/*
 * Remembers the pieces cut from a set of screen quads, so that they can go to the batch again
 * without being cut. Begin stores what the pieces depend on and empties the arrays, Keep appends
 * one stretch at a time, and AddTo replays the stretches in that order. Holds compares a source
 * and a trim with what Begin stored.
 */
#include "ui/framework/draw/trimmed_quads.h"

#include <algorithm>

bool TrimmedQuads::Holds(const Source& kSource, const ScreenQuadTrim& kTrim) const
{
    // Without m_bKept an object that Begin never touched could match on its default values.
    return m_bKept && m_kSource == kSource && m_kTexels == kTrim.GetTexels() &&
           std::ranges::equal(m_kNear, kTrim.GetNear());
}

void TrimmedQuads::Begin(const Source& kSource, const ScreenQuadTrim& kTrim)
{
    m_bKept = true;
    m_kSource = kSource;
    m_kTexels = kTrim.GetTexels();
    m_kNear.assign(kTrim.GetNear().begin(), kTrim.GetNear().end());
    m_kStretches.clear();
    m_kPositions.clear();
    m_kColors.clear();
    m_kCoords.clear();
}

void TrimmedQuads::Keep(bool bOpaque, const UIFloatRect& kBounds, const ScreenQuadPieces& kPieces)
{
    m_kStretches.push_back(Stretch{bOpaque, kPieces.placeable, kPieces.untinted, kBounds, kPieces.count});
    // Each piece has four vertices, so 3 pieces append 12 entries to each array.
    const auto uiVertices = static_cast<size_t>(4 * kPieces.count);
    m_kPositions.insert(m_kPositions.end(), kPieces.positions, kPieces.positions + uiVertices);
    m_kColors.insert(m_kColors.end(), kPieces.colors, kPieces.colors + uiVertices);
    m_kCoords.insert(m_kCoords.end(), kPieces.coords, kPieces.coords + uiVertices);
}

void TrimmedQuads::AddTo(ScreenQuadBatch& kBatch, const ScreenQuadState& kBlended,
                         const ScreenQuadState& kUnblended) const
{
    // A stretch stores no offset, so this running sum finds it: after counts 2 and 3 the next
    // starts at vertex 20.
    size_t uiFirst = 0;
    for (const Stretch& kStretch : m_kStretches) {
        kBatch.AddPieces(kStretch.opaque ? kUnblended : kBlended, kStretch.bounds,
                         ScreenQuadPieces{m_kPositions.data() + uiFirst, m_kColors.data() + uiFirst,
                                          m_kCoords.data() + uiFirst, kStretch.count, kStretch.placeable,
                                          kStretch.untinted});
        uiFirst += static_cast<size_t>(4 * kStretch.count);
    }
}
