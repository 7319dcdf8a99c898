/*
 * Shows a long text as word-wrapped lines, with an optional scroll bar and clickable links. New
 * text, a resize or a scroll ends in Layout, which wraps the whole text again from its first
 * character and hands each line to a TextAreaLine; lines out of view go to a scratch row. While
 * they are laid out, the lines report their links through AddLinkText, so m_kLinks fills in text
 * order, and a click returns through OnLinkClicked to the window. Layout reads m_kLayoutSize, the
 * visible line count and the scroll position, so those must be set before it runs.
 */
#include "ui/framework/widgets/text/text_area.h"

#include <algorithm>

#include "ui/framework/widgets/widget_factory.h"
#include "util/text/code_page.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/text_measure.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

namespace {

constexpr int kJapaneseCodePage = 932;

// The line feed is left out on purpose: the blank skipping in Layout must stop at it, or empty
// lines in the text would be swallowed.
bool IsLeadingBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\v'; }

char16_t OpenBracketOf(char c) { return c == '{' || c == '<' ? static_cast<char16_t>(c) : u'['; }

char16_t CloseBracketOf(char16_t wOpen) { return wOpen == u'{' ? u'}' : wOpen == u'<' ? u'>' : u']'; }

}  // namespace

// m_wClose is computed from the member m_wOpen, not from the parameter, so m_wOpen has to stay
// declared before m_wClose in the class.
TextArea::TextArea(UIPoint kPosition, int iControlId, int iWidth, int iHeight, const TextAreaTemplate& kTemplate,
                   WidgetFactory& kFactory, UIWindowBase* pkWindow, bool bLinks, DataStoreText* pkTextBinding,
                   uint32_t uiAlignment, char cOpenBracket)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_kTemplate(kTemplate),
      m_pkFont(kFactory.Templates().FindFont(kTemplate.fontName.c_str())),
      m_pkNotify(pkWindow),
      m_bLinks(bLinks),
      m_wOpen(OpenBracketOf(cOpenBracket)),
      m_wClose(CloseBracketOf(m_wOpen)),
      m_pkTextBinding(pkTextBinding),
      m_kLayoutSize{iWidth, iHeight}
{
    if (!kTemplate.scrollbarTemplate.IsEmpty())
        m_spScrollbar =
            kFactory.CreateVerticalScrollbar(kTemplate.scrollbarTemplate.c_str(), 0, UIPoint{0, 0}, iHeight);
    if (m_spScrollbar) {
        m_iScrollbarWidth = m_spScrollbar->GetWidth();
        m_spScrollbar->SetPosition(UIPoint{iWidth - m_iScrollbarWidth, 0});
    }
    if (!kTemplate.backgroundTemplate.IsEmpty())
        m_spBackground =
            kFactory.CreateFullResizeImage(kTemplate.backgroundTemplate.c_str(), 0, UIPoint{0, 0}, iHeight, iWidth, 0);
    // The scratch row must exist before ApplySize, because the Layout it runs may already send
    // lines to it. It is never drawn or hit tested.
    m_spScratch = MakeRow(0);
    ApplySize(UISize{iWidth, iHeight});
}

TextArea::~TextArea() = default;

// Rows are spaced by font height plus padding: with an offset of 4, a height of 14 and a padding
// of 2, row 3 starts at 4 + 3 * 16 = 52. The width comes from m_kLayoutSize, so ApplySize stores
// the new size there before it asks for more rows.
std::unique_ptr<TextAreaLine> TextArea::MakeRow(int iIndex)
{
    const int iLineHeight = m_pkFont ? m_pkFont->GetHeight() : 0;
    const UIPoint kOffset = m_kTemplate.textOffset;
    auto spRow = std::make_unique<TextAreaLine>(
        UIPoint{kOffset.x, kOffset.y + iIndex * (iLineHeight + m_kTemplate.linePadding)}, m_pkFont, iIndex,
        std::max(0, m_kLayoutSize.width - 2 * kOffset.x), iLineHeight, m_kTemplate, this, m_bLinks, m_wOpen,
        m_wClose);
    // Rows can be added long after the alpha and origin were handed to the existing ones, so a new
    // row has to catch up here.
    spRow->SetTextAlpha(GetTextAlpha());
    spRow->SetScreenOrigin(GetScreenOrigin() + GetPosition());
    return spRow;
}

void TextArea::SetText(const char* pcText)
{
    m_kText = pcText ? pcText : "";
    m_kWide.clear();
    if (!m_kText.empty()) {
        const int iBytes = static_cast<int>(m_kText.size());
        // Room for one wide unit per byte and one more; the string is cut to the real length after
        // the conversion. A negative result counts as no text.
        m_kWide.resize(static_cast<size_t>(iBytes) + 1);
        const int iUnits = CodePageToWide(m_kWide.data(), iBytes + 1, m_kText.c_str(), iBytes);
        m_kWide.resize(static_cast<size_t>(std::max(iUnits, 0)));
        // Layout reads the scroll position, so it is reset first. For an empty text Layout resets
        // it itself.
        if (m_spScrollbar)
            m_spScrollbar->SetTop(0);
    }
    Layout();
}

void TextArea::ScrollTo(int iLine)
{
    if (!m_spScrollbar)
        return;
    m_spScrollbar->SetTop(iLine == -1 ? m_iTotalLines - m_iVisibleLines : iLine);
    Layout();
}

int TextArea::GetScrollTop() const { return m_spScrollbar ? m_spScrollbar->GetTop() : 0; }

const std::string* TextArea::GetLinkText(int iIndex) const
{
    return iIndex >= 0 && iIndex < static_cast<int>(m_kLinks.size()) ? &m_kLinks[static_cast<size_t>(iIndex)]
                                                                       : nullptr;
}

void TextArea::AddLinkText(const std::u16string& kText, bool bContinuation, bool bStrippedBlank)
{
    char acNarrow[kLinkTextBytes + 1];
    const int iBytes =
        WideToCodePage(acNarrow, kLinkTextBytes + 1, kText.c_str(), static_cast<int>(kText.size()));
    // The result is clamped to the buffer, so a failed conversion gives an empty text. The link is
    // still stored, which keeps the indexes in m_kLinks in step with the ids of the link buttons.
    const std::string_view kNarrow(acNarrow, static_cast<size_t>(std::clamp(iBytes, 0, kLinkTextBytes)));
    if (!bContinuation || m_kLinks.empty()) {
        m_kLinks.emplace_back(kNarrow);
        return;
    }
    std::string& kLast = m_kLinks.back();
    // Layout drops the blanks at the start of a line, so one space is put back between the parts:
    // "[foo" and "bar]" with a blank skipped between them become "foo bar".
    if (bStrippedBlank)
        kLast += ' ';
    kLast += kNarrow;
}

void TextArea::OnLinkClicked(int iLinkIndex)
{
    m_iClickedLink = iLinkIndex;
    if (m_pkNotify)
        m_pkNotify->OnControlClicked(this);
    // The index is valid only during the notification; afterwards GetClickedLink gives -1 again.
    m_iClickedLink = -1;
}

TextAreaLine& TextArea::RowForLine(int iLine, int iTop)
{
    const int iRow = iLine - iTop;
    if (iRow < 0 || iRow >= m_iVisibleLines || iRow >= static_cast<int>(m_kRows.size()))
        return *m_spScratch;
    return *m_kRows[static_cast<size_t>(iRow)];
}

void TextArea::Layout()
{
    if (!m_pkFont)
        return;
    bool bInLink = false;
    if (m_kWide.empty()) {
        if (m_spScrollbar) {
            m_spScrollbar->SetRange(0, 0, 0);
            m_spScrollbar->SetTop(0);
        }
        for (auto& spRow : m_kRows) {
            spRow->SetLine(u"", 0, 0, bInLink, false);
            spRow->SetTextAlpha(GetTextAlpha());
        }
        m_iTotalLines = 0;
        return;
    }
    // The links are collected anew on each pass. Lines above the view must be laid out too, since
    // a link's index counts from the start of the text.
    m_kLinks.clear();
    const int iTop = GetScrollTop();
    // The scroll bar's width is taken off even when the bar is not drawn. Otherwise the wrapping
    // would depend on the line count, which itself depends on the wrapping.
    const int iUsable = m_kLayoutSize.width - 2 * m_kTemplate.textOffset.x - m_iScrollbarWidth;
    const bool bBlankRule = !(MultibyteEnabled && CodePage == kJapaneseCodePage);
    const int iLength = static_cast<int>(m_kWide.size());
    const std::u16string_view kWide(m_kWide);
    int iPos = 0;
    int iLine = 0;
    int iFirstLink = 0;
    while (iPos < iLength) {
        bool bStripped = false;
        while (iPos < iLength && IsLeadingBlank(kWide[static_cast<size_t>(iPos)])) {
            ++iPos;
            bStripped = true;
        }
        const std::u16string_view kRest = kWide.substr(static_cast<size_t>(iPos));
        const int iCount = FitTextToWidth(kRest, *m_pkFont, iUsable, 0, iLength - iPos, bBlankRule);
        // Without this stop iPos would not advance and the loop would never end; the index iCount
        // - 1 below also needs a count of at least one.
        if (iCount <= 0)
            break;
        // The line feed ends the line without being shown.
        const int iShown = kRest[static_cast<size_t>(iCount - 1)] == u'\n' ? iCount - 1 : iCount;
        TextAreaLine& kRow = RowForLine(iLine, iTop);
        kRow.SetLine(kRest.data(), iShown, iFirstLink, bInLink, bStripped);
        // Only links closed on the line are counted, so a link that runs on keeps its index on the
        // next line. If link 0 opens on one line and closes on the next, a second link on that
        // next line gets index 1.
        iFirstLink += kRow.GetLinkCount();
        iPos += iCount;
        ++iLine;
    }
    m_iTotalLines = iLine;
    const int iShownRows = std::clamp(iLine - iTop, 0, static_cast<int>(m_kRows.size()));
    bool bNoLink = false;
    for (size_t i = static_cast<size_t>(iShownRows); i < m_kRows.size(); ++i)
        m_kRows[i]->SetLine(u"", 0, 0, bNoLink, false);
    if (m_spScrollbar)
        m_spScrollbar->SetRange(m_iTotalLines, m_iVisibleLines, 1);
}

void TextArea::ApplySize(UISize kSize)
{
    const UIPoint kBase = GetScreenOrigin() + GetPosition();
    if (m_spScrollbar) {
        m_spScrollbar->SetPosition(UIPoint{m_kTemplate.scrollbarOffset.x + kSize.width - m_iScrollbarWidth,
                                           m_kTemplate.scrollbarOffset.y});
        m_spScrollbar->SetSize(UISize{m_iScrollbarWidth + m_kTemplate.scrollbarSizeOffset.x,
                                      m_kTemplate.scrollbarSizeOffset.y + kSize.height});
        m_spScrollbar->SetScreenOrigin(kBase);
    }
    if (m_spBackground)
        m_spBackground->SetSize(kSize);
    // Layout and MakeRow work from this copy, so it is set before either runs.
    m_kLayoutSize = kSize;
    const int iRowWidth = std::max(0, kSize.width - 2 * m_kTemplate.textOffset.x);
    for (auto& spRow : m_kRows)
        spRow->SetSize(UISize{iRowWidth, spRow->GetHeight()});
    const int iStep = m_pkFont ? m_pkFont->GetHeight() + m_kTemplate.linePadding : 0;
    // A height of 200 with an offset of 4 and a step of 16 gives (200 - 8) / 16 = 12 whole lines.
    // Without a font the step is 0 and no line is visible.
    m_iVisibleLines = iStep > 0 ? std::max(0, (kSize.height - 2 * m_kTemplate.textOffset.y) / iStep) : 0;
    // Rows are only ever added. After the area shrinks the surplus stays in m_kRows, which is why
    // drawing and hit testing stop at m_iVisibleLines.
    while (static_cast<int>(m_kRows.size()) < m_iVisibleLines)
        m_kRows.push_back(MakeRow(static_cast<int>(m_kRows.size())));
    Layout();
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

void TextArea::Update()
{
    if (m_pkTextBinding && m_pkTextBinding->changed)
        SetText(m_pkTextBinding->text.c_str());
}

void TextArea::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->DrawIfVisible(pkOverlay);
    if (m_spScrollbar && m_iTotalLines > m_iVisibleLines)
        m_spScrollbar->DrawIfVisible(pkOverlay);
    const size_t uiCount = std::min(m_kRows.size(), static_cast<size_t>(m_iVisibleLines));
    for (size_t i = 0; i < uiCount; ++i)
        m_kRows[i]->DrawIfVisible(pkOverlay);
}

void TextArea::Refresh()
{
    if (m_spBackground)
        m_spBackground->Refresh();
}

// The event goes to the scroll bar through a pointer to the dispatch method. Wrapping the whole
// text is costly, so it is repeated only if the event moved the top line.
void TextArea::ScrollAndLayout(UIPoint kPoint, void (UIControl::*pfnDispatch)(UIPoint))
{
    if (!m_spScrollbar)
        return;
    const int iTop = m_spScrollbar->GetTop();
    ((*m_spScrollbar).*pfnDispatch)(kPoint);
    if (m_spScrollbar->GetTop() != iTop)
        Layout();
}

void TextArea::OnMouseMove(UIPoint kPoint) { ScrollAndLayout(kPoint, &UIControl::DispatchMouseMove); }

void TextArea::OnButtonUp(UIPoint kPoint) { ScrollAndLayout(kPoint, &UIControl::DispatchButtonUp); }

bool TextArea::OnLeftButtonDown(UIPoint kPoint)
{
    if (m_spScrollbar && m_spScrollbar->HitTest(kPoint)) {
        m_spScrollbar->DispatchLeftButtonDown(kPoint);
        Layout();
        return true;
    }
    const size_t uiCount = std::min(m_kRows.size(), static_cast<size_t>(m_iVisibleLines));
    for (size_t i = 0; i < uiCount; ++i)
        if (m_kRows[i]->HitTest(kPoint))
            return m_kRows[i]->DispatchLeftButtonDown(kPoint);
    return false;
}

void TextArea::ApplyAlpha(float fAlpha)
{
    if (m_spBackground)
        m_spBackground->SetAlpha(fAlpha);
    if (m_spScrollbar)
        m_spScrollbar->SetAlpha(fAlpha);
}

void TextArea::ApplyTextAlpha(float fAlpha)
{
    for (auto& spRow : m_kRows)
        spRow->SetTextAlpha(fAlpha);
    m_spScratch->SetTextAlpha(fAlpha);
}

// Joins the incoming origin with the stored position; ApplyPosition does the reverse with the
// incoming position and the stored origin.
void TextArea::ApplyScreenOrigin(UIPoint kOrigin) { PlaceChildren(kOrigin + GetPosition()); }

void TextArea::ApplyPosition(UIPoint kPosition) { PlaceChildren(GetScreenOrigin() + kPosition); }

void TextArea::PlaceChildren(UIPoint kBase)
{
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kBase);
    if (m_spScrollbar)
        m_spScrollbar->SetScreenOrigin(kBase);
    for (auto& spRow : m_kRows)
        spRow->SetScreenOrigin(kBase);
}
