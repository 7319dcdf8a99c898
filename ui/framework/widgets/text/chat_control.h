#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ChatLineBuffer;
class FullResizeImage;
class Label;
class ScreenQuad;
class UIFont;
class WidgetFactory;
class VerticalScrollbar;
struct ChatControlTemplate;
struct DataStoreColor;

// A wrapped piece of one chat message.
struct ChatLine {
    std::string text;
    float displayTime = -1.0f;
    int type = -1;
    int messageIndex = -1;
};

// The messages of a chat buffer as word-wrapped lines anchored at the
// bottom, newest last. Each message type can be filtered and coloured; lines
// whose display time ran out fade from the view while it follows the newest
// lines, and come back when the player scrolls back.
class ChatControl : public UIControl {
public:
    static constexpr int kTypes = 64;
    static constexpr int kPoolSize = 2500;
    static constexpr int kLabelCapacity = 1024;
    // The shown lines' glyph set grows in steps of this many quads.
    static constexpr int kGlyphStep = 64;

    ChatControl(UIPoint kPosition, UIPoint kTextOffset, WidgetFactory& kFactory, int iControlId, uint32_t uiAlignment,
                int iWidth, int iHeight, const ChatControlTemplate& kTemplate, int iLinePadding,
                ChatLineBuffer* pkBuffer, UIWindowBase* pkWindow);
    ~ChatControl() override;

    // The language number of the installation: 4 and 5 take a narrower set
    // of blanks when wrapping.
    static void SetLanguageNumber(int iLanguage);

    void OnSetDimensions(UISize kSize);
    void SetScrollPosition(int iLines);
    void ScrollUp();
    void ScrollDown();
    void PageUp();
    void PageDown();
    void SetFilter(const std::array<bool, kTypes>& kFilter);
    void SetTypeColor(int iType, DataStoreColor* pkColor);
    void SetShowAll(bool bShowAll) { m_bShowAll = bShowAll; }
    // While locked, lines that arrive leave the view on the lines it shows;
    // unlocking brings the view back to the newest line.
    void SetScrollLock(bool bLocked);
    bool IsScrollLocked() const { return m_bScrollLock; }
    void Fade(float fSeconds);
    int GetScrollbarWidth() const;
    // The font's line height, 0 without a font.
    int GetFontHeight() const;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_CHAT_CONTROL; }

    int GetScrollPosition() const { return m_iScrollPosition; }
    int GetVisibleLines() const { return m_iVisibleLines; }
    int GetTotalLines() const { return m_iTotalLines; }
    bool IsFollowing() const { return m_bFollow; }
    int GetUsedLineCount() const { return static_cast<int>(m_kUsed.size()); }
    const ChatLine& GetUsedLine(int i) const { return m_kPool[m_kUsed[i]]; }
    // The shown labels, top to bottom.
    std::vector<const Label*> GetShownLabels() const;
    VerticalScrollbar* GetScrollbar() const { return m_spScrollbar.get(); }
    const FullResizeImage* GetBackground() const { return m_spBackground.get(); }
    // The glyphs of the shown lines as the last draw gathered them; none
    // before a line was drawn.
    const ScreenQuad* GetShownGlyphs() const { return m_spGlyphs; }

private:
    UIPoint ScreenPoint() const { return GetScreenOrigin() + GetPosition(); }
    int LineStep() const;
    bool ReadMessages();
    void WrapMessage(const std::string& kText, int iType, float fTime, int iIndex);
    ChatLine& TakeRecord();
    void ResetPool();
    void Relayout();
    // The label for a shown line: the one that showed it before, else a
    // spare or a new one given the line's text.
    std::unique_ptr<Label> TakeLabel(int iRecord);
    void UpdateScrollbarTop();
    // Moves the view back by the shown lines of the messages read after
    // iLastRead, up to the oldest line.
    void HoldView(int iLastRead);
    void PlaceChildren(UIPoint kBase);
    // Gathers the glyphs of the shown lines into the one set of quads the
    // pane draws them with; lines beyond what one set holds draw alone.
    void GatherShownGlyphs();
    // The glyphs of shown line uiLine; none while it is hidden or has none.
    const ScreenQuad* ShownQuads(size_t uiLine) const;
    // The glyphs of the first uiCount shown lines.
    int ShownQuadCount(size_t uiCount) const;

    UIWindowBase* m_pkOwner;
    std::vector<std::unique_ptr<Label>> m_kShown;
    // The pool record each shown label shows.
    std::vector<int> m_kShownRecords;
    // The shown labels of the last layout while the next is made.
    std::vector<std::unique_ptr<Label>> m_kPrevious;
    std::vector<int> m_kPreviousRecords;
    std::vector<std::unique_ptr<Label>> m_kSpare;
    // The shown lines' glyphs, drawn at once; gathered again after the shown
    // lines, their place or their alpha changed.
    ObjectRef<ScreenQuad> m_spGlyphs;
    bool m_bGlyphsStale = true;
    // The shown lines whose glyphs the set holds, from the first.
    size_t m_uiGathered = 0;
    UIFont* m_pkFont;
    std::array<DataStoreColor*, kTypes> m_apkTypeColors{};
    UIPoint m_kTextOffset;
    int m_iLinePadding;
    std::unique_ptr<VerticalScrollbar> m_spScrollbar;
    std::unique_ptr<FullResizeImage> m_spBackground;
    ChatLineBuffer* m_pkBuffer;
    std::array<bool, kTypes> m_abFilter;
    int m_iScrollPosition = 0;
    int m_iVisibleLines = 0;
    int m_iTotalLines = 0;
    bool m_bShowAll = true;
    bool m_bDirty = false;
    bool m_bFollow = true;
    bool m_bScrollLock = false;
    int m_iWidth;
    int m_iHeight;
    std::vector<ChatLine> m_kPool;
    std::deque<int> m_kUsed;
    std::vector<int> m_kFree;
    int m_iLastRead = -1;
};
