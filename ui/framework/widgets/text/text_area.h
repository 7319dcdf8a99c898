#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/widgets/text_area_line.h"

class FullResizeImage;
class UIFont;
class WidgetFactory;
class VerticalScrollbar;
struct DataStoreText;
struct TextAreaTemplate;

// A long text in word-wrapped lines with a scroll bar. With links enabled,
// bracketed pieces of the text are clickable: a click tells the window the
// area was clicked while the link's index is readable.
class TextArea : public UIControl, public TextLinkArea {
public:
    static constexpr int kLinkTextBytes = 512;

    // The open bracket is "[", "{" or "<" (any other character means "["),
    // the close bracket its partner.
    TextArea(UIPoint kPosition, int iControlId, int iWidth, int iHeight, const TextAreaTemplate& kTemplate,
             WidgetFactory& kFactory, UIWindowBase* pkWindow, bool bLinks, DataStoreText* pkTextBinding,
             uint32_t uiAlignment, char cOpenBracket);
    ~TextArea() override;

    // Replaces the text; a new text starts at its first line.
    void SetText(const char* pcText);
    // Line -1 is the last page.
    void ScrollTo(int iLine);
    int GetScrollTop() const;
    // None for an index outside the links of the text.
    const std::string* GetLinkText(int iIndex) const;
    // The link being clicked while the window handles the click, else -1.
    int GetClickedLink() const { return m_iClickedLink; }

    void AddLinkText(const std::u16string& kText, bool bContinuation, bool bStrippedBlank) override;
    void OnLinkClicked(int iLinkIndex) override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_TEXT_AREA; }

    const std::string& GetText() const { return m_kText; }
    int GetVisibleLines() const { return m_iVisibleLines; }
    int GetTotalLines() const { return m_iTotalLines; }
    int GetLinkCount() const { return static_cast<int>(m_kLinks.size()); }
    // The rows in order; only the first visible-lines ones are drawn.
    const std::vector<std::unique_ptr<TextAreaLine>>& GetRows() const { return m_kRows; }
    VerticalScrollbar* GetScrollbar() const { return m_spScrollbar.get(); }
    FullResizeImage* GetBackground() const { return m_spBackground.get(); }

private:
    void Layout();
    // The row that shows a line: a visible row, or the scratch row for the
    // lines above and below the view.
    TextAreaLine& RowForLine(int iLine, int iTop);
    std::unique_ptr<TextAreaLine> MakeRow(int iIndex);
    void PlaceChildren(UIPoint kBase);
    void ScrollAndLayout(UIPoint kPoint, void (UIControl::*pfnDispatch)(UIPoint));

    const TextAreaTemplate& m_kTemplate;
    std::unique_ptr<VerticalScrollbar> m_spScrollbar;
    std::unique_ptr<FullResizeImage> m_spBackground;
    UIFont* m_pkFont;
    std::string m_kText;
    std::u16string m_kWide;
    std::vector<std::unique_ptr<TextAreaLine>> m_kRows;
    std::unique_ptr<TextAreaLine> m_spScratch;
    int m_iScrollbarWidth = 0;
    int m_iVisibleLines = 0;
    int m_iTotalLines = 0;
    std::vector<std::string> m_kLinks;
    UIWindowBase* m_pkNotify;
    int m_iClickedLink = -1;
    bool m_bLinks;
    char16_t m_wOpen;
    char16_t m_wClose;
    DataStoreText* m_pkTextBinding;
    // The size the text is laid out for (set before the control stores it).
    UISize m_kLayoutSize;
};
