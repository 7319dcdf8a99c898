/*
 * Messages come from the line buffer, are wrapped into records of a fixed pool and are shown by
 * labels whose glyphs are drawn as one set of quads where they fit. Update drives this:
 * ReadMessages pulls messages through WrapMessage and TakeRecord, Relayout walks the used records
 * and fills the labels bottom up, and Draw gathers the glyphs if they went stale. Two flags link
 * the steps: m_bDirty asks the next Update for a layout, and m_bGlyphsStale asks the next Draw for
 * a gathering. Scroll positions count back from the newest line, the scroll bar from the oldest.
 */
#include "ui/framework/widgets/text/chat_control.h"

#include <algorithm>
#include <cctype>

#include "ui/framework/widgets/widget_factory.h"
#include "util/text/code_page.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/text_measure.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

namespace {

constexpr int kMaxWidth = 1600;
constexpr int kMaxHeight = 1200;
// A line counts as faded at or below this time. Fade sets a line that ran out to 0, which lies
// under it.
constexpr float kVisibleTime = 0.0001f;
constexpr float kTimeEpsilon = 0.000001f;

// Shared by all chat controls. A change affects only messages wrapped afterwards, as lines already
// in a pool are not wrapped again.
int s_iLanguage = 0;

bool IsBlank(unsigned int c)
{
    if (s_iLanguage == 4 || s_iLanguage == 5)
        return c == 12 || c == 13 || c == 32 || c == 10 || c == 9;
    // The limit of 128 comes first because isspace is undefined for values beyond an unsigned
    // char, and wide units can be larger.
    return c < 128 && std::isspace(static_cast<int>(c));
}

}  // namespace

void ChatControl::SetLanguageNumber(int iLanguage) { s_iLanguage = iLanguage; }

// The scroll bar is made before the first wrapping, since its width is taken off the wrap width.
// The closing OnSetDimensions call reads and lays out whatever the buffer already holds.
ChatControl::ChatControl(UIPoint kPosition, UIPoint kTextOffset, WidgetFactory& kFactory, int iControlId,
                         uint32_t uiAlignment, int iWidth, int iHeight, const ChatControlTemplate& kTemplate,
                         int iLinePadding, ChatLineBuffer* pkBuffer, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_pkOwner(pkWindow),
      m_pkFont(kFactory.Templates().FindFont(kTemplate.fontName.c_str())),
      m_kTextOffset(kTextOffset),
      m_iLinePadding(iLinePadding),
      m_pkBuffer(pkBuffer),
      m_iWidth(iWidth),
      m_iHeight(iHeight),
      m_kPool(kPoolSize)
{
    m_abFilter.fill(true);
    if (!kTemplate.scrollbarTemplate.IsEmpty())
        m_spScrollbar =
            kFactory.CreateVerticalScrollbar(kTemplate.scrollbarTemplate.c_str(), 0, UIPoint{0, 0}, iHeight);
    // The bar's width is known only once it exists, so it is made at the corner and then moved to
    // the right edge.
    if (m_spScrollbar)
        m_spScrollbar->SetPosition(UIPoint{iWidth - m_spScrollbar->GetWidth(), 0});
    if (!kTemplate.backgroundTemplate.IsEmpty())
        m_spBackground =
            kFactory.CreateFullResizeImage(kTemplate.backgroundTemplate.c_str(), 0, UIPoint{0, 0}, iHeight, iWidth, 0);
    ResetPool();
    OnSetDimensions(UISize{iWidth, iHeight});
}

// Defined here, where the label, scroll bar and image types are complete, because the header only
// declares them and unique_ptr needs the full type to delete.
ChatControl::~ChatControl() = default;

int ChatControl::GetScrollbarWidth() const { return m_spScrollbar ? m_spScrollbar->GetWidth() : 0; }

int ChatControl::GetFontHeight() const { return m_pkFont ? m_pkFont->GetHeight() : 0; }

int ChatControl::LineStep() const { return GetFontHeight() + m_iLinePadding; }

std::vector<const Label*> ChatControl::GetShownLabels() const
{
    std::vector<const Label*> kLabels;
    for (const auto& spLabel : m_kShown)
        kLabels.push_back(spLabel.get());
    // m_kShown runs from the bottom line up, so the copy is turned round to read top to bottom.
    std::reverse(kLabels.begin(), kLabels.end());
    return kLabels;
}

// Forgets every wrapped line and the reading position, so the next ReadMessages starts again from
// the oldest message the buffer still has. The dirty flag is needed for that, as an unchanged
// buffer is otherwise not read.
void ChatControl::ResetPool()
{
    m_kUsed.clear();
    m_kFree.clear();
    // Indices go in from high to low because TakeRecord takes from the back: record 0 is handed
    // out first.
    for (int i = kPoolSize - 1; i >= 0; --i)
        m_kFree.push_back(i);
    m_iLastRead = -1;
    m_bDirty = true;
}

// Each record index is in exactly one of m_kFree and m_kUsed, and m_kUsed stays ordered from
// oldest to newest. The record still holds its former contents, so the caller must fill in every
// field.
ChatLine& ChatControl::TakeRecord()
{
    int iRecord;
    if (!m_kFree.empty()) {
        iRecord = m_kFree.back();
        m_kFree.pop_back();
    } else {
        // The oldest line leaves the view to make room.
        iRecord = m_kUsed.front();
        m_kUsed.pop_front();
    }
    m_kUsed.push_back(iRecord);
    return m_kPool[iRecord];
}

// Splits one message into as many records as it needs. Positions and lengths count UTF-16 units in
// multibyte mode and bytes otherwise. Without a font nothing can be measured, and the message
// yields no lines.
void ChatControl::WrapMessage(const std::string& kText, int iType, float fTime, int iIndex)
{
    if (!m_pkFont)
        return;
    const int iWrap = m_iWidth - 2 * m_kTextOffset.x - GetScrollbarWidth();
    std::u16string kWide;
    if (MultibyteEnabled) {
        kWide.assign(kText.size() + 1, u'\0');
        const int iCount = CodePageToWide(kWide.data(), static_cast<int>(kWide.size()), kText.c_str(), -1);
        // A negative count from the conversion becomes an empty string, so the loop below has
        // nothing to do.
        kWide.resize(static_cast<size_t>(std::max(iCount, 0)));
    }
    const int iLength = MultibyteEnabled ? static_cast<int>(kWide.size()) : static_cast<int>(kText.size());
    auto Unit = [&](int i) {
        return MultibyteEnabled ? static_cast<unsigned int>(kWide[i]) : static_cast<unsigned char>(kText[i]);
    };
    int iPos = 0;
    int iRemaining = iLength;
    while (iPos < iLength && iRemaining > 0) {
        int n = MultibyteEnabled
                    ? FitTextToWidth(std::u16string_view(kWide).substr(iPos), *m_pkFont, iWrap, 0, iRemaining)
                    : FitTextToWidthNarrow(std::string_view(kText).substr(iPos), *m_pkFont, iWrap, 0, iRemaining);
        int iSkipped = 0;
        // Leading blanks are dropped from each line and taken off the fitted length. With n = 7
        // for "  hello", two are skipped and n = 5 units are stored. A newline stops the skipping,
        // so it is not lost as a blank.
        while (iPos < iLength && Unit(iPos) != '\n' && IsBlank(Unit(iPos))) {
            ++iPos;
            ++iSkipped;
            --n;
        }
        // A width narrower than the next character makes no progress: the
        // rest of the message is dropped rather than looped on.
        if (n < 1 && iSkipped == 0)
            return;
        // Reached with n below 1 only if blanks were skipped. The record then becomes an empty
        // line, and the loop still advances because iPos has passed those blanks.
        ChatLine& kLine = TakeRecord();
        kLine.text.clear();
        if (n > 0) {
            if (MultibyteEnabled) {
                // Room for two bytes per unit and one more; the text is then cut to the byte count
                // the conversion returns.
                kLine.text.assign(static_cast<size_t>(n) * 2 + 1, '\0');
                const int iBytes = WideToCodePage(kLine.text.data(), static_cast<int>(kLine.text.size()),
                                                  kWide.c_str() + iPos, n);
                kLine.text.resize(static_cast<size_t>(std::max(iBytes, 0)));
            } else {
                kLine.text.assign(kText, static_cast<size_t>(iPos), static_cast<size_t>(n));
            }
        }
        kLine.type = iType;
        kLine.displayTime = fTime;
        kLine.messageIndex = iIndex;
        if (n > 0) {
            iRemaining -= n;
            iPos += n;
        }
    }
}

bool ChatControl::ReadMessages()
{
    if (!m_pkBuffer || (!m_pkBuffer->IsChanged() && !m_bDirty))
        return false;
    // Messages the buffer has already dropped are passed over: with 41 read last and 50 the first
    // one left, reading starts at 50.
    const int iStart = std::max(m_iLastRead + 1, m_pkBuffer->FirstSequence());
    ChatBufferLine kLine;
    bool bRead = false;
    for (bool bFound = m_pkBuffer->ReadFrom(iStart, kLine); bFound; bFound = m_pkBuffer->ReadNext(kLine)) {
        WrapMessage(kLine.text, kLine.category, kLine.displayTime, kLine.index);
        // Advanced for each message, even one that gave no lines, so that it is not read a second
        // time.
        m_iLastRead = kLine.index;
        bRead = true;
    }
    return bRead;
}

std::unique_ptr<Label> ChatControl::TakeLabel(int iRecord)
{
    // The label that showed this line last time keeps its text.
    const std::string& kText = m_kPool[iRecord].text;
    for (size_t i = 0; i < m_kPrevious.size(); ++i) {
        // The record index alone is not enough, because a recycled record may hold another message
        // by now. A label moved out leaves null behind, which Relayout skips when it collects the
        // spares.
        if (m_kPrevious[i] && m_kPreviousRecords[i] == iRecord && m_kPrevious[i]->GetNarrowText() == kText)
            return std::move(m_kPrevious[i]);
    }
    std::unique_ptr<Label> spLabel;
    if (!m_kSpare.empty()) {
        spLabel = std::move(m_kSpare.back());
        m_kSpare.pop_back();
    } else {
        const int iLineHeight = m_pkFont ? m_pkFont->GetHeight() : 0;
        spLabel = std::make_unique<Label>(UIPoint{0, 0}, 0, m_iWidth - 2 * m_kTextOffset.x - GetScrollbarWidth(),
                                          iLineHeight, m_pkFont, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f}, "", kLabelCapacity,
                                          false, false, nullptr, nullptr, 0, m_pkOwner);
    }
    spLabel->SetText(-1, kText.c_str());
    return spLabel;
}

// Rebuilds the shown labels from the newest used record backwards. The former labels are kept
// aside so that TakeLabel can reuse them, and those left over become spares instead of being
// destroyed.
void ChatControl::Relayout()
{
    m_kPrevious.swap(m_kShown);
    m_kPreviousRecords.swap(m_kShownRecords);
    m_kShown.clear();
    m_kShownRecords.clear();
    const int iLineHeight = m_pkFont ? m_pkFont->GetHeight() : 0;
    int y = m_iHeight - m_iLinePadding - iLineHeight;
    int iCount = 0;
    int j = 0;
    float fLastAlpha = 0.0f;
    for (auto it = m_kUsed.rbegin(); it != m_kUsed.rend(); ++it) {
        const ChatLine& kLine = m_kPool[*it];
        // Filtered lines are left out before counting, so the total, the scroll position and the
        // scroll bar all refer to lines that pass the filter.
        if (kLine.type < 0 || kLine.type >= kTypes || !m_abFilter[kLine.type])
            continue;
        const bool bVisible = m_bShowAll || kLine.displayTime > kVisibleTime;
        // Faded lines and lines outside the view are counted too, which is why the walk goes on
        // after the view is full.
        ++iCount;
        ++j;
        // The scroll position skips that many of the newest lines: at 2, the lines with j = 1 and
        // j = 2 are passed over and the third is placed at the bottom.
        if (!(bVisible || m_bShowAll || !m_bFollow) || static_cast<int>(m_kShown.size()) >= m_iVisibleLines ||
            j - 1 < m_iScrollPosition)
            continue;
        std::unique_ptr<Label> spLabel = TakeLabel(*it);
        NiRGBA kColor{1.0f, 1.0f, 1.0f, fLastAlpha};
        if (const DataStoreColor* pkColor = m_apkTypeColors[kLine.type]) {
            kColor = NiRGBA{pkColor->r, pkColor->g, pkColor->b, pkColor->a};
            fLastAlpha = pkColor->a;
        }
        // The label's alpha is the control's; only a change of colour is
        // given to its glyphs.
        const NiRGBA& kShown = spLabel->GetColor();
        if (kShown.r != kColor.r || kShown.g != kColor.g || kShown.b != kColor.b)
            spLabel->SetColor(kColor);
        spLabel->SetPosition(UIPoint{m_kTextOffset.x, y});
        spLabel->SetScreenOrigin(ScreenPoint());
        spLabel->SetTextAlpha(GetTextAlpha());
        y -= iLineHeight + m_iLinePadding;
        m_kShown.push_back(std::move(spLabel));
        m_kShownRecords.push_back(*it);
    }
    for (auto& spLabel : m_kPrevious)
        if (spLabel)
            m_kSpare.push_back(std::move(spLabel));
    m_kPrevious.clear();
    m_kPreviousRecords.clear();
    m_iTotalLines = iCount;
    m_bGlyphsStale = true;
    // The range is set before the top, which is worked out from the new total.
    if (m_spScrollbar)
        m_spScrollbar->SetRange(m_iTotalLines, m_iVisibleLines, 1);
    UpdateScrollbarTop();
}

void ChatControl::UpdateScrollbarTop()
{
    // Turns a distance from the newest line into one from the oldest: with 100 lines, 10 visible
    // and position 0 the top is 90, and at position 90 it is 0.
    if (m_spScrollbar)
        m_spScrollbar->SetTop(m_iTotalLines - m_iVisibleLines - m_iScrollPosition);
}

// Limits the position to 0 up to total minus visible and decides whether the view follows new
// lines. It only marks the layout dirty; callers that want the result at once call Relayout
// themselves.
void ChatControl::SetScrollPosition(int a)
{
    const int d = m_iTotalLines - m_iVisibleLines;
    int b = std::max(0, std::min(a, d));
    if (m_bShowAll) {
        // With every line shown there are no faded lines to reveal, so following depends on the
        // position alone.
        m_bFollow = b == 0;
    } else if (a > 0 && a > d) {
        // A request past the oldest line, which includes any step back when all lines fit, reveals
        // the faded lines without holding the position at 0.
        m_bFollow = false;
    } else if (b > 0) {
        // The first step back only reveals the faded lines.
        if (m_bFollow)
            b = 0;
        m_bFollow = false;
    } else {
        // This tests the old position, so it must run before the assignment below. Going from 1 to
        // 0 keeps the faded lines in view; one more step down from 0 resumes following.
        m_bFollow = m_iScrollPosition == 0;
    }
    m_bDirty = true;
    m_iScrollPosition = b;
    UpdateScrollbarTop();
}

void ChatControl::ScrollUp()
{
    SetScrollPosition(m_iScrollPosition + 1);
    Relayout();
}

void ChatControl::ScrollDown()
{
    SetScrollPosition(m_iScrollPosition - 1);
    Relayout();
}

void ChatControl::PageUp()
{
    SetScrollPosition(m_iScrollPosition + m_iVisibleLines);
    Relayout();
}

void ChatControl::PageDown()
{
    SetScrollPosition(m_iScrollPosition - m_iVisibleLines);
    Relayout();
}

void ChatControl::SetFilter(const std::array<bool, kTypes>& kFilter)
{
    // The filter acts at layout, not at reading, so lines of a type switched back on return from
    // the pool without reading the buffer again.
    m_abFilter = kFilter;
    m_iScrollPosition = 0;
    Relayout();
}

void ChatControl::SetTypeColor(int iType, DataStoreColor* pkColor)
{
    // The pointer is kept and read at each layout, so the colour must outlive its use here. A null
    // pointer makes the type white.
    if (iType >= 0 && iType < kTypes)
        m_apkTypeColors[iType] = pkColor;
}

void ChatControl::Fade(float fSeconds)
{
    if (fSeconds < kTimeEpsilon)
        return;
    bool bExpired = false;
    for (int iRecord : m_kUsed) {
        ChatLine& kLine = m_kPool[iRecord];
        // Only a line that runs out in this step asks for a layout. At 0.1 with a step of 0.2 it
        // drops to 0 and counts; in later steps it is already 0 and does not.
        if (kLine.displayTime > kTimeEpsilon && kLine.displayTime < fSeconds)
            bExpired = true;
        kLine.displayTime = fSeconds > kLine.displayTime ? 0.0f : kLine.displayTime - fSeconds;
    }
    if (bExpired && !m_bShowAll)
        m_bDirty = true;
}

void ChatControl::OnSetDimensions(UISize kSize)
{
    const int W = kSize.width;
    const int H = kSize.height;
    // A size out of range is only logged; the layout below still goes ahead with it.
    if (H < 0 || H > kMaxHeight || W < 0 || W > kMaxWidth)
        UILog("ERROR:  ChatControl::OnSetDimensions got a size of (%d, %d)!\n", W, H);
    if (m_spScrollbar) {
        m_spScrollbar->SetPosition(UIPoint{W - GetScrollbarWidth(), 0});
        m_spScrollbar->SetSize(UISize{GetScrollbarWidth(), H});
        m_spScrollbar->SetScreenOrigin(ScreenPoint());
    }
    // The background is built at the pane's corner like the scroll bar: a
    // pane that never moved would otherwise show it at the window's corner.
    if (m_spBackground) {
        m_spBackground->SetScreenOrigin(ScreenPoint());
        m_spBackground->SetSize(kSize);
    }
    for (auto& spLabel : m_kShown)
        spLabel->SetSize(UISize{W - 2 * m_kTextOffset.x, spLabel->GetHeight()});
    if (!m_pkFont)
        return;
    const int iStep = LineStep();
    // With a height of 200, an offset of 4 and a step of 16, (200 - 8) / 16 gives 12 lines; a
    // partly fitting line is not counted.
    m_iVisibleLines = iStep > 0 ? std::max(0, (H - 2 * m_kTextOffset.y) / iStep) : 0;
    m_iWidth = W;
    m_iHeight = H;
    // Line breaks depend on the width, so all lines are wrapped anew. The new width must be stored
    // first, as WrapMessage reads it.
    ResetPool();
    ReadMessages();
    Relayout();
    SetHitRect(UIRect{0, 0, H, W});
}

void ChatControl::ApplySize(UISize kSize) { OnSetDimensions(kSize); }

void ChatControl::Update()
{
    // Taken before reading, which moves m_iLastRead on; HoldView needs the old value to tell the
    // new lines apart.
    const int iLastRead = m_iLastRead;
    const bool bRead = ReadMessages();
    if (bRead || m_bDirty)
        Relayout();
    // This follows Relayout because HoldView limits its move by the total counted there.
    if (bRead && m_bScrollLock)
        HoldView(iLastRead);
    m_bDirty = false;
}

void ChatControl::SetScrollLock(bool bLocked)
{
    // Without this, repeating an unlock would throw a view that was scrolled back to the newest
    // line.
    if (bLocked == m_bScrollLock)
        return;
    m_bScrollLock = bLocked;
    if (bLocked)
        return;
    m_iScrollPosition = 0;
    m_bFollow = true;
    m_bDirty = true;
    UpdateScrollbarTop();
}

void ChatControl::HoldView(int iLastRead)
{
    int iAdded = 0;
    // Message indices rise towards the newest line, so the walk can stop at the first one read
    // earlier. With 3 new lines at position 0, 40 in total and 10 visible, the view moves to 3;
    // the limit is 30.
    for (auto it = m_kUsed.rbegin(); it != m_kUsed.rend() && m_kPool[*it].messageIndex > iLastRead; ++it) {
        const int iType = m_kPool[*it].type;
        if (iType >= 0 && iType < kTypes && m_abFilter[iType])
            ++iAdded;
    }
    const int iHeld = std::min(m_iScrollPosition + iAdded, std::max(m_iTotalLines - m_iVisibleLines, 0));
    if (iHeld == m_iScrollPosition)
        return;
    m_iScrollPosition = iHeld;
    m_bFollow = false;
    Relayout();
}

void ChatControl::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->DrawIfVisible(pkOverlay);
    if (m_bGlyphsStale)
        GatherShownGlyphs();
    if (m_spGlyphs)
        m_spGlyphs->Draw(pkOverlay);
    const size_t uiCount = std::min(m_kShown.size(), static_cast<size_t>(std::max(m_iVisibleLines, 0)));
    // m_uiGathered is the first line whose glyphs did not fit into the set, so the labels drawn
    // here are not drawn twice.
    for (size_t i = m_uiGathered; i < uiCount; ++i)
        m_kShown[i]->DrawIfVisible(pkOverlay);
    if (m_spScrollbar && m_iVisibleLines < m_iTotalLines)
        m_spScrollbar->DrawIfVisible(pkOverlay);
}

void ChatControl::GatherShownGlyphs()
{
    m_bGlyphsStale = false;
    const size_t uiCount = std::min(m_kShown.size(), static_cast<size_t>(std::max(m_iVisibleLines, 0)));
    // Every quad of the set's capacity is drawn, so it holds what the shown
    // lines need, in steps of kGlyphStep quads, and is made anew only when
    // they come to need more.
    const int iNeeded = ShownQuadCount(uiCount);
    if (m_spGlyphs && iNeeded > m_spGlyphs->GetCapacity())
        m_spGlyphs = nullptr;
    if (m_spGlyphs)
        m_spGlyphs->Clear();
    // The member itself is the loop counter: a break leaves it at the line that failed, which is
    // where Draw takes over with single labels.
    for (m_uiGathered = 0; m_uiGathered < uiCount; ++m_uiGathered) {
        const ScreenQuad* pkQuads = ShownQuads(m_uiGathered);
        if (!pkQuads)
            continue;
        // Rounds up to whole steps: 70 quads give (70 + 63) / 64 * 64 = 128. The texture is that
        // of the first line with glyphs.
        if (!m_spGlyphs)
            m_spGlyphs = new ScreenQuad((iNeeded + kGlyphStep - 1) / kGlyphStep * kGlyphStep, pkQuads->GetTexture());
        if (!m_spGlyphs->AppendQuads(*pkQuads))
            break;
    }
}

const ScreenQuad* ChatControl::ShownQuads(size_t uiLine) const
{
    const ColorTextBlock* pkBlock = m_kShown[uiLine]->GetTextBlock();
    return m_kShown[uiLine]->IsVisible() && pkBlock ? pkBlock->GetQuads() : nullptr;
}

int ChatControl::ShownQuadCount(size_t uiCount) const
{
    int iQuads = 0;
    for (size_t i = 0; i < uiCount; ++i) {
        if (const ScreenQuad* pkQuads = ShownQuads(i))
            iQuads += pkQuads->GetUsedCount();
    }
    return iQuads;
}

void ChatControl::OnMouseMove(UIPoint kPoint)
{
    if (!m_spScrollbar)
        return;
    m_spScrollbar->DispatchMouseMove(kPoint);
    if (!m_spScrollbar->IsDraggingThumb())
        return;
    // The inverse of UpdateScrollbarTop: with 100 lines, 10 visible and the thumb's top at 85, the
    // position is 5. The new layout waits for the next Update.
    const int iPosition = m_iTotalLines - m_iVisibleLines - m_spScrollbar->GetTop();
    if (iPosition != m_iScrollPosition)
        SetScrollPosition(iPosition);
}

bool ChatControl::OnLeftButtonDown(UIPoint kPoint)
{
    if (m_spScrollbar && m_spScrollbar->HitTest(kPoint)) {
        const bool bHandled = m_spScrollbar->DispatchLeftButtonDown(kPoint);
        // The bar reports which part was pressed, and the scrolling itself is done here, in lines
        // of this control.
        switch (m_spScrollbar->GetLastAction()) {
        case VerticalScrollbar::ACTION_UP:
            ScrollUp();
            break;
        case VerticalScrollbar::ACTION_PAGE_UP:
            PageUp();
            break;
        case VerticalScrollbar::ACTION_DOWN:
            ScrollDown();
            break;
        case VerticalScrollbar::ACTION_PAGE_DOWN:
            PageDown();
            break;
        default:
            break;
        }
        return bHandled;
    }
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
    return false;
}

void ChatControl::OnButtonUp(UIPoint kPoint)
{
    if (!m_spScrollbar)
        return;
    // Read before the dispatch, which may end the drag. Dragging down to 0 does not by itself
    // resume following while faded lines are hidden, so letting go within one line of the newest
    // does.
    const bool bDragging = m_spScrollbar->IsDraggingThumb();
    m_spScrollbar->DispatchButtonUp(kPoint);
    if (bDragging && !m_spScrollbar->IsDraggingThumb() && m_iScrollPosition < 2)
        m_bFollow = true;
}

void ChatControl::ApplyAlpha(float fAlpha)
{
    if (m_spScrollbar)
        m_spScrollbar->SetAlpha(fAlpha);
    if (m_spBackground)
        m_spBackground->SetAlpha(fAlpha);
}

void ChatControl::ApplyTextAlpha(float fAlpha)
{
    // Labels have their own alpha apart from the background's. The gathered quads keep the old one
    // until they are gathered again.
    for (auto& spLabel : m_kShown)
        spLabel->SetTextAlpha(fAlpha);
    for (auto& spLabel : m_kSpare)
        spLabel->SetTextAlpha(fAlpha);
    m_bGlyphsStale = true;
}

void ChatControl::ApplyScreenOrigin(UIPoint kOrigin) { PlaceChildren(kOrigin + GetPosition()); }

void ChatControl::ApplyPosition(UIPoint kPosition) { PlaceChildren(GetScreenOrigin() + kPosition); }

void ChatControl::PlaceChildren(UIPoint kBase)
{
    if (m_spScrollbar)
        m_spScrollbar->SetScreenOrigin(kBase);
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kBase);
    // Spare labels are left alone, because Relayout gives each label it takes its origin.
    for (auto& spLabel : m_kShown)
        spLabel->SetScreenOrigin(kBase);
    m_bGlyphsStale = true;
}
