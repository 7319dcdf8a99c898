#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class UIFont;

// A colour over a range [start, end) of laid-out glyphs.
struct ColorSpan {
    NiRGBA color;
    int start = 0;
    int end = 0;
};

// A wide text laid out as glyph quads of one font inside the control's box,
// in one colour or, with markup on, with "{{!color=r,g,b,a}}" and
// "{{!color=default}}" tags, line feeds and word wrap.
class ColorTextBlock : public UIControl {
public:
    static constexpr std::u16string_view kTagStart = u"{{!color=";
    static constexpr size_t kMaxTagValue = 24;

    ColorTextBlock(int iControlId, int iWidth, int iHeight, UIFont* pkFont, int iCapacity, bool bKeepEnd,
                   uint32_t uiAlignment);
    ~ColorTextBlock() override;

    void Clear();
    // Appends the text's glyphs to those laid out (owners Clear first).
    void SetText(const char16_t* pwText, const NiRGBA& kColor);
    void SetAlpha(float fAlpha);
    void SetColor(const NiRGBA& kColor);
    void SetColorRange(const NiRGBA& kColor, int iFrom, int iTo);
    // Characters from start whose glyph widths stay below the width, up to
    // a line feed.
    int CountFittingChars(int iStart, const char* pcText) const;

    // The text with its tags removed, wrapped at the width when it is above
    // 0; the spans found are kept for the layout.
    std::u16string_view ParseMarkup(std::u16string_view kText, int iWrapWidth);

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_COLOR_TEXT_BLOCK; }

    void SetMarkup(bool bMarkup) { m_bMarkup = bMarkup; }
    bool GetMarkup() const { return m_bMarkup; }
    int GetLaidOutWidth() const { return m_iLaidOutWidth; }
    int GetLaidOutHeight() const { return m_iLaidOutHeight; }
    int GetLongestLine() const { return m_iLongestLine; }
    int GetGlyphCount() const { return static_cast<int>(m_kScreenRects.size()); }
    UIFont* GetFont() const { return m_pkFont; }
    ScreenQuad* GetQuads() const { return m_spQuads; }
    const std::vector<UIFloatRect>& GetScreenRects() const { return m_kScreenRects; }
    const std::vector<ColorSpan>& GetSpans() const { return m_kSpans; }
    std::u16string_view GetText() const { return m_kText; }

private:
    // One pass over the marked-up text: the text between tags goes to the
    // work text and the colour tags to the spans. Returns the width of the
    // whole text, tags included, in the block's font (0 without a font).
    int ParseTags(std::u16string_view kText);
    void LayoutText(std::u16string_view kText, const NiRGBA& kColor);
    void LayoutTextEnd(std::u16string_view kText, const NiRGBA& kColor);
    // Wraps the work text at the width when the width of the whole text,
    // tags included, reaches it.
    void WrapWork(int iWrapWidth, int iTextWidth);
    void Move(float fDx, float fDy);

    UIFont* m_pkFont;
    ObjectRef<ScreenQuad> m_spQuads;
    std::vector<UIFloatRect> m_kScreenRects;
    std::u16string m_kText;
    int m_iCapacity;
    bool m_bKeepEnd;
    int m_iLaidOutWidth = 0;
    int m_iLaidOutHeight = 0;
    int m_iLongestLine = 0;
    bool m_bMarkup = false;
    // Working state of one layout.
    std::u16string m_kWork;
    std::vector<ColorSpan> m_kSpans;
};
