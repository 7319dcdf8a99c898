#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/screen_quad_cover.h"
#include "ui/framework/draw/screen_quad_state.h"

// Leaves out of a set of screen quads what large opaque quads drawn after
// them hide, so that fewer pixels are drawn only to be overwritten: a quad
// they hide wholly is left out, and an upright quad they hide in part is cut
// into the pieces that still show. Only cuts that keep every pixel are made:
// on whole pixels, of a quad of one colour whose texture coordinates run
// along its edges and sample the same texels once cut, or whose texels are
// all alike. Otherwise the quad is drawn whole.
class ScreenQuadTrim {
public:
    // The most pieces a quad is cut into.
    static constexpr int kMaxPieces = 16;

    // The texels of the texture a set is drawn with: its width and height
    // and whether it is sampled nearest.
    struct Texels {
        uint32_t across = 0;
        uint32_t down = 0;
        bool nearest = false;

        static Texels Of(const ScreenQuadState& kState);
        bool operator==(const Texels&) const = default;
    };
    // An occluder that shares area with the set, drawn after the set's quads
    // below the number before: all of them when it belongs to a later set.
    struct Near {
        UIFloatRect rect;
        int before = INT_MAX;

        bool operator==(const Near&) const = default;
    };

    // The occluders (the frame's large opaque quads in draw order) that
    // share area with the set at iPlace within kBounds, drawn over kTexels.
    void BeginSet(std::span<const ScreenQuadCover::Opaque> kOccluders, int iPlace, const UIFloatRect& kBounds,
                  const Texels& kTexels);
    bool HasOccluders() const { return !m_kNear.empty(); }
    // The occluders of the set begun: with the set's quads and texels, they
    // decide the pieces.
    std::span<const Near> GetNear() const { return m_kNear; }
    const Texels& GetTexels() const { return m_kTexels; }
    // Cuts quad iQuad of the set, of extent kExtent on the screen, into the
    // pieces that the occluders drawn after it leave showing. The quad's
    // vertices come first in the arrays, which have room for kMaxPieces
    // quads; the pieces are written over it and after it. The count of
    // pieces: none when the quad is hidden, one when it is drawn whole or
    // cut to one piece. bUniform: every texel the quad can read is alike, so
    // that its pieces sample the same colour wherever a cut falls.
    int Trim(int iQuad, const UIFloatRect& kExtent, NiVec3* pkPositions, NiRGBA* pkColors, NiPoint2* pkCoords,
             bool bUniform);
    // Whether the quad, its vertices as Trim takes them, samples the same
    // colours with its coordinates scaled by a power of two and moved by
    // whole texels, as where its texture lies in a larger one, though the
    // rasteriser then rounds them otherwise: sampled nearest, upright on
    // whole pixels, its coordinates along its edges and, across and down,
    // each pixel sampling well inside a texel, or one fixed coordinate on a
    // texel's edge, or the texels it reaches alike that way (bAlikeAcross,
    // bAlikeDown). Its pieces do too.
    static bool SamplesSteadily(const NiVec3* pkPositions, const NiPoint2* pkCoords, const Texels& kTexels,
                                bool bAlikeAcross, bool bAlikeDown);

private:
    // Where a piece may be split: at its left and right edges, at its top
    // and bottom ones, and whether only on whole pixels.
    struct Splits {
        bool across = true;
        bool down = true;
        bool wholePixels = false;
    };

    // Appends what is left of kPiece outside kCut: at most four rectangles,
    // the bands above and below it and the two beside them between. Where
    // kSplits does not allow the splits that takes, the piece stays whole.
    static void SubtractPiece(const UIFloatRect& kPiece, const UIFloatRect& kCut, const Splits& kSplits,
                              std::vector<UIFloatRect>& kOut);
    // Whether the occluder is drawn after quad iQuad of the set.
    static bool After(const Near& kOccluder, int iQuad) { return iQuad < kOccluder.before; }
    // Takes from m_kPieces, pieces of quad iQuad of extent kExtent, what the
    // occluders drawn after it hide, splitting pieces only where kSplits
    // allows.
    void Subtract(int iQuad, const UIFloatRect& kExtent, const Splits& kSplits);

    std::vector<Near> m_kNear;
    std::vector<UIFloatRect> m_kPieces;
    std::vector<UIFloatRect> m_kNextPieces;
    Texels m_kTexels;
};
