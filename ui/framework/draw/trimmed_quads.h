#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/screen_quad_batch.h"
#include "ui/framework/draw/screen_quad_state.h"
#include "ui/framework/draw/screen_quad_trim.h"

// What a set of screen quads came to when last handed to the batch: for each
// stretch of its quads drawn in one state, the pieces that the occluders
// over it left showing. The pieces follow from the set's quads as measured,
// its texels and those occluders alone, so a frame in which all of them are
// the same takes the pieces as they stand instead of cutting the quads again.
class TrimmedQuads {
public:
    // What the pieces were cut from: the set at a revision (its quads, and
    // their extents and opacity as measured), in stretches by opacity or
    // whole.
    struct Source {
        uint64_t revision = 0;
        bool byOpacity = false;

        bool operator==(const Source&) const = default;
    };

    // Whether the pieces kept were cut from kSource by the occluders and
    // over the texels that kTrim was begun with.
    bool Holds(const Source& kSource, const ScreenQuadTrim& kTrim) const;
    // Forgets the pieces kept; those cut from kSource by kTrim follow.
    void Begin(const Source& kSource, const ScreenQuadTrim& kTrim);
    // Keeps the pieces of the next stretch, drawn unblended where opaque,
    // as the batch took them within kBounds.
    void Keep(bool bOpaque, const UIFloatRect& kBounds, const ScreenQuadPieces& kPieces);
    // Hands the stretches kept to the batch again, in kBlended or, where
    // opaque, kUnblended.
    void AddTo(ScreenQuadBatch& kBatch, const ScreenQuadState& kBlended, const ScreenQuadState& kUnblended) const;

private:
    struct Stretch {
        bool opaque = false;
        bool placeable = false;
        bool untinted = false;
        UIFloatRect bounds;
        int count = 0;
    };

    bool m_bKept = false;
    Source m_kSource;
    ScreenQuadTrim::Texels m_kTexels;
    std::vector<ScreenQuadTrim::Near> m_kNear;
    std::vector<Stretch> m_kStretches;
    std::vector<NiVec3> m_kPositions;
    std::vector<NiRGBA> m_kColors;
    std::vector<NiPoint2> m_kCoords;
};
