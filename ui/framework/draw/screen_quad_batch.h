#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/screen_quad_atlas.h"
#include "ui/framework/draw/screen_quad_state.h"

class NiPropertySet;
class NiRenderer;
class NiTriShape;
class ScreenQuadTrim;

// Quads of a set handed to the batch: count quads from the set's quad
// number first, four vertices each, with their extents on the screen as the
// measuring pass found them and, when it did, which quads read texels all
// alike and which read the same texels however slightly their coordinates
// move.
struct ScreenQuadSpan {
    const NiVec3* positions = nullptr;
    const NiRGBA* colors = nullptr;
    const NiPoint2* coords = nullptr;
    const UIFloatRect* extents = nullptr;
    const uint8_t* uniform = nullptr;
    const uint8_t* steady = nullptr;
    int first = 0;
    int count = 0;
};

// Quads as the batch took them, cut already: count quads of four vertices,
// whether they may be drawn from the atlas and whether they may be drawn
// untinted.
struct ScreenQuadPieces {
    const NiVec3* positions = nullptr;
    const NiRGBA* colors = nullptr;
    const NiPoint2* coords = nullptr;
    int count = 0;
    bool placeable = false;
    bool untinted = false;
};

// Gathers the sets of screen quads of a frame and draws those of one state
// together: each texture or blend change costs the renderer far more than
// the quads. A set over a small texture, sampled without mipmaps within its
// edges, is drawn from the atlas, where it may join sets over other such
// textures. A set handed in is copied at once, so the set may change or go
// before the flush. Consecutive sets of one state share a draw; a set also
// joins an earlier run of its state when it overlaps none of the runs after
// that one, so the pixels stay those of drawing every set in its order. A
// run of untinted sets draws its texture as it is. A flush draws the runs in
// order; whatever is drawn without the batch must come after one.
class ScreenQuadBatch {
public:
    ScreenQuadBatch();
    ~ScreenQuadBatch();
    ScreenQuadBatch(const ScreenQuadBatch&) = delete;
    ScreenQuadBatch& operator=(const ScreenQuadBatch&) = delete;

    // Takes the quads of a set drawn in kState whose quads of some area lie
    // within kBounds, as the measuring pass found them, cut by kTrim, begun
    // for the set, to what opaque quads drawn later leave showing. Quads of
    // no area draw nothing and are left out. Gives what it took, which
    // stays until the batch next takes quads or flushes.
    ScreenQuadPieces Add(const ScreenQuadState& kState, const UIFloatRect& kBounds, const ScreenQuadSpan& kQuads,
                         ScreenQuadTrim& kTrim);
    // Takes pieces as an earlier Add gave them, for a set and occluders that
    // are still the same: kState and kBounds are those of that Add.
    void AddPieces(const ScreenQuadState& kState, const UIFloatRect& kBounds, const ScreenQuadPieces& kPieces);
    // Draws what the batch holds on the renderer and empties it.
    void Flush(NiRenderer& kRenderer);
    // A new frame: the draw buffers are taken from the first again, in the
    // order the last frame took them, so that a run like the last frame's
    // finds its quads in place.
    void BeginFrame();

    // Whether a set may join a run of its state before the last run.
    void SetReordering(bool bReordering) { m_bReordering = bReordering; }
    // Whether sets may be drawn from the atlas.
    void SetAtlasing(bool bAtlasing) { m_bAtlasing = bAtlasing; }
    // The draws the flushes made so far, and of them those drawing their
    // texture as it is.
    uint32_t GetDrawCount() const { return m_uiDraws; }
    uint32_t GetUntintedDrawCount() const { return m_uiUntintedDraws; }

private:
    struct Entry {
        int start = 0;
        int count = 0;
        int next = -1;
        // Where the set's texture lies in the atlas, when drawn from it.
        ScreenQuadAtlas::Placement placement;
        bool atlased = false;
    };
    struct Run {
        ScreenQuadState state;
        UIFloatRect bounds;
        int first = -1;
        int last = -1;
        int quads = 0;
        // Every set of the run is untinted. Sets join runs whatever their
        // tint: a tinted set only makes the run modulate.
        bool untinted = false;
    };
    // One buffer of quads the renderer draws: a triangle shape whose arrays
    // a flush fills.
    struct DrawBuffer {
        ObjectRef<NiTriShape> geometry;
        NiVec3* positions = nullptr;
        NiRGBA* colors = nullptr;
        NiPoint2* coords = nullptr;
    };
    struct CachedState {
        ScreenQuadState state;
        ObjectRef<NiPropertySet> properties;
        uint32_t lastFrame = 0;
    };
    // Buffers of 16 << k quads, the last capped to what 16-bit indices reach.
    static constexpr int kSizeClasses = 11;

    // The quads from iStart, iCount of them, taken last, join a run.
    // bPlaceable: each quad reads texels all alike or reads the same ones
    // however slightly its coordinates move, within the texture's edges, so
    // that it may be drawn from the atlas. bUntinted: their vertices are all
    // opaque white and each quad reads the same texels however slightly its
    // coordinates move, so that the renderer, which may round coordinates
    // differently when it draws a texture as it is, gives the same pixels.
    void Enter(const ScreenQuadState& kState, bool bPlaceable, bool bUntinted, const UIFloatRect& kBounds,
               int iStart, int iCount);
    // Where the texture of a set of kState lies in the atlas when it is
    // drawn from it; null otherwise.
    const ScreenQuadAtlas::Placement* AtlasPlacement(const ScreenQuadState& kState);
    // The run a set of kState, or drawn from the atlas in kPlaced, joins;
    // -1 for a new one.
    int JoinableRun(const ScreenQuadState& kState, const ScreenQuadState& kPlaced, const UIFloatRect& kBounds,
                    int iQuads) const;
    void Reserve(int iQuads);
    DrawBuffer& TakeBuffer(int iQuads);
    static DrawBuffer MakeBuffer(int iCapacity);
    // Fills the buffer with the run's quads; false when it held them already.
    bool Fill(DrawBuffer& kBuffer, const Run& kRun) const;
    NiPropertySet* PropertiesOf(const ScreenQuadState& kState);

    std::vector<NiVec3> m_kPositions;
    std::vector<NiRGBA> m_kColors;
    std::vector<NiPoint2> m_kCoords;
    int m_iQuads = 0;
    std::vector<Entry> m_kEntries;
    std::vector<Run> m_kRuns;
    std::array<std::vector<DrawBuffer>, kSizeClasses> m_akBuffers;
    std::array<size_t, kSizeClasses> m_auiBuffersUsed{};
    std::vector<CachedState> m_kStates;
    ScreenQuadAtlas m_kAtlas;
    size_t m_uiLastState = 0;
    uint32_t m_uiFrame = 0;
    uint32_t m_uiDraws = 0;
    uint32_t m_uiUntintedDraws = 0;
    bool m_bReordering = true;
    bool m_bAtlasing = true;
};
