/*
 * A text box made of single-line controls, each drawing one wrapped row through its own text
 * block. EditBox::SetText converts the text to wide characters and RebuildLines breaks it to the
 * box's width and hands the rows in view to the lines. Resize works out how many rows fit, adds
 * missing lines and then rebuilds, so the constructor ends with it. Update watches the bound text
 * and colour values and passes changes on. Lines keep positions relative to the box, which gives
 * them its screen corner as their origin.
 */
#include "ui/framework/widgets/text/edit_box.h"

#include <cwctype>

#include "ui/framework/widgets/widget_factory.h"
#include "util/text/code_page.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/text_measure.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/resize_image.h"

// Without a font no text block is made, and the other methods then do no drawing work but still
// keep the text and the hit area.
EditBoxLine::EditBoxLine(UIPoint kPosition, UIFont* pkFont, int iControlId, int iWidth, int iHeight,
                         const EditBoxTemplate& kTemplate, EditBox& kBox)
    : UIControl(kPosition, iControlId, iWidth, iHeight, 0, kBox.GetWindow()), m_kTemplate(kTemplate)
{
    if (pkFont)
        m_spBlock = std::make_unique<ColorTextBlock>(iControlId, iWidth, iHeight, pkFont, kCapacity, false, 0);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

EditBoxLine::~EditBoxLine() = default;

void EditBoxLine::SetText(const char16_t* pwText, int iCount)
{
    // The row is a slice of a longer text with no terminator at its end, so it is copied to give
    // the block a string that ends after iCount units.
    m_kText.assign(pwText, static_cast<size_t>(iCount));
    if (!m_spBlock)
        return;
    m_spBlock->Clear();
    const TemplateColor& c = m_kTemplate.colorNormal;
    // The colour comes from the template and only the alpha from the control, so setting text
    // replaces a colour given by SetColor.
    const NiRGBA kColor{c.r, c.g, c.b, GetTextAlpha()};
    m_spBlock->SetText(m_kText.c_str(), kColor);
    m_spBlock->SetColorRange(kColor, 0, iCount);
}

void EditBoxLine::Clear()
{
    m_kText.clear();
    if (m_spBlock)
        m_spBlock->Clear();
}

void EditBoxLine::SetColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    if (m_spBlock)
        m_spBlock->SetColor(NiRGBA{fRed, fGreen, fBlue, fAlpha});
}

void EditBoxLine::Draw(UIOverlay* pkOverlay)
{
    if (m_spBlock)
        m_spBlock->Draw(pkOverlay);
}

void EditBoxLine::ApplyTextAlpha(float fAlpha)
{
    if (m_spBlock)
        m_spBlock->SetAlpha(fAlpha);
}

void EditBoxLine::ApplyScreenOrigin(UIPoint kOrigin)
{
    // The new origin arrives as the argument and is joined with the position the line already has;
    // ApplyPosition does the reverse.
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(kOrigin + GetPosition());
}

void EditBoxLine::ApplyPosition(UIPoint kPosition)
{
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(GetScreenOrigin() + kPosition);
}

void EditBoxLine::ApplySize(UISize kSize)
{
    if (m_spBlock)
        m_spBlock->SetSize(kSize);
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

EditBox::EditBox(UIPoint kPosition, WidgetFactory& kFactory, int iControlId, int iWidth, int iHeight, int iCapacity,
                 const EditBoxTemplate& kTemplate, UIWindowBase* pkWindow, DataStoreText* pkTextValue,
                 uint32_t uiAlignment, DataStoreColor* pkColorValue)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_kTemplate(kTemplate),
      m_iCapacity(iCapacity),
      m_pkFont(kFactory.Templates().FindFont(kTemplate.fontName.c_str())),
      m_iWidth(iWidth),
      m_pkTextValue(pkTextValue),
      m_pkColorValue(pkColorValue)
{
    if (!kTemplate.backgroundTemplate.IsEmpty())
        m_spBackground = kFactory.CreateFullResizeImage(kTemplate.backgroundTemplate.c_str(), kBackgroundId,
                                                      UIPoint{0, 0}, iHeight, iWidth, 0);
    Resize(UISize{iWidth, iHeight});
}

// Defined here because the owned image type is complete in this file, as unique_ptr needs for
// deletion.
EditBox::~EditBox() = default;

EditBoxLine* EditBox::GetLine(int iIndex) const
{
    // Lines left over from a larger size can be returned too, since the limit is the number made,
    // not the number visible.
    return iIndex >= 0 && iIndex < GetLineCount() ? m_kLines[iIndex].get() : nullptr;
}

int EditBox::LineHeight() const { return m_pkFont ? m_pkFont->GetHeight() : 0; }

void EditBox::SetText(const char* pcText)
{
    // Null is taken as empty text. The capacity follows the text's length in bytes plus one,
    // replacing the one given at construction, and later serves as the character limit when
    // fitting rows.
    m_kText = pcText ? pcText : "";
    if (!m_kText.empty()) {
        m_iCapacity = static_cast<int>(m_kText.size()) + 1;
        m_kWide.assign(m_kText.size() + 1, u'\0');
        const int iCount = CodePageToWide(m_kWide.data(), static_cast<int>(m_kWide.size()), m_kText.c_str(), -1);
        m_kWide.resize(static_cast<size_t>(iCount > 0 ? iCount : 0));
        // New text starts from its first row.
        m_iTopLine = 0;
    } else {
        m_kWide.clear();
        m_iCapacity = 0;
    }
    RebuildLines();
}

void EditBox::Resize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(kSize);
    for (auto& spLine : m_kLines)
        spLine->SetSize(UISize{kSize.width - 2 * m_kTemplate.textOffset.x, spLine->GetHeight()});
    const int iStep = LineHeight() + m_kTemplate.linePadding;
    // With a height of 200, an offset of 5 and a step of 19, (200 - 10) / 19 gives 10 rows.
    // Without a font or a positive step there are none, which also avoids a division by zero.
    m_iVisibleLines = m_pkFont && iStep > 0 ? (kSize.height - 2 * m_kTemplate.textOffset.y) / iStep : 0;
    if (m_iVisibleLines < 0)
        m_iVisibleLines = 0;
    // Lines are added but not removed when the box shrinks; Draw and the mouse handling stop at
    // m_iVisibleLines. A new line is placed by its index and takes over the box's alpha and
    // origin.
    while (GetLineCount() < m_iVisibleLines) {
        const int i = GetLineCount();
        auto spLine = std::make_unique<EditBoxLine>(
            UIPoint{m_kTemplate.textOffset.x, m_kTemplate.textOffset.y + i * iStep}, m_pkFont, i,
            m_iWidth + m_kTemplate.scrollbarOffset.x, LineHeight(), m_kTemplate, *this);
        spLine->SetTextAlpha(GetTextAlpha());
        spLine->SetScreenOrigin(GetScreenOrigin() + GetPosition());
        m_kLines.push_back(std::move(spLine));
    }
    // Stored before the rebuild, which wraps to this width.
    m_iWidth = kSize.width;
    RebuildLines();
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

void EditBox::ApplySize(UISize kSize) { Resize(kSize); }

// Wraps the whole text, even past the last visible row, so that m_iTotalLines covers all of it.
// Only rows from m_iTopLine on that fit the view reach a line.
void EditBox::RebuildLines()
{
    if (!m_pkFont)
        return;
    m_iTotalLines = 0;
    int iShown = 0;
    if (!m_kWide.empty() && m_iCapacity != 0) {
        const int iWrap = m_iWidth - 2 * m_kTemplate.textOffset.x;
        const int iLength = static_cast<int>(m_kWide.size());
        int iPos = 0;
        while (iPos < iLength) {
            int n = FitTextToWidth(std::u16string_view(m_kWide).substr(static_cast<size_t>(iPos)), *m_pkFont, iWrap,
                                   0, m_iCapacity);
            // If nothing fits, the position could not advance and the loop would not end, so the
            // rest is dropped.
            if (n == 0)
                break;
            // Each skipped blank moves iPos up and n down by one, so after the addition below the
            // row has advanced by exactly the fitted length. With n = 3 and two leading blanks,
            // iPos gains 2 and then 1. A newline is not skipped.
            while (iPos < iLength && n >= 0 && m_kWide[iPos] != u'\n' && std::iswspace(m_kWide[iPos])) {
                ++iPos;
                --n;
            }
            if (n > 0) {
                const int iLine = m_iTotalLines - m_iTopLine;
                if (iLine >= 0 && iLine < m_iVisibleLines && iShown < GetLineCount()) {
                    m_kLines[iShown++]->SetText(m_kWide.c_str() + iPos, n);
                }
            }
            // Here n can be -1, when blanks filled the fitted row and one beyond it was skipped;
            // adding it steps back to the start of the next row.
            iPos += n;
            ++m_iTotalLines;
        }
    }
    // Lines without a row are emptied, or they would go on showing the previous text.
    for (int i = iShown; i < GetLineCount(); ++i) {
        m_kLines[i]->SetText(u"", 0);
        m_kLines[i]->SetTextAlpha(GetTextAlpha());
    }
}

void EditBox::Update()
{
    if (m_pkTextValue && m_pkTextValue->changed)
        SetText(m_pkTextValue->text.c_str());
    // The colour comes after the text because SetText gives the lines the template's colour again.
    if (m_pkColorValue && m_pkColorValue->changed)
        for (auto& spLine : m_kLines)
            spLine->SetColor(m_pkColorValue->r, m_pkColorValue->g, m_pkColorValue->b, GetTextAlpha());
}

void EditBox::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->DrawIfVisible(pkOverlay);
    const int iCount = std::min(m_iVisibleLines, GetLineCount());
    for (int i = 0; i < iCount; ++i)
        m_kLines[i]->DrawIfVisible(pkOverlay);
}

bool EditBox::OnLeftButtonDown(UIPoint kPoint)
{
    const int iCount = std::min(m_iVisibleLines, GetLineCount());
    for (int i = 0; i < iCount; ++i)
        if (m_kLines[i]->HitTest(kPoint)) {
            m_kLines[i]->DispatchLeftButtonDown(kPoint);
            break;
        }
    return false;
}

void EditBox::ApplyAlpha(float fAlpha)
{
    if (m_spBackground)
        m_spBackground->SetAlpha(fAlpha);
}

void EditBox::ApplyTextAlpha(float fAlpha)
{
    // This reaches every line made, including those out of view, so they are right when the box
    // grows again.
    for (auto& spLine : m_kLines)
        spLine->SetTextAlpha(fAlpha);
}

void EditBox::ApplyScreenOrigin(UIPoint kOrigin)
{
    // The lines get the box's corner and add their own offsets to it.
    const UIPoint kBase = kOrigin + GetPosition();
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kBase);
    for (auto& spLine : m_kLines)
        spLine->SetScreenOrigin(kBase);
}

void EditBox::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kBase);
    for (auto& spLine : m_kLines)
        spLine->SetScreenOrigin(kBase);
}
