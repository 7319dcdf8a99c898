/*
 * Lays out one line of a text area and finds the bracketed links in it. SetLine sets the text in
 * the normal colour, then walks it while adding up character widths; ClosePiece turns each link
 * piece into a recoloured range, an invisible button and a text reported to the area. The caller's
 * bInLink flag carries an open link from line to line, so lines must be laid out in text order. A
 * click on a button goes back to the area with the link's index, which is the button's control id.
 */
#include "ui/framework/widgets/text_area_line.h"

#include "ui/framework/templates/template_records.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/invisible_button.h"

namespace {

// The colour's own alpha is ignored; the row's text alpha takes its place.
NiRGBA WithAlpha(const TemplateColor& c, float fAlpha) { return NiRGBA{c.r, c.g, c.b, fAlpha}; }

}  // namespace

TextAreaLine::TextAreaLine(UIPoint kPosition, UIFont* pkFont, int iRow, int iWidth, int iHeight,
                           const TextAreaTemplate& kTemplate, TextLinkArea* pkArea, bool bLinks, char16_t wOpen,
                           char16_t wClose)
    : UIControl(kPosition, iRow, iWidth, iHeight, 0, nullptr),
      m_pkFont(pkFont),
      m_kTemplate(kTemplate),
      m_pkArea(pkArea),
      m_bLinks(bLinks),
      m_wOpen(wOpen),
      m_wClose(wClose)
{
    if (pkFont)
        m_spBlock = std::make_unique<ColorTextBlock>(iRow, iWidth, iHeight, pkFont, kTextCapacity, false, 0);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

TextAreaLine::~TextAreaLine() = default;

void TextAreaLine::SetLine(const char16_t* pwText, int iCount, int iFirstLinkIndex, bool& bInLink,
                           bool bStrippedBlank)
{
    m_kButtons.clear();
    if (m_spBlock)
        m_spBlock->Clear();
    m_kText.assign(pwText ? pwText : u"", pwText && iCount > 0 ? static_cast<size_t>(iCount) : 0);
    if (!m_spBlock)
        return;
    // The whole line gets the normal colour first, because ClosePiece then recolours only the link
    // ranges.
    m_spBlock->SetText(m_kText.c_str(), WithAlpha(m_kTemplate.colorNormal, GetTextAlpha()));
    if (!m_bLinks)
        return;
    m_iFirstLinkIndex = iFirstLinkIndex;
    m_iLinkCount = 0;
    m_iPieces = 0;
    const bool bStartedInLink = bInLink;
    // If the line starts inside a link, no open bracket sets these, and the zeros make the piece
    // begin at the left edge.
    int iPieceStart = 0;
    int iPieceX = 0;
    int iX = 0;
    for (int i = 0; i < static_cast<int>(m_kText.size()); ++i) {
        const char16_t wChar = m_kText[static_cast<size_t>(i)];
        const int iAdvance = m_pkFont->GetCharWidth(wChar);
        // An open bracket inside a link is plain text, so "[a[b]" is one link with the text "a[b".
        // A close bracket outside a link is ignored.
        if (wChar == m_wOpen && !bInLink) {
            bInLink = true;
            iPieceStart = i;
            iPieceX = iX;
        } else if (wChar == m_wClose && bInLink) {
            // With characters 6 wide, "a[b]" gives a button from 6 to 18 + 6 + 1 = 25. The link is
            // counted after the call, since ClosePiece uses the count so far for the button's id.
            ClosePiece(iPieceStart, i + 1, iPieceX, iX + iAdvance + 1, bStartedInLink, bStrippedBlank);
            ++m_iLinkCount;
            bInLink = false;
        }
        iX += iAdvance;
    }
    // The link goes on past this line, so it gets a button here but isn't counted; its next piece
    // then receives the same index.
    if (bInLink)
        ClosePiece(iPieceStart, static_cast<int>(m_kText.size()), iPieceX, iX, bStartedInLink, bStrippedBlank);
}

void TextAreaLine::ClosePiece(int iStart, int iEnd, int iLeft, int iRight, bool bStartedInLink, bool bStrippedBlank)
{
    auto spButton = std::make_unique<InvisibleButton>(UIPoint{iLeft, 0}, iRight - iLeft, GetHeight(),
                                                      m_iFirstLinkIndex + m_iLinkCount, -1, nullptr, 0);
    spButton->SetScreenOrigin(GetScreenOrigin() + GetPosition());
    m_kButtons.push_back(std::move(spButton));
    m_spBlock->SetColorRange(WithAlpha(m_kTemplate.colorActive, GetTextAlpha()), iStart, iEnd);
    if (m_pkArea) {
        // The brackets are not part of the link's text; a piece that began
        // on an earlier line has no open bracket here.
        const bool bContinuation = bStartedInLink && m_iPieces == 0;
        // If the line "foo] [bar]" continues a link, the first piece starts at 0 and gives "foo"
        // as a continuation; the second starts at 5, skips its bracket and gives "bar" as a new
        // link.
        const int iTextStart = bContinuation ? iStart : iStart + 1;
        int iTextEnd = iEnd;
        if (iTextEnd > iTextStart && m_kText[static_cast<size_t>(iTextEnd - 1)] == m_wClose)
            --iTextEnd;
        m_pkArea->AddLinkText(m_kText.substr(static_cast<size_t>(iTextStart),
                                             static_cast<size_t>(std::max(0, iTextEnd - iTextStart))),
                              bContinuation, bStrippedBlank);
    }
    ++m_iPieces;
}

void TextAreaLine::Draw(UIOverlay* pkOverlay)
{
    if (m_spBlock)
        m_spBlock->DrawIfVisible(pkOverlay);
}

bool TextAreaLine::OnLeftButtonDown(UIPoint kPoint)
{
    if (!m_bLinks)
        return false;
    for (const auto& spButton : m_kButtons) {
        if (!spButton->HitTest(kPoint))
            continue;
        // The area's handler may lead to a new text, which clears m_kButtons, so the loop must
        // return without touching the buttons again.
        if (m_pkArea)
            m_pkArea->OnLinkClicked(spButton->GetControlId());
        return true;
    }
    return false;
}

void TextAreaLine::ApplyTextAlpha(float fAlpha)
{
    if (m_spBlock)
        m_spBlock->SetAlpha(fAlpha);
}

void TextAreaLine::ApplyScreenOrigin(UIPoint kOrigin)
{
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(kOrigin + GetPosition());
}

void TextAreaLine::ApplySize(UISize kSize)
{
    if (m_spBlock)
        m_spBlock->SetSize(kSize);
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

void TextAreaLine::ApplyPosition(UIPoint kPosition)
{
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(GetScreenOrigin() + kPosition);
}
