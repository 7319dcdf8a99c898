/*
 * Keeps a set of screen quads in vertex arrays that its triangle shape reads directly, and draws
 * them in two passes. The setters write positions, texture coordinates and colours, mark which
 * arrays the renderer must read again, and raise a revision when the content changes. While the
 * overlay measures, drawing only records the set's place, extent and opaque quads in the frame's
 * cover. In the pass after it, the same call skips a covered set, hands the quads to the batch, or
 * draws the shape at once. Findings and cut pieces are reused across frames while the revision
 * they were made at stands.
 */
#include "ui/framework/draw/screen_quad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_texture.h"
#include "game/render/scene_wireframe.h"
#include "ui/framework/draw/screen_occlusion.h"
#include "ui/framework/draw/screen_quad_batch.h"
#include "ui/framework/draw/screen_quad_cover.h"
#include "ui/framework/draw/screen_quad_state.h"
#include "ui/framework/draw/screen_quad_trim.h"
#include "ui/framework/draw/texture_survey.h"
#include "ui/framework/draw/trimmed_quads.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

constexpr NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Quad k uses vertices 4k to 4k + 3, so quad 1 gets the triangles 4, 5, 6 and 4, 6, 7, sharing the
// diagonal 4-6. The capacity must not pass MAX_QUADS: at 16383 quads the highest index is 65531,
// which still fits 16 bits. The vertex arrays must come from new[], as Build makes them, since the
// geometry data takes them over.
NiTriShape* MakeQuadShape(int iCapacity, NiVec3* pkPositions, NiRGBA* pkColors, NiPoint2* pkCoords)
{
    auto* pusTriangles = new uint16_t[6 * iCapacity];
    for (int k = 0; k < iCapacity; ++k) {
        const auto v = static_cast<uint16_t>(4 * k);
        uint16_t* pus = pusTriangles + 6 * k;
        pus[0] = v;
        pus[1] = static_cast<uint16_t>(v + 1);
        pus[2] = static_cast<uint16_t>(v + 2);
        pus[3] = v;
        pus[4] = static_cast<uint16_t>(v + 2);
        pus[5] = static_cast<uint16_t>(v + 3);
    }
    const auto usVertices = static_cast<uint16_t>(4 * iCapacity);
    const auto usTriangles = static_cast<uint16_t>(2 * iCapacity);
    return new NiTriShape(new NiTriShapeDynamicData(usVertices, pkPositions, nullptr, pkColors, pkCoords, 1, 0,
                                                    usTriangles, pusTriangles, usVertices, usTriangles));
}

ScreenQuad::ScreenQuad(int iCapacity, UITexture* pkTexture)
    : ScreenQuad(iCapacity, pkTexture ? pkTexture->GetTexture() : nullptr)
{
}

// The alpha property and the texture must be set before Build, which attaches both to the shape.
// Growth steps are at least 64 quads, so a set made for one quad does not rebuild its shape at
// each added one.
ScreenQuad::ScreenQuad(int iCapacity, NiTexture* pkTexture)
{
    iCapacity = std::clamp(iCapacity, 1, MAX_QUADS);
    m_spAlpha = new NiAlphaProperty;
    m_spAlpha->SetAlphaBlending(true);
    m_spAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    m_spAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    m_spTexture = pkTexture;
    m_iGrowth = std::max(iCapacity, 64);
    Build(iCapacity);
}

// Defined here, where TrimmedQuads is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ScreenQuad::~ScreenQuad() = default;

// Replaces the shape by one of iCapacity quads, keeping the vertices that fit in it. The array
// pointers change, so a pointer from GetPositions, GetColors or GetTextureCoords, or one held in a
// span, does not outlive a call.
void ScreenQuad::Build(int iCapacity)
{
    const int iVertices = 4 * iCapacity;
    auto* pkColors = new NiRGBA[iVertices];
    auto* pkPositions = new NiVec3[iVertices];
    auto* pkTextures = new NiPoint2[iVertices];
    int iCopied = 0;
    // The old arrays go with the old shape, so they are copied before m_spGeometry is assigned
    // below. On the first build there is no shape and nothing to copy.
    if (m_spGeometry) {
        iCopied = std::min<int>(m_iCapacity * 4, iVertices);
        std::copy_n(m_pkPositions, iCopied, pkPositions);
        std::copy_n(m_pkColors, iCopied, pkColors);
        std::copy_n(m_pkTextureCoords, iCopied, pkTextures);
    }
    std::fill(pkColors + iCopied, pkColors + iVertices, kWhite);
    std::fill(pkPositions + iCopied, pkPositions + iVertices, NiVec3(0.0f, 0.0f, 0.0f));
    std::fill(pkTextures + iCopied, pkTextures + iVertices, NiPoint2{});
    m_spGeometry = MakeQuadShape(iCapacity, pkPositions, pkColors, pkTextures);
    m_pkColors = pkColors;
    m_pkPositions = pkPositions;
    m_pkTextureCoords = pkTextures;
    m_iCapacity = iCapacity;

    // The properties hang on the shape, so each new shape needs them again; this is why the
    // texture and the filter are also kept as members.
    AddScreenQuadProperties(*m_spGeometry, m_spTexture, m_uiFilter, m_spAlpha);
}

// Counts iCount more quads as used and grows the arrays when they no longer fit. With capacity and
// growth 64, a use of 65 gives 128 and a use of 128 gives 192, since the loop goes on while the
// two are equal. At MAX_QUADS the used count is cut back, and the setters then ignore the quads
// that found no room.
void ScreenQuad::Reserve(int iCount)
{
    m_iUsed += iCount;
    if (m_iCapacity >= m_iUsed)
        return;
    int iCapacity = m_iCapacity;
    while (iCapacity <= m_iUsed)
        iCapacity += m_iGrowth;
    Build(std::min(iCapacity, MAX_QUADS));
    m_iUsed = std::min(m_iUsed, m_iCapacity);
}

// Unlike Reserve, this leaves the used count alone: it makes room for WriteQuad, which checks no
// bounds itself.
void ScreenQuad::Hold(int iQuads)
{
    if (iQuads > m_iCapacity)
        Build(std::min(iQuads, MAX_QUADS));
}

// Raises the written mark, which bounds what Clear, Draw and the measure go through. Forgetting
// the place as well keeps a draw from relying on an extent or a cover decision made for the old
// vertices.
void ScreenQuad::NoteWritten(int iEnd)
{
    m_iWritten = std::max(m_iWritten, iEnd);
    // What the measuring pass found holds no more.
    m_kPlace = ScreenQuadPlace{};
    ForgetOpacity();
}

// Besides dropping the flag this raises the revision, so the next Measure reads the quads anew and
// the kept pieces are cut again.
void ScreenQuad::ForgetOpacity()
{
    m_bOpacityMeasured = false;
    Changed();
}

void ScreenQuad::MarkChanged(uint16_t usBits)
{
    // The bits are added to those already set, so a colour change does not hide an earlier
    // position change from the renderer.
    NiGeometryData* pkData = m_spGeometry->GetModelData();
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | usBits));
}

// Turns the stored positions in place about the centre, by an angle in radians. With y running
// down the screen a positive angle turns clockwise: about (0, 0), a quarter turn takes (10, 0) to
// (0, 10). The setters call it on the quads they have just written upright.
void ScreenQuad::Rotate(int iStart, int iCount)
{
    if (m_fRotation == 0.0f)
        return;
    NoteWritten(iStart + iCount);
    const float fCos = std::cos(m_fRotation);
    const float fSin = std::sin(m_fRotation);
    const float fCx = m_kRotationCenter.x;
    const float fCy = m_kRotationCenter.y;
    for (int i = 4 * iStart; i < 4 * (iStart + iCount); ++i) {
        NiVec3& kP = m_pkPositions[i];
        const float fDx = kP.x - fCx;
        const float fDy = kP.y - fCy;
        kP.x = fCx + fCos * fDx - fSin * fDy;
        kP.y = fCy + fSin * fDx + fCos * fDy;
    }
}

void ScreenQuad::SetQuadRect(int iIndex, const UIScreenRect& kRect)
{
    if (iIndex < 0 || iIndex >= m_iCapacity)
        return;
    const auto fL = static_cast<float>(kRect.left);
    const auto fR = static_cast<float>(kRect.right);
    const auto fT = static_cast<float>(kRect.top);
    const auto fB = static_cast<float>(kRect.bottom);
    NoteWritten(iIndex + 1);
    NiVec3* pkV = m_pkPositions + 4 * iIndex;
    pkV[0] = NiVec3(fL, fB, 0.0f);
    pkV[1] = NiVec3(fR, fB, 0.0f);
    pkV[2] = NiVec3(fR, fT, 0.0f);
    pkV[3] = NiVec3(fL, fT, 0.0f);
    Rotate(iIndex, 1);
    MarkChanged(CHANGED_POSITIONS);
}

void ScreenQuad::SetQuadRects(int iStart, const UIFloatRect* pkRects, int iCount)
{
    // Quads past the capacity are dropped: at capacity 64, ten rectangles from quad 60 write only
    // four. Indexing pkRects from zero keeps the first ones.
    iCount = std::min(iCount, m_iCapacity - iStart);
    if (iStart < 0 || iCount <= 0)
        return;
    NoteWritten(iStart + iCount);
    for (int i = 0; i < iCount; ++i) {
        const UIFloatRect& kR = pkRects[i];
        NiVec3* pkV = m_pkPositions + 4 * (iStart + i);
        // Only x and y are written; z keeps the zero that Build and Clear put there.
        pkV[0].x = kR.left, pkV[0].y = kR.bottom;
        pkV[1].x = kR.right, pkV[1].y = kR.bottom;
        pkV[2].x = kR.right, pkV[2].y = kR.top;
        pkV[3].x = kR.left, pkV[3].y = kR.top;
    }
    Rotate(iStart, iCount);
    MarkChanged(CHANGED_POSITIONS);
}

void ScreenQuad::SetQuadTextureRect(int iIndex, const UIFloatRect& kRect) { SetQuadTextureRects(iIndex, &kRect, 1); }

// Texture coordinates are not turned by the rotation, but they do decide which texels a quad
// reads, so writing them voids the measure just as new positions do.
void ScreenQuad::SetQuadTextureRects(int iStart, const UIFloatRect* pkRects, int iCount)
{
    iCount = std::min(iCount, m_iCapacity - iStart);
    if (iStart < 0 || iCount <= 0)
        return;
    NoteWritten(iStart + iCount);
    for (int i = 0; i < iCount; ++i) {
        const UIFloatRect& kR = pkRects[i];
        NiPoint2* pkT = m_pkTextureCoords + 4 * (iStart + i);
        pkT[0] = NiPoint2{kR.left, kR.bottom};
        pkT[1] = NiPoint2{kR.right, kR.bottom};
        pkT[2] = NiPoint2{kR.right, kR.top};
        pkT[3] = NiPoint2{kR.left, kR.top};
    }
    MarkChanged(CHANGED_TEXTURES);
}

void ScreenQuad::AddQuad(const UIScreenRect& kRect, const UIFloatRect& kTexture, const NiRGBA& kColor)
{
    // The index is taken before Reserve, which moves m_iUsed past the new quad. In a full set k
    // equals the capacity, and each of the setters below then writes nothing.
    const int k = m_iUsed;
    Reserve(1);
    SetQuadRect(k, kRect);
    SetQuadTextureRect(k, kTexture);
    SetColorRange(k + 1, kColor, k);
}

// Sets no colours: the new quads show those already in the arrays, white after a build or whatever
// was last set there, since Clear keeps colours.
void ScreenQuad::AddQuads(const UIFloatRect* pkRects, const UIFloatRect* pkTextures, int iCount)
{
    if (iCount <= 0)
        return;
    const int k = m_iUsed;
    Reserve(iCount);
    SetQuadRects(k, pkRects, iCount);
    SetQuadTextureRects(k, pkTextures, iCount);
}

// Does for a run of WriteQuad calls the bookkeeping that the setters do for themselves; without it
// the quads would not count as written and the renderer would not be told. The used count becomes
// iEnd even when that is lower than before.
void ScreenQuad::EndQuadWrites(int iStart, int iEnd)
{
    m_iUsed = iEnd;
    // Needed besides the call in Rotate, which returns early when there is no rotation.
    NoteWritten(iEnd);
    Rotate(iStart, iEnd - iStart);
    MarkChanged(CHANGED_POSITIONS | CHANGED_COLORS | CHANGED_TEXTURES);
}

bool ScreenQuad::AppendQuads(const ScreenQuad& kSource)
{
    const int iCount = kSource.m_iUsed;
    if (iCount <= 0)
        return true;
    const int k = m_iUsed;
    // Checked before anything is touched, so a refusal leaves this set as it was: 16000 quads and
    // 400 more pass the limit of 16383.
    if (k + iCount > MAX_QUADS)
        return false;
    if (m_spTexture != kSource.m_spTexture)
        SetTextureOnly(kSource.m_spTexture);
    // Only an empty set takes the blend of its source; sets appended later are drawn with the
    // blend of the first.
    if (k == 0)
        TakeBlend(*kSource.m_spAlpha);
    // May replace the arrays, so the destination pointers are read only after it. The copied quads
    // are not rotated, as their positions stand as the source left them.
    Reserve(iCount);
    std::copy_n(kSource.m_pkPositions, 4 * iCount, m_pkPositions + 4 * k);
    std::copy_n(kSource.m_pkColors, 4 * iCount, m_pkColors + 4 * k);
    std::copy_n(kSource.m_pkTextureCoords, 4 * iCount, m_pkTextureCoords + 4 * k);
    NoteWritten(k + iCount);
    MarkChanged(CHANGED_POSITIONS | CHANGED_COLORS | CHANGED_TEXTURES);
    return true;
}

void ScreenQuad::Clear()
{
    // Quads past those written since the last clear are zero already. A
    // float of all-zero bytes is 0.0f.
    static_assert(std::is_trivially_copyable_v<NiVec3> && std::is_trivially_copyable_v<NiPoint2>);
    // Clearing costs by the quads written, not by the capacity. It also leaves m_iWritten at zero,
    // which makes Draw return at once.
    const auto uiVertices = static_cast<size_t>(4 * m_iWritten);
    std::memset(static_cast<void*>(m_pkPositions), 0, uiVertices * sizeof(NiVec3));
    std::memset(static_cast<void*>(m_pkTextureCoords), 0, uiVertices * sizeof(NiPoint2));
    m_iWritten = 0;
    m_iUsed = 0;
    m_kPlace = ScreenQuadPlace{};
    ForgetOpacity();
    MarkChanged(CHANGED_POSITIONS | CHANGED_TEXTURES);
}

// Fills only when some vertex differs, so recolouring to the same colour leaves the revision, and
// with it the measure and the cut pieces, standing.
void ScreenQuad::SetColorRange(int iEnd, const NiRGBA& kColor, int iStart)
{
    iStart = std::max(iStart, 0);
    iEnd = std::min(iEnd, m_iCapacity);
    // Text is recoloured every frame, mostly to the colour it has.
    if (iStart < iEnd && !std::all_of(m_pkColors + 4 * iStart, m_pkColors + 4 * iEnd,
                                      [&kColor](const NiRGBA& kHad) { return kHad == kColor; })) {
        std::fill(m_pkColors + 4 * iStart, m_pkColors + 4 * iEnd, kColor);
        Changed();
    }
    // A translucent colour may belie quads found opaque, so those findings are set aside until the
    // next measure. An opaque colour needs no such step: it can only make more quads opaque, and
    // drawing those blended gives the same pixels.
    if (kColor.a < 1.0f)
        m_bOpacityMeasured = false;
    UpdateBlend(kColor.a);
    MarkChanged(CHANGED_COLORS);
}

void ScreenQuad::SetAlpha(float fAlpha)
{
    m_fAlpha = fAlpha;
    if (fAlpha < 1.0f)
        m_bOpacityMeasured = false;
    bool bChanged = false;
    // Runs over the whole capacity rather than the used quads, so quads that AddQuads later puts
    // in these slots have this alpha too.
    for (int i = 0; i < 4 * m_iCapacity; ++i) {
        bChanged |= m_pkColors[i].a != fAlpha;
        m_pkColors[i].a = fAlpha;
    }
    if (bChanged)
        Changed();
    UpdateBlend(fAlpha);
    MarkChanged(CHANGED_COLORS);
}

// Picks the factors from the alpha: the colour factors are chosen only for alpha zero with the
// forced blend off, which is not the default. A change of factors voids the opacity found, because
// SourceWhereOpaque depends on them.
void ScreenQuad::UpdateBlend(float fAlpha)
{
    const bool bAlphaBlend = m_iForcedBlend || fAlpha != 0.0f;
    const auto eSource = bAlphaBlend ? NiAlphaProperty::ALPHA_SRCALPHA : NiAlphaProperty::ALPHA_SRCCOLOR;
    const auto eDest = bAlphaBlend ? NiAlphaProperty::ALPHA_INVSRCALPHA : NiAlphaProperty::ALPHA_INVSRCCOLOR;
    // The property state is gathered again only when the factors change, so
    // that recolouring text every frame allocates nothing.
    if (m_spAlpha->GetSrcBlendMode() == eSource && m_spAlpha->GetDestBlendMode() == eDest &&
        m_spAlpha->GetAlphaBlending())
        return;
    m_spAlpha->SetSrcBlendMode(eSource);
    m_spAlpha->SetDestBlendMode(eDest);
    m_spAlpha->SetAlphaBlending(true);
    ForgetOpacity();
    m_spGeometry->RefreshPropertyState();
}

void ScreenQuad::TakeBlend(const NiAlphaProperty& kBlend)
{
    if (m_spAlpha->GetSrcBlendMode() == kBlend.GetSrcBlendMode() &&
        m_spAlpha->GetDestBlendMode() == kBlend.GetDestBlendMode())
        return;
    m_spAlpha->SetSrcBlendMode(kBlend.GetSrcBlendMode());
    m_spAlpha->SetDestBlendMode(kBlend.GetDestBlendMode());
    ForgetOpacity();
    m_spGeometry->RefreshPropertyState();
}

void ScreenQuad::SetFilter(int iMode)
{
    // Any mode other than 1 counts as 0.
    const uint32_t uiFilter = iMode == 1 ? 1 : 0;
    if (uiFilter != m_uiFilter)
        ForgetOpacity();
    m_uiFilter = uiFilter;
    if (auto* pkTexturing = static_cast<NiTexturingProperty*>(m_spGeometry->FindProperty(NiProperty::TEXTURING)))
        pkTexturing->SetBaseFilterMode(m_uiFilter);
    m_spGeometry->RefreshPropertyState();
}

void ScreenQuad::SetTexture(UITexture* pkTexture) { SetTextureOnly(pkTexture ? pkTexture->GetTexture() : nullptr); }

void ScreenQuad::SetTextureOnly(NiTexture* pkTexture)
{
    // Opacity and likeness of texels were read from the old texture, so a new one voids them;
    // setting the same texture again keeps the measure.
    if (pkTexture != m_spTexture)
        ForgetOpacity();
    m_spTexture = pkTexture;
    if (auto* pkTexturing = static_cast<NiTexturingProperty*>(m_spGeometry->FindProperty(NiProperty::TEXTURING)))
        pkTexturing->SetBaseTexture(pkTexture);
}

void ScreenQuad::SetRotation(float fAngle)
{
    m_fRotation = fAngle;
    // Uses the centre as it stands now, so SetRotationCenter has to come first; it moves no vertex
    // by itself.
    Rotate(0, m_iUsed);
    MarkChanged(CHANGED_POSITIONS);
}

void ScreenQuad::SetRotationCenter(int iX, int iY)
{
    m_kRotationCenter = NiVec3(static_cast<float>(iX), static_cast<float>(iY), 0.0f);
}

// Expects the overlay's measuring pass to have called it earlier in the frame, since the cover
// check and the batch both go by the place that pass gave. Without an overlay the shape is drawn
// directly by the global renderer.
void ScreenQuad::Draw(UIOverlay* pkOverlay)
{
    NiRenderer* pkRenderer = pkOverlay ? pkOverlay->GetRenderer() : NiRenderer::GetRenderer();
    // Nothing written since the last clear: every quad is empty.
    if (!pkRenderer || m_iWritten == 0)
        return;
    if (pkOverlay && pkOverlay->IsMeasuring()) {
        Measure(*pkOverlay);
        return;
    }
    // Opaque quads drawn later would overwrite all of it.
    if (pkOverlay && pkOverlay->GetQuadCover().IsCovered(m_kPlace))
        return;
    if (pkOverlay && pkOverlay->BatchesDraw(m_kPlace)) {
        // Measured without a quad of some area, the set draws nothing.
        if (const UIFloatRect* pkBounds = pkOverlay->GetQuadCover().GetBounds(m_kPlace))
            AddToBatch(*pkOverlay, *pkBounds);
        return;
    }
    // Drawn at once, after what the batch holds.
    if (pkOverlay)
        pkOverlay->FlushQuads();
    pkRenderer->SetCurrentPropertyState(m_spGeometry->GetPropertyState());
    pkRenderer->SetCurrentEffectState(nullptr);
    pkRenderer->DrawTriShape(m_spGeometry);
}

ScreenQuadState ScreenQuad::State() const { return ScreenQuadState::Of(m_spTexture, m_uiFilter, *m_spAlpha); }

// Reuses the pieces of the last cut when the set and the occluders over it are unchanged, and
// otherwise cuts anew and keeps the result for the next frame.
void ScreenQuad::AddToBatch(UIOverlay& kOverlay, const UIFloatRect& kBounds)
{
    ScreenQuadBatch& kBatch = kOverlay.GetQuadBatch();
    ScreenQuadTrim& kTrim = kOverlay.GetQuadTrim();
    const ScreenQuadState kBlended = State();
    // Blending an opaque source over the target writes the source: opaque
    // quads give the same pixels unblended, without reading the target.
    ScreenQuadState kUnblended = kBlended;
    kUnblended.blending = false;
    kTrim.BeginSet(kOverlay.GetQuadCover().GetOccluders(), m_kPlace.index, kBounds,
                   ScreenQuadTrim::Texels::Of(kBlended));
    if (!m_spTrimmed)
        m_spTrimmed = std::make_unique<TrimmedQuads>();
    // The flag is part of the key because SetColorRange can clear it without a new revision, when
    // it sets a translucent colour the quads already have. The split into stretches depends on the
    // flag, so pieces cut with it do not serve without it.
    const TrimmedQuads::Source kSource{m_uiRevision, m_bOpacityMeasured};
    if (m_spTrimmed->Holds(kSource, kTrim)) {
        m_spTrimmed->AddTo(kBatch, kBlended, kUnblended);
        return;
    }
    m_spTrimmed->Begin(kSource, kTrim);
    if (!m_bOpacityMeasured) {
        // With opacity unknown, the whole set goes blended as one stretch, which gives the right
        // pixels for opaque quads as well.
        m_spTrimmed->Keep(false, kBounds, kBatch.Add(kBlended, kBounds, Span(0, m_iWritten), kTrim));
        return;
    }
    // The quads go in their order, in stretches of one kind.
    for (int iStart = 0; iStart < m_iWritten;) {
        const bool bOpaque = m_kQuadOpaque[static_cast<size_t>(iStart)] != 0;
        int iEnd = iStart + 1;
        while (iEnd < m_iWritten && (m_kQuadOpaque[static_cast<size_t>(iEnd)] != 0) == bOpaque)
            ++iEnd;
        const UIFloatRect kStretch = iStart == 0 && iEnd == m_iWritten ? kBounds : QuadBounds(iStart, iEnd);
        m_spTrimmed->Keep(bOpaque, kStretch,
                          kBatch.Add(bOpaque ? kUnblended : kBlended, kStretch, Span(iStart, iEnd), kTrim));
        iStart = iEnd;
    }
}

UIFloatRect ScreenQuad::QuadBounds(int iStart, int iEnd) const
{
    UIFloatRect kBounds;
    bool bAny = false;
    for (int i = iStart; i < iEnd; ++i) {
        const UIFloatRect& kRect = m_kQuadExtents[static_cast<size_t>(i)];
        // Cleared quads lie at (0, 0) and would pull the extent to the screen's corner. If no quad
        // has area, the result is the empty rectangle.
        if (!HasArea(kRect))
            continue;
        if (bAny)
            GrowToInclude(kBounds, kRect);
        else
            kBounds = kRect;
        bAny = true;
    }
    return kBounds;
}

// The span points into this set's arrays and copies nothing, so it is good only until a build or a
// measure replaces them. Null texel flags stand for texels not known.
ScreenQuadSpan ScreenQuad::Span(int iStart, int iEnd) const
{
    // What the measure found of the texels holds while nothing since could
    // have changed them.
    const uint8_t* pucUniform = m_bOpacityMeasured ? m_kQuadUniform.data() + iStart : nullptr;
    const uint8_t* pucSteady = m_bOpacityMeasured ? m_kQuadSteady.data() + iStart : nullptr;
    return ScreenQuadSpan{m_pkPositions + 4 * iStart, m_pkColors + 4 * iStart, m_pkTextureCoords + 4 * iStart,
                          m_kQuadExtents.data() + iStart, pucUniform, pucSteady, iStart, iEnd - iStart};
}

// Notes a place every time, since places belong to one frame, but reads the quads again only when
// the last findings no longer hold.
void ScreenQuad::Measure(UIOverlay& kOverlay)
{
    ScreenQuadCover& kCover = kOverlay.GetQuadCover();
    m_kPlace = kCover.NoteDraw(kOverlay.GetOcclusion().GetLayerCount() - 1);
    const bool bSourceWhereOpaque = SourceWhereOpaque();
    TextureSurvey& kSurvey = kOverlay.GetTextureSurvey();
    // The blend's kind is compared apart from the revision because the scene's wireframe switch
    // can change it without touching this set. A survey revision of zero means that no texels were
    // read, so the texture's survey cannot matter.
    const bool bHolds = m_kMeasured.revision == m_uiRevision && m_kMeasured.sourceWhereOpaque == bSourceWhereOpaque &&
                        (m_kMeasured.surveyRevision == 0 ||
                         kSurvey.Revision(m_spTexture) == m_kMeasured.surveyRevision);
    if (!bHolds)
        MeasureQuads(kSurvey, bSourceWhereOpaque);
    NoteMeasured(kCover);
    // Set even when the old findings hold, since SetColorRange may have cleared the flag without
    // changing a colour.
    m_bOpacityMeasured = true;
}

// With these factors a source of alpha one gives source * 1 + target * 0. Alpha testing could drop
// pixels and wireframe fills only edges, so either one rules out that a quad covers its area.
bool ScreenQuad::SourceWhereOpaque() const
{
    const NiWireframeProperty* pkWireframe = SceneWireframeProperty();
    return m_spAlpha->GetAlphaBlending() && !m_spAlpha->GetAlphaTesting() &&
           m_spAlpha->GetSrcBlendMode() == NiAlphaProperty::ALPHA_SRCALPHA &&
           m_spAlpha->GetDestBlendMode() == NiAlphaProperty::ALPHA_INVSRCALPHA &&
           !(pkWireframe && pkWireframe->GetSwitch());
}

// Finds each written quad's extent and whether its texels are uniform, steady or opaque. The flags
// start at zero, so a quad skipped below counts as none of these, the answer that claims least.
void ScreenQuad::MeasureQuads(TextureSurvey& kSurvey, bool bSourceWhereOpaque)
{
    m_kMeasured = Measured{};
    m_kMeasured.sourceWhereOpaque = bSourceWhereOpaque;
    bool bReadTexels = false;
    // Every quad up to the last written one is drawn; those past it are empty.
    m_kQuadOpaque.assign(static_cast<size_t>(m_iWritten), 0);
    m_kQuadUniform.assign(static_cast<size_t>(m_iWritten), 0);
    m_kQuadSteady.assign(static_cast<size_t>(m_iWritten), 0);
    m_kQuadExtents.resize(static_cast<size_t>(m_iWritten));
    const ScreenQuadTrim::Texels kTexels = ScreenQuadTrim::Texels::Of(State());
    for (int i = 0; i < m_iWritten; ++i) {
        const UIFloatRect kRect = QuadExtent(m_pkPositions + 4 * i);
        m_kQuadExtents[static_cast<size_t>(i)] = kRect;
        // A quad of no area (a cleared one) draws nothing.
        if (!HasArea(kRect))
            continue;
        if (m_kMeasured.hasBounds)
            GrowToInclude(m_kMeasured.bounds, kRect);
        else
            m_kMeasured.bounds = kRect;
        m_kMeasured.hasBounds = true;
        UIFloatRect kCoords;
        if (!TexelsAlongEdges(i, kCoords))
            continue;
        bReadTexels = true;
        const float fAcross = kRect.right - kRect.left;
        const float fDown = kRect.bottom - kRect.top;
        if (kSurvey.Uniform(m_spTexture, kCoords, fAcross, fDown))
            m_kQuadUniform[static_cast<size_t>(i)] = 1;
        else if (ScreenQuadTrim::SamplesSteadily(m_pkPositions + 4 * i, m_pkTextureCoords + 4 * i, kTexels,
                                                 kSurvey.Alike(m_spTexture, kCoords, fAcross, fDown, true),
                                                 kSurvey.Alike(m_spTexture, kCoords, fAcross, fDown, false)))
            m_kQuadSteady[static_cast<size_t>(i)] = 1;
        // Three things must agree before a quad may hide others: the blend, the vertex colours and
        // the texels.
        if (bSourceWhereOpaque && OpaqueColours(i) && kSurvey.Opaque(m_spTexture, kCoords, fAcross, fDown))
            m_kQuadOpaque[static_cast<size_t>(i)] = 1;
    }
    m_kMeasured.surveyRevision = bReadTexels ? kSurvey.Revision(m_spTexture) : 0;
    // New extents and texels: pieces cut by the old ones hold no more.
    m_kMeasured.revision = ++m_uiRevision;
}

// Run for each measured draw, also when the findings are reused, as the cover is told of the set
// anew each time. A set with no quad of any area notes nothing.
void ScreenQuad::NoteMeasured(ScreenQuadCover& kCover) const
{
    if (!m_kMeasured.hasBounds)
        return;
    kCover.NoteBounds(m_kMeasured.bounds);
    for (int i = 0; i < m_iWritten; ++i)
        if (m_kQuadOpaque[static_cast<size_t>(i)] != 0)
            kCover.NoteOpaque(m_kQuadExtents[static_cast<size_t>(i)], i);
}

// Compares exactly, so a turned quad fails even when it looks nearly upright, and is then treated
// as neither opaque nor alike.
bool ScreenQuad::TexelsAlongEdges(int iIndex, UIFloatRect& kCoords) const
{
    const NiVec3* pkV = m_pkPositions + 4 * iIndex;
    const bool bAxisAligned = pkV[0].x == pkV[3].x && pkV[1].x == pkV[2].x && pkV[0].y == pkV[1].y &&
                              pkV[2].y == pkV[3].y;
    if (!bAxisAligned || !m_spTexture)
        return false;
    const NiPoint2* pkT = m_pkTextureCoords + 4 * iIndex;
    if (pkT[0].u != pkT[3].u || pkT[1].u != pkT[2].u || pkT[0].v != pkT[1].v || pkT[2].v != pkT[3].v)
        return false;
    // The order is top, left, bottom, right, so v comes before u. Taking the lower and the higher
    // value lets mirrored quads pass: u running from 0.75 to 0.25 gives left 0.25 and right 0.75.
    kCoords = UIFloatRect{std::min(pkT[2].v, pkT[0].v), std::min(pkT[0].u, pkT[1].u), std::max(pkT[2].v, pkT[0].v),
                          std::max(pkT[0].u, pkT[1].u)};
    return true;
}

// Colours between the vertices are interpolated, so alpha at one in all four corners means alpha
// at one throughout the quad.
bool ScreenQuad::OpaqueColours(int iIndex) const
{
    const NiRGBA* pkC = m_pkColors + 4 * iIndex;
    return pkC[0].a >= 1.0f && pkC[1].a >= 1.0f && pkC[2].a >= 1.0f && pkC[3].a >= 1.0f;
}
