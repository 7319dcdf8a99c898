#include "ui/framework/fonts/overhead_glyphs.h"

#include "ui/framework/text/font.h"

namespace {

constexpr float kBitmapLineSpacing = 0.65f;
constexpr char16_t kLetterE = u'e';
constexpr int kSpaceHeight = 5;

}  // namespace

OverheadGlyphs& OverheadGlyphs::Get()
{
    static OverheadGlyphs s_kGlyphs;
    return s_kGlyphs;
}

void OverheadGlyphs::SetMode(int iMode)
{
    if (iMode == m_iMode)
        return;
    Release();
    // Both modes draw from the bitmap overhead font; the classic one keeps
    // the wider line spacing.
    auto spFont = std::make_unique<Font>();
    if (spFont->Load(kBitmapFontFile))
        spFont->SetSpaceMetrics(spFont->GetCharWidth(kLetterE) / 2, kSpaceHeight);
    SetFont(iMode, std::move(spFont));
}

void OverheadGlyphs::SetFont(int iMode, std::unique_ptr<UIFont> spFont)
{
    m_bAlphaInk = dynamic_cast<Font*>(spFont.get()) != nullptr;
    m_spFont = std::move(spFont);
    m_iMode = iMode;
    horizontalScale = 1.0f;
    verticalScale = 1.0f;
    lineSpacing = iMode == MODE_BITMAP ? kBitmapLineSpacing : 1.0f;
}

void OverheadGlyphs::Release()
{
    m_spFont.reset();
    m_iMode = MODE_NONE;
    m_bAlphaInk = false;
}

UITexture* OverheadGlyphs::GetTexture() const { return m_spFont ? m_spFont->GetTexture() : nullptr; }

int OverheadGlyphs::GetFontHeight() const { return m_spFont ? m_spFont->GetHeight() : 0; }

int OverheadGlyphs::GetAdvance(char16_t wChar) const { return m_spFont ? m_spFont->GetCharWidth(wChar) : 0; }

int OverheadGlyphs::MeasureLine(const char16_t* pwText) const
{
    int iWidth = 0;
    for (const char16_t* pw = pwText; pw && *pw; ++pw)
        iWidth += GetAdvance(*pw) + (pw == pwText ? 0 : 1);
    return iWidth;
}

void SetOverheadFontMode(bool bClassic, bool bMultibyte)
{
    OverheadGlyphs::Get().SetMode(bClassic || bMultibyte ? OverheadGlyphs::MODE_CLASSIC : OverheadGlyphs::MODE_BITMAP);
}

void ReleaseOverheadFont() { OverheadGlyphs::Get().Release(); }
