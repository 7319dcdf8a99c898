/*
 * Keeps one text in a narrow and a wide form and hands the wide form, with the colour, to a text
 * block that lays it out and draws it. Every new text goes through SetText, which cuts it to the
 * capacity, converts it and ends in Refresh. Update feeds bound values into SetText and SetColor.
 * A label made without a font has no block: it still stores text and colour, but draws nothing and
 * measures 0.
 */
#include "ui/framework/widgets/label.h"

#include <algorithm>
#include <cstring>

#include "util/text/code_page.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/text/color_text_block.h"

Label::Label(UIPoint kPosition, int iControlId, int iWidth, int iHeight, UIFont* pkFont, const NiRGBA& kColor,
             const char* pcText, int iCapacity, bool bKeepEnd, bool bCentred, DataStoreText* pkTextBinding,
             DataStoreColor* pkColorBinding, uint32_t uiAlignment, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_iCapacity(std::max(iCapacity, 1)),
      m_kColor(kColor),
      m_pkTextBinding(pkTextBinding),
      m_pkColorBinding(pkColorBinding)
{
    if (pkFont)
        m_spBlock = std::make_unique<ColorTextBlock>(iControlId, iWidth, iHeight, pkFont, m_iCapacity, bKeepEnd,
                                                     uiAlignment | (bCentred ? uint32_t{UI_ALIGN_CENTER_HORIZONTALLY} : 0u));
    // One more than the capacity, because SetText converts into a buffer of that size.
    m_kWide.reserve(m_iCapacity + 1);
    m_kNarrow.reserve(m_iCapacity + 1);
    SetColor(kColor);
    SetText(-1, pcText ? pcText : "");
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

Label::~Label() = default;

void Label::SetText(int iLength, const char* pcText)
{
    if (!pcText)
        pcText = "";
    // The -1 has to be resolved before the range test, which would otherwise turn it into the full
    // capacity. With a capacity of 5, "abcdefg" gives 7 and is then cut to 5.
    if (iLength == -1)
        iLength = static_cast<int>(std::strlen(pcText));
    if (iLength < 0 || iLength > m_iCapacity)
        iLength = m_iCapacity;
    // Stops at the terminator when the length asked for is longer than the text: length 8 with
    // "abc" gives 3 bytes.
    const int iBytes = static_cast<int>(strnlen(pcText, static_cast<size_t>(iLength)));
    // The conversion writes straight into the buffer, so it is grown to full size first and cut to
    // the units written afterwards.
    m_kWide.resize(static_cast<size_t>(m_iCapacity) + 1);
    const int iUnits = CodePageToWide(m_kWide.data(), m_iCapacity + 1, pcText, iBytes);
    m_kWide.resize(static_cast<size_t>(iUnits));
    m_kNarrow.assign(pcText, static_cast<size_t>(iBytes));
    Refresh();
}

void Label::SetColor(const NiRGBA& kColor)
{
    if (m_spBlock)
        m_spBlock->SetColor(kColor);
    m_kColor = kColor;
    // The alpha of the colour passed in is not kept; the control's text alpha takes its place.
    m_kColor.a = GetTextAlpha();
    SetAlpha(GetAlpha());
}

void Label::Refresh()
{
    if (!m_spBlock)
        return;
    m_spBlock->Clear();
    m_spBlock->SetText(m_kWide.c_str(), m_kColor);
}

void Label::Update()
{
    // An unchanged binding is skipped, which saves converting and laying out the same text at each
    // update.
    if (m_pkTextBinding && (m_pkTextBinding->changed || m_bForceRefresh))
        SetText(-1, m_pkTextBinding->text.c_str());
    if (m_pkColorBinding && (m_pkColorBinding->changed || m_bForceRefresh))
        SetColor(NiRGBA{m_pkColorBinding->r, m_pkColorBinding->g, m_pkColorBinding->b, GetTextAlpha()});
    // Cleared after both tests, so one forced refresh takes the text and the colour.
    m_bForceRefresh = false;
}

void Label::Draw(UIOverlay* pkOverlay)
{
    if (m_spBlock)
        m_spBlock->Draw(pkOverlay);
}

void Label::ApplyTextAlpha(float fAlpha)
{
    if (m_spBlock)
        m_spBlock->SetAlpha(fAlpha);
    // Stored as well, because Refresh passes this colour to the block again.
    m_kColor.a = fAlpha;
}

void Label::ApplyScreenOrigin(UIPoint kOrigin)
{
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(kOrigin + GetPosition());
}

void Label::ApplyPosition(UIPoint kPosition)
{
    if (m_spBlock)
        m_spBlock->SetScreenOrigin(GetScreenOrigin() + kPosition);
}

void Label::ApplySize(UISize kSize)
{
    if (m_spBlock) {
        m_spBlock->SetSize(kSize);
        // The text is set again so that it is laid out for the new size.
        Refresh();
    }
    // Only the far edges move; the left and top of the hit rectangle stay as they were.
    HitRect().right = HitRect().left + kSize.width;
    HitRect().bottom = HitRect().top + kSize.height;
}

int Label::GetLaidOutWidth() const { return m_spBlock ? m_spBlock->GetLaidOutWidth() : 0; }
int Label::GetLaidOutHeight() const { return m_spBlock ? m_spBlock->GetLaidOutHeight() : 0; }
int Label::GetLongestLine() const { return m_spBlock ? m_spBlock->GetLongestLine() : 0; }
UIFont* Label::GetFont() const { return m_spBlock ? m_spBlock->GetFont() : nullptr; }

int Label::CountFittingChars(int iStart, const char* pcText) const
{
    return m_spBlock ? m_spBlock->CountFittingChars(iStart, pcText) : 0;
}
