#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_quad_state.h"

class NiAlphaProperty;
class NiTexture;
class NiTriShape;
class ScreenQuadBatch;
class ScreenQuadCover;
struct ScreenQuadSpan;
class TextureSurvey;
class TrimmedQuads;
class UIOverlay;
class UITexture;

// An integer screen rectangle of one quad: top, left, bottom, right.
struct UIScreenRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// A float rectangle (screen pixels or texture coordinates): top, left,
// bottom, right.
struct UIFloatRect {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;

    bool operator==(const UIFloatRect&) const = default;
};

// Grows kBounds to take in kRect as well.
inline void GrowToInclude(UIFloatRect& kBounds, const UIFloatRect& kRect)
{
    kBounds.top = std::min(kBounds.top, kRect.top);
    kBounds.left = std::min(kBounds.left, kRect.left);
    kBounds.bottom = std::max(kBounds.bottom, kRect.bottom);
    kBounds.right = std::max(kBounds.right, kRect.right);
}

// Whether the rectangle covers any area.
inline bool HasArea(const UIFloatRect& kRect) { return kRect.left < kRect.right && kRect.top < kRect.bottom; }

// The extent on the screen of the four vertices of a quad.
inline UIFloatRect QuadExtent(const NiVec3* pkVertices)
{
    UIFloatRect kRect{pkVertices[0].y, pkVertices[0].x, pkVertices[0].y, pkVertices[0].x};
    for (int k = 1; k < 4; ++k)
        GrowToInclude(kRect, UIFloatRect{pkVertices[k].y, pkVertices[k].x, pkVertices[k].y, pkVertices[k].x});
    return kRect;
}

// Writes an upright quad's four vertices (left-bottom, right-bottom,
// right-top, left-top): its screen rectangle, texture rectangle and one
// colour.
inline void WriteUprightQuad(NiVec3* pkV, NiPoint2* pkT, NiRGBA* pkC, const UIFloatRect& kRect,
                             const UIFloatRect& kTexture, const NiRGBA& kColor)
{
    pkV[0] = NiVec3(kRect.left, kRect.bottom, 0.0f);
    pkV[1] = NiVec3(kRect.right, kRect.bottom, 0.0f);
    pkV[2] = NiVec3(kRect.right, kRect.top, 0.0f);
    pkV[3] = NiVec3(kRect.left, kRect.top, 0.0f);
    pkT[0] = NiPoint2{kTexture.left, kTexture.bottom};
    pkT[1] = NiPoint2{kTexture.right, kTexture.bottom};
    pkT[2] = NiPoint2{kTexture.right, kTexture.top};
    pkT[3] = NiPoint2{kTexture.left, kTexture.top};
    pkC[0] = pkC[1] = pkC[2] = pkC[3] = kColor;
}

// Whether the rectangles share a point; touching edges count, so rectangles
// kept apart by it share no pixel.
inline bool Touch(const UIFloatRect& kA, const UIFloatRect& kB)
{
    return kA.left <= kB.right && kB.left <= kA.right && kA.top <= kB.bottom && kB.top <= kA.bottom;
}

// Where one set of screen quads stands in the frame's draw order, as the
// measuring pass found it: the frame it was measured in and its place.
struct ScreenQuadPlace {
    uint32_t frame = 0;
    int index = -1;
};

// A triangle shape of iCapacity quads, two triangles each over the quad's
// four vertices, that takes the arrays of 4 * iCapacity positions, colours
// and texture coordinates. Every quad is active; lowering the data's active
// counts draws only the first quads.
NiTriShape* MakeQuadShape(int iCapacity, NiVec3* pkPositions, NiRGBA* pkColors, NiPoint2* pkCoords);

// A growable set of textured, vertex-coloured quads in screen pixels over one
// texture, drawn as one triangle shape. Quad k has the vertices (left,
// bottom), (right, bottom), (right, top), (left, top).
class ScreenQuad : public NiObject {
public:
    // Change bits of the geometry data that the renderer reads.
    enum : uint16_t { CHANGED_POSITIONS = 1, CHANGED_COLORS = 4, CHANGED_TEXTURES = 8 };
    // The most quads one draw takes: four vertices a quad in 16-bit indices.
    static constexpr int MAX_QUADS = 65535 / 4;

    ScreenQuad(int iCapacity, UITexture* pkTexture);
    ScreenQuad(int iCapacity, NiTexture* pkTexture);
    ~ScreenQuad() override;

    void SetQuadRect(int iIndex, const UIScreenRect& kRect);
    void SetQuadRects(int iStart, const UIFloatRect* pkRects, int iCount);
    void SetQuadTextureRect(int iIndex, const UIFloatRect& kRect);
    void SetQuadTextureRects(int iStart, const UIFloatRect* pkRects, int iCount);
    void AddQuad(const UIScreenRect& kRect, const UIFloatRect& kTexture, const NiRGBA& kColor);
    void AddQuads(const UIFloatRect* pkRects, const UIFloatRect* pkTextures, int iCount);
    // Writes quad iIndex, below the capacity, whole: screen rectangle,
    // texture rectangle and colour. A run of them ends with EndQuadWrites.
    void WriteQuad(int iIndex, const UIFloatRect& kRect, const UIFloatRect& kTexture, const NiRGBA& kColor)
    {
        WriteUprightQuad(m_pkPositions + 4 * iIndex, m_pkTextureCoords + 4 * iIndex, m_pkColors + 4 * iIndex, kRect,
                         kTexture, kColor);
    }
    // The quads from iStart up to iEnd, written through WriteQuad, become
    // the last ones in use.
    void EndQuadWrites(int iStart, int iEnd);
    // Grows the set, keeping its quads, so that it holds at least iQuads
    // (up to the most one draw takes).
    void Hold(int iQuads);
    // Appends the used quads of another set as they stand (positions,
    // colours, texture coordinates) and takes its texture, so that several
    // sets over one texture draw as one. False, appending nothing, when they
    // do not all fit.
    bool AppendQuads(const ScreenQuad& kSource);
    // Every vertex to (0, 0, 0) with texture coordinate (0, 0); colours stay.
    void Clear();
    // Colours of the quads start .. end - 1.
    void SetColorRange(int iEnd, const NiRGBA& kColor, int iStart);
    void SetAlpha(float fAlpha);
    void UpdateBlend(float fAlpha);
    void SetFilter(int iMode);
    void SetTexture(UITexture* pkTexture);
    void SetRotation(float fAngle);
    void SetRotationCenter(int iX, int iY);
    // What the renderer sets for the quads besides their vertices.
    ScreenQuadState State() const;
    // Draws the quads, or hands them to the overlay's batch when it batches
    // them; while the overlay measures, notes their extent and
    // the quads that cover their area opaquely instead.
    void Draw(UIOverlay* pkOverlay);

    void SetForcedBlend(bool bForced) { m_iForcedBlend = bForced ? 1 : 0; }
    int GetCapacity() const { return m_iCapacity; }
    int GetUsedCount() const { return m_iUsed; }
    float GetAlpha() const { return m_fAlpha; }
    NiTriShape* GetGeometry() const { return m_spGeometry; }
    NiAlphaProperty* GetAlphaProperty() const { return m_spAlpha; }
    NiTexture* GetTexture() const { return m_spTexture; }
    const NiVec3* GetPositions() const { return m_pkPositions; }
    const NiRGBA* GetColors() const { return m_pkColors; }
    const NiPoint2* GetTextureCoords() const { return m_pkTextureCoords; }

private:
    void Build(int iCapacity);
    void Reserve(int iCount);
    void Rotate(int iStart, int iCount);
    void MarkChanged(uint16_t usBits);
    // Vertices, colours, texture coordinates, texture or blend changed.
    void Changed() { ++m_uiRevision; }
    // What the measuring pass found about the quads' opacity holds no more.
    void ForgetOpacity();
    // Quads below iEnd may hold vertices other than zero.
    void NoteWritten(int iEnd);
    void SetTextureOnly(NiTexture* pkTexture);
    // The blend factors of another set's alpha property.
    void TakeBlend(const NiAlphaProperty& kBlend);
    // Notes the set in the cover, measuring its quads again only when
    // something the last measure read changed since.
    void Measure(UIOverlay& kOverlay);
    void MeasureQuads(TextureSurvey& kSurvey, bool bSourceWhereOpaque);
    // Notes to the cover what the last measure found: the set's extent and
    // its opaque quads.
    void NoteMeasured(ScreenQuadCover& kCover) const;
    // Whether the blend writes the source where its alpha is one.
    bool SourceWhereOpaque() const;
    // Hands the quads, whose quads of some area lie within kBounds, to the
    // overlay's batch, cut to what opaque quads drawn later leave showing:
    // those the measuring pass found opaque without blending, while nothing
    // changed since that could make one translucent. The pieces are cut
    // again only when the quads or the occluders over them changed.
    void AddToBatch(UIOverlay& kOverlay, const UIFloatRect& kBounds);
    // The extent of the quads of some area from iStart up to iEnd.
    UIFloatRect QuadBounds(int iStart, int iEnd) const;
    // The quads from iStart up to iEnd as the batch takes them.
    ScreenQuadSpan Span(int iStart, int iEnd) const;
    // Whether the written quad iIndex reads the texels within kCoords only:
    // upright, over a texture, its texture coordinates running along its
    // edges.
    bool TexelsAlongEdges(int iIndex, UIFloatRect& kCoords) const;
    // Whether the written quad iIndex is of opaque colours at its vertices.
    bool OpaqueColours(int iIndex) const;

    ObjectRef<NiTriShape> m_spGeometry;
    ObjectRef<NiAlphaProperty> m_spAlpha;
    ScreenQuadPlace m_kPlace;
    // Which written quads the measuring pass found opaque, while still so.
    std::vector<uint8_t> m_kQuadOpaque;
    // Which written quads the measuring pass found to read texels all alike.
    std::vector<uint8_t> m_kQuadUniform;
    // Which written quads the measuring pass found to read the same texels
    // however slightly their coordinates move.
    std::vector<uint8_t> m_kQuadSteady;
    // The written quads' extents on the screen, as measured; they hold
    // while the place does, which any new vertex forgets.
    std::vector<UIFloatRect> m_kQuadExtents;
    bool m_bOpacityMeasured = false;
    // Counts the changes of vertices, colours, texture coordinates, texture
    // or blend, and the measures: what was found or cut at one count holds
    // while it stands.
    uint64_t m_uiRevision = 1;
    // What the last measure found beyond the quads' extents and texels. It
    // holds at its revision, while the blend's kind and what the texture
    // survey tells of the texture are also those it read.
    struct Measured {
        uint64_t revision = 0;
        bool sourceWhereOpaque = false;
        bool hasBounds = false;
        // The extent of the quads of some area.
        UIFloatRect bounds;
        // The revision of the texture's survey that quads were found opaque
        // or alike or not by; zero when no quad read the survey.
        uint64_t surveyRevision = 0;
    };
    Measured m_kMeasured;
    // The pieces the quads were last cut into; made when first batched.
    std::unique_ptr<TrimmedQuads> m_spTrimmed;
    int m_iForcedBlend = 1;
    ObjectRef<NiTexture> m_spTexture;
    float m_fAlpha = 1.0f;
    uint32_t m_uiFilter = 0;
    // The arrays belong to the geometry's data.
    NiRGBA* m_pkColors = nullptr;
    NiVec3* m_pkPositions = nullptr;
    NiPoint2* m_pkTextureCoords = nullptr;
    int m_iCapacity = 0;
    int m_iUsed = 0;
    // Quads whose positions or texture coordinates were written since the
    // last clear.
    int m_iWritten = 0;
    int m_iGrowth = 64;
    float m_fRotation = 0.0f;
    NiVec3 m_kRotationCenter{0.0f, 0.0f, 0.0f};
};
