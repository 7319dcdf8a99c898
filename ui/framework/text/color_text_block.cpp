/*
 * Lays out a string as one quad per glyph inside a control's box and keeps each glyph's screen
 * rectangle, so that the text can be moved later without a new layout. SetText stores and
 * registers the string, then hands it to LayoutText, either directly or through LayoutTextEnd,
 * which drops the front that does not fit. With markup on, ParseTags fills m_kWork and m_kSpans,
 * WrapWork adds line feeds and corrects the spans, and the glyph loop reads both. The number of
 * rectangles is the glyph count, so rectangles and quads must stay in step.
 */
#include "ui/framework/text/color_text_block.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "util/text/code_page.h"
#include "ui/framework/text/text_measure.h"
#include "ui/framework/text/ui_font.h"

namespace {

constexpr float kByteScale = 1.0f / 255.0f;

// The glyph quads a block starts with; it grows as longer texts come, up to
// its capacity. Most texts are short, and most blocks never grow.
constexpr int kFirstGlyphQuads = 16;

// A decimal number as strtol reads one: blanks skipped, a sign, the digits
// up to the first other character; past the range of long, its limit.
long ParseDecimal(std::u16string_view kText)
{
    size_t i = 0;
    while (i < kText.size() && (kText[i] == u' ' || (kText[i] >= u'\t' && kText[i] <= u'\r')))
        ++i;
    bool bNegative = false;
    if (i < kText.size() && (kText[i] == u'+' || kText[i] == u'-'))
        bNegative = kText[i++] == u'-';
    // The magnitude of LONG_MIN is one more than LONG_MAX, so a negative number gets a limit one
    // higher.
    const unsigned long ulLimit = bNegative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    unsigned long ulValue = 0;
    for (; i < kText.size() && kText[i] >= u'0' && kText[i] <= u'9'; ++i) {
        const auto uiDigit = static_cast<unsigned long>(kText[i] - u'0');
        // Tests ulValue * 10 + uiDigit > ulLimit without overflowing. With a limit of 2147483647
        // and 214748364 read so far, a 7 still passes, while an 8 gives (2147483647 - 8) / 10 =
        // 214748363 and the limit is returned.
        if (ulValue > (ulLimit - uiDigit) / 10)
            return bNegative ? LONG_MIN : LONG_MAX;
        ulValue = ulValue * 10 + uiDigit;
    }
    if (!bNegative)
        return static_cast<long>(ulValue);
    // A magnitude of LONG_MAX + 1 does not fit in a long, so it cannot be converted first and
    // negated afterwards.
    return ulValue == ulLimit ? LONG_MIN : -static_cast<long>(ulValue);
}

// Up to four comma-separated integers; missing ones are 0.
NiRGBA ParseColorValue(std::u16string_view kValue)
{
    float afComponents[4] = {};
    size_t uiField = 0;
    size_t uiStart = 0;
    // "255,128" gives about 1, 0.502, 0, 0, so an alpha left out is 0. The <= lets an empty field
    // after a last comma count as 0; after the final field uiStart is size + 1 and the loop ends.
    // A fifth field is not read.
    while (uiField < 4 && uiStart <= kValue.size()) {
        size_t uiEnd = kValue.find(u',', uiStart);
        if (uiEnd == std::u16string_view::npos)
            uiEnd = kValue.size();
        afComponents[uiField++] =
            static_cast<float>(ParseDecimal(kValue.substr(uiStart, uiEnd - uiStart))) * kByteScale;
        uiStart = uiEnd + 1;
    }
    return NiRGBA{afComponents[0], afComponents[1], afComponents[2], afComponents[3]};
}

// Converts a position in the work text to a glyph index by leaving out the line feeds before it:
// in "ab\ncd" the d is at position 4 and is glyph 3.
int GlyphIndexAt(const std::u16string& kText, size_t uiPosition)
{
    return static_cast<int>(uiPosition) -
           static_cast<int>(std::count(kText.begin(), kText.begin() + static_cast<ptrdiff_t>(uiPosition), u'\n'));
}

}  // namespace

ColorTextBlock::ColorTextBlock(int iControlId, int iWidth, int iHeight, UIFont* pkFont, int iCapacity, bool bKeepEnd,
                               uint32_t uiAlignment)
    : UIControl(UIPoint{0, 0}, iControlId, iWidth, iHeight, uiAlignment, nullptr),
      m_pkFont(pkFont),
      m_spQuads(new ScreenQuad(std::clamp(iCapacity, 1, kFirstGlyphQuads), pkFont ? pkFont->GetTexture() : nullptr)),
      m_iCapacity(std::max(iCapacity, 1)),
      m_bKeepEnd(bKeepEnd)
{
    m_spQuads->SetForcedBlend(false);
    m_spQuads->UpdateBlend(1.0f);
    // Reserved for the full capacity, so that the rectangles do not move or allocate during a
    // layout.
    m_kScreenRects.reserve(m_iCapacity);
    m_kText.reserve(m_iCapacity);
}

ColorTextBlock::~ColorTextBlock() { Clear(); }

void ColorTextBlock::Clear()
{
    // The font is given the same string that was registered, so this has to come before m_kText is
    // cleared.
    if (!m_kText.empty() && m_pkFont)
        m_pkFont->UnregisterString(m_kText.c_str());
    m_kText.clear();
    m_spQuads->Clear();
    m_kScreenRects.clear();
}

// Replaces the stored string but not the glyphs already laid out. A null text changes nothing, and
// a longer one is cut to one character less than the capacity.
void ColorTextBlock::SetText(const char16_t* pwText, const NiRGBA& kColor)
{
    if (!pwText)
        return;
    if (!m_kText.empty() && m_pkFont)
        m_pkFont->UnregisterString(m_kText.c_str());
    std::u16string_view kText(pwText);
    m_kText.assign(kText.substr(0, static_cast<size_t>(m_iCapacity - 1)));
    if (m_pkFont)
        m_pkFont->RegisterString(m_kText.c_str());
    // Marked-up text does not go through LayoutTextEnd, which measures each character it is given:
    // it would count the tags as visible text and could cut one in half.
    if (m_bMarkup || !m_bKeepEnd)
        LayoutText(m_kText, kColor);
    else
        LayoutTextEnd(m_kText, kColor);
}

void ColorTextBlock::SetAlpha(float fAlpha) { m_spQuads->SetAlpha(fAlpha); }

void ColorTextBlock::SetColor(const NiRGBA& kColor) { m_spQuads->SetColorRange(m_iCapacity, kColor, 0); }

// The range is [iFrom, iTo) in glyph indexes, cut at the glyphs laid out; an empty or reversed
// range does nothing.
void ColorTextBlock::SetColorRange(const NiRGBA& kColor, int iFrom, int iTo)
{
    iTo = std::min(iTo, GetGlyphCount());
    if (iFrom < iTo)
        m_spQuads->SetColorRange(iTo, kColor, iFrom);
}

// iStart counts wide characters after the conversion, not bytes of pcText.
int ColorTextBlock::CountFittingChars(int iStart, const char* pcText) const
{
    if (!pcText || !m_pkFont || iStart < 0)
        return 0;
    char16_t awWide[1024];
    const int iLength = CodePageToWide(awWide, static_cast<int>(std::size(awWide)), pcText, -1);
    int iCount = 0;
    int iWidth = 0;
    for (int i = iStart; i < iLength && awWide[i] != u'\n'; ++i) {
        const int iGlyph = m_pkFont->GetGlyphSize(awWide[i])->width;
        // The sum must stay below the width, not reach it: with a width of 100 and glyphs 10 wide,
        // 9 characters fit.
        if (iWidth + iGlyph >= GetWidth())
            break;
        iWidth += iGlyph;
        ++iCount;
    }
    return iCount;
}

// Without markup the result is a view of the caller's text. With markup it is a view of m_kWork,
// which holds only until the next parse or marked-up layout.
std::u16string_view ColorTextBlock::ParseMarkup(std::u16string_view kText, int iWrapWidth)
{
    if (!m_bMarkup)
        return kText;
    WrapWork(iWrapWidth, ParseTags(kText));
    return m_kWork;
}

// "a{{!color=255,0,0,255}}bc{{!color=default}}d" leaves "abcd" in the work text and one span [1,
// 3).
int ColorTextBlock::ParseTags(std::u16string_view kText)
{
    // Each tag closes the open span and a colour tag opens the next, at the
    // glyph index the work text has reached (line feeds lay out no glyph).
    // The work text is never longer than the text.
    m_kSpans.clear();
    // Sized for the worst case first, because the loop writes through a raw pointer; the resize
    // after the loop cuts it to what was written.
    m_kWork.resize(kText.size());
    char16_t* const pwWork = m_kWork.data();
    char16_t* pwOut = pwWork;
    std::optional<GlyphMetrics> kMetrics;
    if (m_pkFont)
        kMetrics.emplace(*m_pkFont);
    auto Advance = [&kMetrics](char16_t ch) { return kMetrics ? kMetrics->Advance(ch) : 0; };
    int iTagStartWidth = 0;
    for (const char16_t ch : kTagStart)
        iTagStartWidth += Advance(ch);
    int iWidth = 0;
    // An index into m_kSpans rather than a pointer, since push_back may move the spans.
    int iOpen = -1;
    int iLineFeeds = 0;
    size_t i = 0;
    while (i < kText.size()) {
        const char16_t ch = kText[i];
        // Every tag, even one cut short by the end of the text, starts with
        // the tag's first character.
        if (ch != kTagStart[0]) {
            *pwOut++ = ch;
            iLineFeeds += ch == u'\n';
            iWidth += Advance(ch);
            ++i;
            continue;
        }
        const std::u16string_view kRest = kText.substr(i);
        // Near the end of the text the rest may be shorter than the tag start; it then counts as a
        // tag if it matches as far as it goes, so "abc{{!" leaves "abc".
        const bool bTag = kRest.size() >= kTagStart.size() ? kRest.starts_with(kTagStart)
                                                           : kTagStart.starts_with(kRest);
        if (!bTag) {
            *pwOut++ = ch;
            iWidth += Advance(ch);
            ++i;
            continue;
        }
        const int iGlyph = static_cast<int>(pwOut - pwWork) - iLineFeeds;
        // The tag's characters count in the width as they are passed.
        size_t uiValue = i + kTagStart.size();
        if (uiValue <= kText.size()) {
            iWidth += iTagStartWidth;
        } else {
            for (; i < kText.size(); ++i)
                iWidth += Advance(kText[i]);
            uiValue = kText.size();
        }
        size_t uiEnd = uiValue;
        // The value ends at a closing brace or after kMaxTagValue characters; what follows a
        // longer value goes on as ordinary text.
        while (uiEnd < kText.size() && kText[uiEnd] != u'}' && uiEnd - uiValue < kMaxTagValue)
            iWidth += Advance(kText[uiEnd++]);
        const std::u16string_view kValue = kText.substr(uiValue, uiEnd - uiValue);
        // Takes the whole run of closing braces, be it one, two or more.
        while (uiEnd < kText.size() && kText[uiEnd] == u'}')
            iWidth += Advance(kText[uiEnd++]);
        // A tag without a value is removed from the text but leaves the open span running.
        if (!kValue.empty()) {
            if (iOpen >= 0) {
                m_kSpans[iOpen].end = iGlyph;
                iOpen = -1;
            }
            if (kValue != u"default") {
                // The end is provisional: the next tag with a value sets it, or the end of the
                // text does.
                m_kSpans.push_back(ColorSpan{ParseColorValue(kValue), iGlyph, iGlyph});
                iOpen = static_cast<int>(m_kSpans.size()) - 1;
            }
        }
        i = uiEnd;
    }
    const size_t uiWorkLength = static_cast<size_t>(pwOut - pwWork);
    m_kWork.resize(uiWorkLength);
    if (iOpen >= 0)
        m_kSpans[iOpen].end = static_cast<int>(uiWorkLength) - iLineFeeds;
    return iWidth;
}

// Breaks at the last blank of a line, or inside the word if it has none. With characters 10 wide
// and a width of 50, "abc defg" overflows at the e and becomes "abc\ndefg".
void ColorTextBlock::WrapWork(int iWrapWidth, int iTextWidth)
{
    if (iWrapWidth <= 0 || !m_pkFont || iTextWidth < iWrapWidth)
        return;
    int iLine = 0;
    size_t uiLineStart = 0;
    size_t uiLastBlank = std::u16string::npos;
    size_t i = 0;
    while (i < m_kWork.size()) {
        const char16_t ch = m_kWork[i];
        if (ch == u'\n') {
            iLine = 0;
            uiLastBlank = std::u16string::npos;
            uiLineStart = ++i;
            continue;
        }
        if (ch == u' ')
            uiLastBlank = i;
        iLine += m_pkFont->GetCharWidth(ch);
        // A single character wider than the line stays on its own line.
        if (iLine <= iWrapWidth || (uiLastBlank == std::u16string::npos && i == uiLineStart)) {
            ++i;
            continue;
        }
        const size_t uiBreak = uiLastBlank != std::u16string::npos ? uiLastBlank : i;
        if (m_kWork[uiBreak] == u' ') {
            const int iGlyph = GlyphIndexAt(m_kWork, uiBreak);
            m_kWork.erase(uiBreak, 1);
            // The blank was a glyph and the line feed replacing it is not, so later glyph indexes
            // drop by one. In "abc defg" a span [4, 8) over "defg" becomes [3, 7). A break inside
            // a word removes no glyph and leaves the spans alone.
            for (ColorSpan& kSpan : m_kSpans) {
                if (kSpan.start > iGlyph)
                    --kSpan.start;
                if (kSpan.end > iGlyph)
                    --kSpan.end;
            }
        }
        m_kWork.insert(uiBreak, 1, u'\n');
        iLine = 0;
        uiLastBlank = std::u16string::npos;
        // The scan goes back to just after the break, so the characters carried over are measured
        // again for the new line.
        i = uiLineStart = uiBreak + 1;
    }
}

void ColorTextBlock::LayoutText(std::u16string_view kText, const NiRGBA& kColor)
{
    const int iFirst = GetGlyphCount();
    // Glyphs of earlier calls count towards the capacity, so an appended text gets only the room
    // they left.
    const int iCapacity = std::min(m_iCapacity, ScreenQuad::MAX_QUADS);
    if (iFirst >= iCapacity || !m_pkFont)
        return;
    const GlyphMetrics kMetrics(*m_pkFont);
    const bool bMarkup = m_bMarkup;
    const int iTextWidth = bMarkup ? ParseTags(kText) : MeasureTextWidth(kText, *m_pkFont, 0);
    if (bMarkup)
        WrapWork(GetWidth(), iTextWidth);
    // Taken only after wrapping, because inserting line feeds may move the buffer of m_kWork.
    const std::u16string_view kParsed = bMarkup ? std::u16string_view(m_kWork) : kText;
    const int iLimit = std::min(GetWidth(), iTextWidth);
    const int iFontHeight = m_pkFont->GetHeight();
    const int iLeft = GetPosition().x + GetScreenOrigin().x;
    const int iTop = GetPosition().y + GetScreenOrigin().y;
    // The halves are taken separately: a width of 100 and a limit of 41 give 50 - 20 = 30.
    // ApplySize repeats this arithmetic, and the two must agree or a resize shifts the text by a
    // pixel.
    const int iStartX = iLeft + ((GetAlignment() & UI_ALIGN_CENTER_HORIZONTALLY) ? GetWidth() / 2 - iLimit / 2 : 0);
    int iPenX = iStartX;
    int iPenY = iTop + ((GetAlignment() & UI_ALIGN_CENTER_VERTICALLY) ? GetHeight() / 2 - iFontHeight / 2 : 0);
    // The box, read once: the glyphs stored below could, for all the
    // compiler knows, change the control's fields.
    const int iRight = iLeft + GetWidth();
    const int iBottom = iTop + GetHeight();
    const int iHeight = GetHeight();
    // Spans are in glyph order and do not overlap: the glyph k laid out by
    // this call takes the colour of the span holding k, else the call's.
    const ColorSpan* pkSpan = bMarkup ? m_kSpans.data() : nullptr;
    const ColorSpan* const pkSpansEnd = pkSpan ? pkSpan + m_kSpans.size() : nullptr;
    ScreenQuad& kQuads = *m_spQuads;
    // Room for every glyph the call may lay out, trimmed to those laid out
    // at the end (the capacity is reserved, so this allocates nothing). The
    // quad set grows at least twofold, so that a block whose texts lengthen
    // bit by bit is made anew a few times only.
    const int iRoom = iFirst + static_cast<int>(std::min(kParsed.size(), static_cast<size_t>(iCapacity - iFirst)));
    // A set of 16 quads that needs 20 grows to 32, but not past the capacity.
    if (iRoom > kQuads.GetCapacity())
        kQuads.Hold(std::min(iCapacity, std::max(iRoom, 2 * kQuads.GetCapacity())));
    m_kScreenRects.resize(static_cast<size_t>(iRoom));
    UIFloatRect* const pkScreenRects = m_kScreenRects.data();
    int iCount = iFirst;
    int iLine = 0;
    int iLineChars = 0;
    int iExtra = 0;
    int iWidest = 0;
    int iLongest = 0;
    for (const char16_t ch : kParsed) {
        if (iLine >= iLimit || iCount >= iCapacity)
            break;
        if (iPenX > iRight || iPenY > iBottom)
            continue;
        if (bMarkup && ch == u'\n') {
            iPenY += iFontHeight;
            iPenX = iStartX;
            iWidest = std::max(iWidest, iLine);
            iLongest = std::max(iLongest, iLineChars);
            iLine = iLineChars = 0;
            iExtra += iFontHeight;
            continue;
        }
        if (iExtra >= iHeight)
            continue;
        const int iAdvance = kMetrics.Advance(ch);
        // A glyph that would cross the limit marks the line as full, and the test at the top of
        // the loop then ends the layout. At 45 of 50 an advance of 10 does this.
        if (iLine + iAdvance > iLimit) {
            iLine = iLimit;
            continue;
        }
        const GlyphSize kSize = kMetrics.Size(ch);
        const GlyphRect kRect = kMetrics.Rect(ch);
        const auto fX = static_cast<float>(iPenX);
        const auto fY = static_cast<float>(iPenY);
        // The rectangle's fields are in the order top, left, bottom, right, so y comes before x.
        const UIFloatRect kScreen{fY, fX, fY + static_cast<float>(kSize.height), fX + static_cast<float>(kSize.width)};
        pkScreenRects[iCount] = kScreen;
        const int iGlyph = iCount - iFirst;
        // Glyph indexes only rise, so the span pointer never has to go back. Empty spans are
        // passed over here as well.
        while (pkSpan != pkSpansEnd && pkSpan->end <= iGlyph)
            ++pkSpan;
        kQuads.WriteQuad(iCount, kScreen, UIFloatRect{kRect.top, kRect.left, kRect.bottom, kRect.right},
                         pkSpan != pkSpansEnd && pkSpan->start <= iGlyph ? pkSpan->color : kColor);
        iPenX += iAdvance;
        iLine += iAdvance;
        ++iLineChars;
        ++iCount;
    }
    // GetGlyphCount reads this size, so the unused room has to go before anything else asks for
    // the count.
    m_kScreenRects.resize(static_cast<size_t>(iCount));
    // The three measures describe this call's text alone, even when it was appended. With a font
    // height of 16, two line feeds give a height of 48.
    m_iLongestLine = std::max(iLongest, iLineChars);
    m_iLaidOutWidth = std::max(iWidest, iLine);
    m_iLaidOutHeight = iFontHeight + iExtra;
    kQuads.EndQuadWrites(iFirst, iCount);
    // The blend follows the alpha of the last colour given to glyphs: the
    // last span that reached one, else the call's.
    float fAlpha = kColor.a;
    if (bMarkup) {
        for (const ColorSpan& kSpan : m_kSpans)
            if (kSpan.start < std::min(kSpan.end, iCount - iFirst))
                fAlpha = kSpan.color.a;
        m_kWork.clear();
        m_kSpans.clear();
    }
    kQuads.UpdateBlend(fAlpha);
}

// Walks back from the end and keeps the longest tail narrower than the box. With a width of 100
// and glyphs 30 wide, the last three remain.
void ColorTextBlock::LayoutTextEnd(std::u16string_view kText, const NiRGBA& kColor)
{
    if (!m_pkFont)
        return;
    int iWidth = 0;
    size_t uiStart = kText.size();
    while (uiStart > 0) {
        const int iGlyph = m_pkFont->GetGlyphSize(kText[uiStart - 1])->width;
        if (iWidth + iGlyph >= GetWidth())
            break;
        iWidth += iGlyph;
        --uiStart;
    }
    LayoutText(kText.substr(uiStart), kColor);
}

// Shifts the kept rectangles and passes them on to the quads, so both continue to describe the
// same positions.
void ColorTextBlock::Move(float fDx, float fDy)
{
    for (UIFloatRect& kRect : m_kScreenRects) {
        kRect.left += fDx;
        kRect.right += fDx;
        kRect.top += fDy;
        kRect.bottom += fDy;
    }
    m_spQuads->SetQuadRects(0, m_kScreenRects.data(), GetGlyphCount());
}

void ColorTextBlock::ApplyScreenOrigin(UIPoint kOrigin)
{
    // Relies on GetScreenOrigin still giving the old origin; were the new one already stored, the
    // difference would be 0 and the glyphs would stay behind.
    const UIPoint kDelta = kOrigin - GetScreenOrigin();
    if (!m_kScreenRects.empty())
        Move(static_cast<float>(kDelta.x), static_cast<float>(kDelta.y));
}

// Only moves the glyphs to the new centre; it neither wraps nor lays out again. Text that is not
// centred starts at the control's corner whatever the size, so it needs no move.
void ColorTextBlock::ApplySize(UISize kSize)
{
    const uint32_t uiCentre = GetAlignment() & (UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY);
    if (!uiCentre || m_kScreenRects.empty() || !m_pkFont)
        return;
    const int iTextWidth = std::min(kSize.width, MeasureTextWidth(m_kText, *m_pkFont, 0));
    int iX = GetPosition().x + GetScreenOrigin().x;
    int iY = GetPosition().y + GetScreenOrigin().y;
    if (uiCentre & UI_ALIGN_CENTER_HORIZONTALLY)
        iX += kSize.width / 2 - iTextWidth / 2;
    if (uiCentre & UI_ALIGN_CENTER_VERTICALLY)
        iY += kSize.height / 2 - m_pkFont->GetHeight() / 2;
    const UIFloatRect& kFirst = m_kScreenRects.front();
    // The first glyph marks where the text starts now, and all glyphs shift by its distance from
    // the new start.
    Move(static_cast<float>(iX - static_cast<int>(kFirst.left)), static_cast<float>(iY - static_cast<int>(kFirst.top)));
}

void ColorTextBlock::Draw(UIOverlay* pkOverlay) { m_spQuads->Draw(pkOverlay); }
