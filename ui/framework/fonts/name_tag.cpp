/*
 * Builds a floating name of up to three lines as a small scene graph that faces the camera. Create
 * converts the text, registers it with the glyph cache if one is used, lets BuildNameGeometry lay
 * out one quad per character, and hangs the shape under a billboard below a distance-limited root.
 * Later colour changes rewrite the vertex colours in place and call Refresh. The colour table and
 * the glyph source are shared by all tags, so ReleaseLines must give back what a tag has
 * registered.
 */
#include "ui/framework/fonts/name_tag.h"

#include <algorithm>
#include <string>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "util/text/code_page.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/text/gdi_font.h"

namespace {

// Applied to the second and third lines in both directions; a 10 unit wide glyph becomes 8 wide
// there.
constexpr float kSmallLines = 0.8f;
constexpr float kQuarterTurn = 1.5708f;
constexpr size_t kLineCapacity = 128;

const NiRGBA kTableA[NameTag::kColorCount] = {
    {0.5f, 0.5f, 1.0f, 0.75f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f, 0.75f}, {0.3f, 0.3f, 1.0f, 0.6f},
    {1.0f, 1.0f, 0.0f, 0.6f},  {1.0f, 0.5f, 0.25f, 0.6f}, {1.0f, 0.0f, 0.0f, 0.8f}, {0.5f, 0.0f, 1.0f, 0.8f},
    {0.5f, 0.25f, 0.25f, 0.4f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.5f, 0.6f}, {0.5f, 1.0f, 1.0f, 0.8f},
    {0.8f, 0.2f, 0.2f, 0.6f},  {1.0f, 0.75f, 0.5f, 0.75f}};
// Must stand before kTableB, which copies it. That table differs from this blue only at indices 8
// and 9.
const NiRGBA kBlue{0.5f, 0.5f, 1.0f, 0.75f};
const NiRGBA kTableB[NameTag::kColorCount] = {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue,
                                              {1.0f, 0.5f, 0.5f, 0.25f}, {1.0f, 1.0f, 0.0f, 1.0f}, kBlue, kBlue,
                                              kBlue, kBlue};
// One choice for all tags. Switching it affects later lookups only; a tag already built keeps its
// vertex colours until it is coloured again.
const NiRGBA* g_pkTable = kTableA;

// Blending of the glyph source's pictures: by alpha where the ink is in
// alpha (the bitmap font), else by colour over black.
NiAlphaProperty* MakeAlpha(bool bBitmap)
{
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(true);
    pkAlpha->SetSrcBlendMode(bBitmap ? NiAlphaProperty::ALPHA_SRCALPHA : NiAlphaProperty::ALPHA_ONE);
    pkAlpha->SetDestBlendMode(bBitmap ? NiAlphaProperty::ALPHA_INVSRCALPHA : NiAlphaProperty::ALPHA_INVSRCCOLOR);
    return pkAlpha;
}

// Takes the colour from the vertices as emitted light, so scene lights do not tint or darken a
// name.
NiVertexColorProperty* MakeVertexColor()
{
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    return pkVertexColor;
}

// Testing lets nearer objects hide the name; not writing keeps the transparent parts of its quads
// from hiding what is drawn later.
NiZBufferProperty* MakeZBuffer()
{
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferTest(true);
    pkZBuffer->SetZBufferWrite(false);
    return pkZBuffer;
}

}  // namespace

// Lays the lines out centred on fX and stacked upwards from fY, and fills the parallel vertex
// arrays and the triangle list. Null and empty lines take no space. It returns false, with the
// output cleared, when there is no character at all or too many for 16-bit indices.
bool BuildNameGeometry(const OverheadGlyphs& kGlyphs, float fX, float fY, const char16_t* const apwLines[3],
                       const NiRGBA& kFirst, const NiRGBA& kSecond, float fWidthScale, float fHeightScale,
                       NameGeometry& kGeometry)
{
    kGeometry = NameGeometry{};
    const auto Present = [&](int i) { return apwLines[i] && apwLines[i][0]; };
    // Counted ahead so that the limit is checked before anything is emitted. At four vertices
    // each, 16383 characters give 65532 and pass, while 16384 give 65536 and are refused.
    size_t uiCharacters = 0;
    for (int i = 0; i < 3; ++i)
        for (const char16_t* pw = Present(i) ? apwLines[i] : nullptr; pw && *pw; ++pw)
            ++uiCharacters;
    // Two triangles a character must stay within 16-bit vertex numbers.
    if (uiCharacters == 0 || 4 * uiCharacters > 0xFFFF)
        return false;
    const float fFontHeight = static_cast<float>(kGlyphs.GetFontHeight());
    const float fAdvance = fFontHeight * kGlyphs.lineSpacing * kGlyphs.verticalScale * fHeightScale;
    const float fBase = fY * fHeightScale;
    // The last line present sits on the base and pushes those before it up. With an advance of 10
    // and three lines the baselines are 20, 10 and 0; without the middle line the first sits at 10
    // and the third at 0.
    float afBaselines[3] = {fBase, fBase, fBase};
    if (Present(1))
        afBaselines[0] += fAdvance;
    if (Present(2)) {
        afBaselines[0] += fAdvance;
        afBaselines[1] += fAdvance;
    }
    for (int i = 0; i < 3; ++i) {
        kGeometry.baselines[i] = afBaselines[i];
        if (!Present(i))
            continue;
        // Only glyph size shrinks for the lower lines; the advance between baselines was computed
        // at full scale.
        const float fLineScale = i == 0 ? 1.0f : kSmallLines;
        const float fHs = kGlyphs.horizontalScale * fWidthScale * fLineScale;
        const float fVs = kGlyphs.verticalScale * fHeightScale * fLineScale;
        const NiRGBA& kColor = i == 0 ? kFirst : kSecond;
        float fPen = fX - static_cast<float>(kGlyphs.MeasureLine(apwLines[i])) * fHs * 0.5f;
        const float fBottom = afBaselines[i];
        const float fTop = fBottom + fFontHeight * fVs;
        for (const char16_t* pw = apwLines[i]; *pw; ++pw) {
            const float fRight = fPen + static_cast<float>(kGlyphs.GetAdvance(*pw)) * fHs;
            const GlyphRect kRect = kGlyphs.GetGlyphRect(*pw);
            // Index of this quad's first vertex, read before the insertion below. The second
            // character gets 4 and the triangles 4, 5, 6 and 5, 7, 6.
            const auto k = static_cast<uint16_t>(kGeometry.positions.size());
            // Corner order is top left, bottom left, top right, bottom right. The texture
            // coordinates must follow the same order, or the glyph appears mirrored or torn.
            kGeometry.positions.insert(kGeometry.positions.end(), {NiVec3(fPen, fTop, 0.0f), NiVec3(fPen, fBottom, 0.0f),
                                                                   NiVec3(fRight, fTop, 0.0f),
                                                                   NiVec3(fRight, fBottom, 0.0f)});
            kGeometry.textures.insert(kGeometry.textures.end(),
                                      {NiPoint2{kRect.left, kRect.top}, NiPoint2{kRect.left, kRect.bottom},
                                       NiPoint2{kRect.right, kRect.top}, NiPoint2{kRect.right, kRect.bottom}});
            kGeometry.colors.insert(kGeometry.colors.end(), 4, kColor);
            kGeometry.triangles.insert(kGeometry.triangles.end(),
                                       {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2),
                                        static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 3),
                                        static_cast<uint16_t>(k + 2)});
            // The next quad begins exactly where this one ends, so spacing comes from the glyph
            // advances alone.
            fPen = fRight;
        }
    }
    return true;
}

NameTag::NameTag() = default;

// The scene nodes are let go by their smart references, but the glyph cache registrations have to
// be undone by hand.
NameTag::~NameTag() { ReleaseLines(); }

void NameTag::SelectColorTable(bool bTableA) { g_pkTable = bTableA ? kTableA : kTableB; }

// An index outside the table, negative ones included, gives a pale blue with an alpha of 0 instead
// of reading past the array.
NiRGBA NameTag::ColorByIndex(int iIndex)
{
    if (!g_pkTable || iIndex < 0 || iIndex >= kColorCount)
        return NiRGBA{0.5f, 0.5f, 1.0f, 0.0f};
    return g_pkTable[iIndex];
}

// Replaces an already built tag. The scene graph is made only if some line has text; otherwise
// m_bCreated stays false and there is no root.
void NameTag::Create(const char* pcLine1, const char* pcLine2, const char* pcLine3, int iCallerValue,
                     int iColorIndex, float fWidthScale, float fHeightScale, float fDistanceScale)
{
    if (m_bCreated)
        Reset();
    const char* apcLines[3] = {pcLine1, pcLine2, pcLine3};
    const char16_t* apwLines[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!apcLines[i])
            continue;
        // The string serves as the conversion buffer at full capacity and is then cut to the count
        // returned.
        m_akLines[i].resize(kLineCapacity);
        m_akLines[i].resize(static_cast<size_t>(
            CodePageToWide(m_akLines[i].data(), static_cast<int>(kLineCapacity), apcLines[i], -1)));
        // A whole-text conversion counts the terminator.
        while (!m_akLines[i].empty() && m_akLines[i].back() == u'\0')
            m_akLines[i].pop_back();
        // Points into the member string, so that string must not change until the geometry is
        // built. A null input line keeps its null pointer and counts as absent.
        apwLines[i] = m_akLines[i].c_str();
    }
    OverheadGlyphs& kGlyphs = OverheadGlyphs::Get();
    if (kGlyphs.UsesGlyphCache()) {
        GdiFont& kCache = kGlyphs.AcquireGlyphCache();
        // Registration comes before the layout, which asks the glyph source for each character's
        // rectangle.
        for (const std::u16string& kLine : m_akLines)
            kCache.RegisterString(kLine.c_str());
        // Tells ReleaseLines that there is a cache reference and a set of strings to give back.
        m_bLinesRegistered = true;
    }
    // Both line colours are the same here, although BuildNameGeometry can give the first line its
    // own.
    m_kColor = ColorByIndex(iColorIndex);
    NameGeometry kGeometry;
    if (!BuildNameGeometry(kGlyphs, 0.0f, 0.0f, apwLines, m_kColor, m_kColor, fWidthScale, fHeightScale, kGeometry))
        return;
    m_iColorIndex = iColorIndex;
    m_iCallerValue = iCallerValue;
    m_bHighlight = false;

    const size_t uiVertices = kGeometry.positions.size();
    // The shape takes over these arrays, so they are separate heap copies, not the vectors'
    // storage, and are not deleted here.
    auto* pkPositions = new NiVec3[uiVertices];
    auto* pkColors = new NiRGBA[uiVertices];
    auto* pkTextures = new NiPoint2[uiVertices];
    auto* pusTriangles = new uint16_t[kGeometry.triangles.size()];
    std::copy(kGeometry.positions.begin(), kGeometry.positions.end(), pkPositions);
    std::copy(kGeometry.colors.begin(), kGeometry.colors.end(), pkColors);
    std::copy(kGeometry.textures.begin(), kGeometry.textures.end(), pkTextures);
    std::copy(kGeometry.triangles.begin(), kGeometry.triangles.end(), pusTriangles);
    // The null argument stands for normals, which emissive colouring does not need. The triangle
    // count is indices divided by three: one character has 6 indices and so 2 triangles.
    m_spGeometry = new NiTriShape(static_cast<uint16_t>(uiVertices), pkPositions, nullptr, pkColors, pkTextures, 1, 0,
                                  static_cast<uint16_t>(kGeometry.triangles.size() / 3), pusTriangles);
    auto* pkTexturing = new NiTexturingProperty;
    // Modulating multiplies the glyph picture by the vertex colour, which is how SetColor can tint
    // the name without touching the texture.
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    pkTexturing->SetBaseTexture(kGlyphs.GetBaseTexture());
    pkTexturing->SetBaseFilterMode(1);
    m_spGeometry->AddProperty(pkTexturing);
    m_spGeometry->AddProperty(MakeVertexColor());
    m_spGeometry->AddProperty(MakeAlpha(kGlyphs.HasAlphaInk()));
    m_spGeometry->AddProperty(MakeZBuffer());

    m_spRoot = new NiLODNode;
    auto* pkRange = new NiRangeLODData;
    // The root has a single child with a single range, so beyond the far limit nothing is drawn. A
    // distance scale of 2 doubles that limit.
    pkRange->SetRange(0, kNearRange, kFarRange * fDistanceScale);
    m_spRoot->SetLODData(pkRange);
    m_spBillboard = new NiBillboardNode;
    m_spBillboard->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    NiXform kXform = m_spBillboard->GetLocalTransform();
    NiMat3x3 kTurn;
    // The glyphs lie in the x-y plane; a turn of 90 degrees about x brings their height onto the z
    // axis. It is multiplied onto the billboard's existing rotation, not put in its place.
    kTurn.SetAxisAngle(kQuarterTurn, 1.0f, 0.0f, 0.0f);
    kXform.m_kRotate = kXform.m_kRotate.Times(kTurn);
    m_spBillboard->SetLocalTransform(kXform);
    m_spBillboard->AddChild(m_spGeometry);
    m_spBillboard->AddProperty(MakeVertexColor());
    m_spBillboard->AddProperty(MakeAlpha(false));
    m_spBillboard->AddProperty(MakeZBuffer());
    auto* pkFog = new NiFogProperty;
    // Keeps distant names from fading into the fog colour.
    pkFog->SetFog(false);
    m_spBillboard->AddProperty(pkFog);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    pkMaterial->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    pkMaterial->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    pkMaterial->SetEmittance(NiColor{1.0f, 1.0f, 1.0f});
    pkMaterial->SetAlpha(1.0f);
    m_spBillboard->AddProperty(pkMaterial);
    m_spRoot->AddChild(m_spBillboard);
    // A new billboard is not culled, so the flag must match or the first SetVisible call would be
    // skipped as no change.
    m_bVisible = true;
    m_bCreated = true;
    // Comes last because it works on the finished tree with all its properties.
    Refresh();
}

// Unregisters by text, so the strings may be cleared only afterwards. The flag makes a second call
// harmless to the shared cache: Reset followed by the destructor releases once.
void NameTag::ReleaseLines()
{
    if (m_bLinesRegistered) {
        OverheadGlyphs& kGlyphs = OverheadGlyphs::Get();
        if (GdiFont* pkCache = kGlyphs.GetGlyphCache())
            for (const std::u16string& kLine : m_akLines)
                pkCache->UnregisterString(kLine.c_str());
        kGlyphs.ReleaseGlyphCache();
        m_bLinesRegistered = false;
    }
    for (std::u16string& kLine : m_akLines)
        kLine.clear();
}

// Drops the references to the nodes and returns the indices and flags to their starting values, so
// that Create can build anew.
void NameTag::Reset()
{
    ReleaseLines();
    m_spRoot = nullptr;
    m_spBillboard = nullptr;
    m_spGeometry = nullptr;
    m_iColorIndex = 0;
    m_iCallerValue = 0;
    m_bHighlight = false;
    m_bCreated = false;
}

// Has no effect before the tag is built and does not remember the request; Create makes the tag
// visible, so hide it afterwards.
void NameTag::SetVisible(bool bVisible)
{
    if (!m_spRoot || !m_spGeometry || bVisible == m_bVisible)
        return;
    m_bVisible = bVisible;
    m_spBillboard->SetAppCulled(!bVisible);
}

// Leaves m_iColorIndex alone, so switching off finds the way back to the tag's own colour. A
// colour given directly through SetColor is not restored.
void NameTag::SetHighlight(bool bHighlight)
{
    m_bHighlight = bHighlight;
    SetColor(ColorByIndex(bHighlight ? kHighlightColor : m_iColorIndex));
}

void NameTag::SetColor(const NiRGBA& kColor)
{
    m_kColor = kColor;
    if (!m_spGeometry)
        return;
    NiGeometryData* pkData = m_spGeometry->GetModelData();
    // Overwrites the colour of every vertex, so all lines of the name change together.
    std::fill_n(pkData->GetColors(), pkData->GetVertexCount(), kColor);
    Refresh();
    // Marks the colours as changed so that the renderer picks them up; combining with the old
    // flags keeps other pending changes.
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | ScreenQuad::CHANGED_COLORS));
}

// Needed after properties or children change, because nodes work from collected state that does
// not follow such changes by itself.
void NameTag::Refresh()
{
    if (!m_spRoot)
        return;
    m_spRoot->RefreshEffectState();
    m_spRoot->RefreshPropertyState();
    m_spRoot->RunUpdate(0.0f, false);
}
