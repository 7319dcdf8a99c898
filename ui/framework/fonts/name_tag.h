#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class NiBillboardNode;
class NiLODNode;
class NiTriShape;
class OverheadGlyphs;

// The glyph quads of up to three centred lines stacked upward from the
// last: positions (z 0), colours, texture coordinates and two triangles a
// character.
struct NameGeometry {
    std::vector<NiVec3> positions;
    std::vector<NiRGBA> colors;
    std::vector<NiPoint2> textures;
    std::vector<uint16_t> triangles;
    // The baseline of each present line.
    float baselines[3] = {};
};

// Lays out the lines (null or empty lines are absent); lines 2 and 3 are
// drawn at 0.8 of the scales in the second colour. False without text.
bool BuildNameGeometry(const OverheadGlyphs& kGlyphs, float fX, float fY, const char16_t* const apwLines[3],
                       const NiRGBA& kFirst, const NiRGBA& kSecond, float fWidthScale, float fHeightScale,
                       NameGeometry& kGeometry);

// The name shown above a figure: a level-of-detail root with a billboard
// holding the glyph quads, faded out by distance.
class NameTag {
public:
    static constexpr int kColorCount = 14;
    static constexpr int kHighlightColor = 9;
    static constexpr float kNearRange = 35.0f;
    static constexpr float kFarRange = 1200.0f;

    NameTag();
    ~NameTag();
    NameTag(const NameTag&) = delete;
    NameTag& operator=(const NameTag&) = delete;

    // Narrow texts in the configured code page; a null line is absent.
    void Create(const char* pcLine1, const char* pcLine2, const char* pcLine3, int iCallerValue, int iColorIndex,
                float fWidthScale, float fHeightScale, float fDistanceScale);
    void Reset();
    void SetVisible(bool bVisible);
    void SetHighlight(bool bHighlight);
    void SetColor(const NiRGBA& kColor);
    void Refresh();

    // Table A (the start) when set, else table B.
    static void SelectColorTable(bool bTableA);
    static NiRGBA ColorByIndex(int iIndex);

    NiLODNode* GetRoot() const { return m_spRoot; }
    NiBillboardNode* GetBillboard() const { return m_spBillboard; }
    NiTriShape* GetGeometry() const { return m_spGeometry; }
    const NiRGBA& GetColor() const { return m_kColor; }
    int GetColorIndex() const { return m_iColorIndex; }
    int GetCallerValue() const { return m_iCallerValue; }
    bool IsVisible() const { return m_bVisible; }
    bool IsHighlighted() const { return m_bHighlight; }
    bool IsCreated() const { return m_bCreated; }
    // Line 0..2 as shown; empty when absent.
    const std::u16string& GetLine(int iLine) const { return m_akLines[iLine]; }

private:
    // Gives back the lines' glyphs and the share of the glyph cache.
    void ReleaseLines();

    ObjectRef<NiLODNode> m_spRoot;
    ObjectRef<NiBillboardNode> m_spBillboard;
    ObjectRef<NiTriShape> m_spGeometry;
    int m_iColorIndex = 0;
    NiRGBA m_kColor{};
    bool m_bVisible = false;
    bool m_bHighlight = false;
    bool m_bCreated = false;
    int m_iCallerValue = 0;
    // The lines as shown; registered with the shared glyph cache in the
    // multibyte text mode while the tag exists.
    std::u16string m_akLines[3];
    bool m_bLinesRegistered = false;
};
