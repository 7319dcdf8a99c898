#pragma once

#include <memory>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "util/text_table/list_model.h"

class FullResizeImage;
class HorizontalResizeButton;
class HorizontalResizeImage;
class Icon;
class Label;
class UIFont;
class WidgetFactory;
class VerticalScrollbar;
struct ListBoxTemplate;

// The rows and columns of a list value shown through one label per visible
// cell (or the row's icon in place of its first cell), with a header row of sort buttons, a scroll bar, a selection
// indicator, alternating row backgrounds and a frame. Cells are rebuilt only
// when the model changed or the box marked itself dirty.
class ListBox : public UIControl {
public:
    static constexpr int kBackgroundId = 100;
    static constexpr int kHeaderBackgroundId = 101;
    static constexpr int kScrollbarId = 200;
    static constexpr int kFirstHeaderId = 400;
    static constexpr int kFirstLabelId = 500;
    static constexpr int kFirstIconId = 600;
    static constexpr int kIndicatorId = 700;
    static constexpr int kFirstAlternateRowId = 800;
    static constexpr int kDefaultRowHeight = 12;

    ListBox(UIPoint kPosition, WidgetFactory& kFactory, int iControlId, int iWidth, int iHeight, ListModel* pkModel,
            const ListBoxTemplate& kTemplate, const char* pcFontName, UIWindowBase* pkWindow, uint32_t uiAlignment,
            int iRowHeight, bool bEllipsis, bool bDefaultTooltips, int iHeaderClickEvent);
    ~ListBox() override;

    // The first row shown; 0 without a scroll bar.
    int GetTop() const;
    // -1 scrolls to the last page.
    void ScrollTo(int iRow);
    void SelectHeader(int iColumn);

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void OnShiftRightButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_LIST_BOX; }

    ListModel* GetModel() const { return m_pkModel; }
    // Shows another model (a window's other page) from the next refresh on.
    void SetModel(ListModel* pkModel)
    {
        m_pkModel = pkModel;
        m_bDirty = true;
    }
    int GetSelectedRow() const { return m_iSelectedRow; }
    int GetSelectedColumn() const { return m_iSelectedColumn; }
    int GetVisibleRows() const { return m_iVisibleRows; }
    int GetHoveredCell() const { return m_iHoveredCell; }
    bool HoverChanged() const { return m_bHoverChanged; }
    void ClearHoverChanged() { m_bHoverChanged = false; }
    bool ShowsDefaultTooltips() const { return m_bDefaultTooltips; }
    // Windows that keep their own selection stop clicks reaching the model.
    void SetModelSelectionOff(bool bOff) { m_bModelSelectionOff = bOff; }
    bool IsDirty() const { return m_bDirty; }
    // The label of a visible cell, or none.
    Label* GetCellLabel(int iRow, int iColumn) const;
    VerticalScrollbar* GetScrollbar() const { return m_spScrollbar.get(); }
    HorizontalResizeImage* GetIndicator() const { return m_spIndicator.get(); }
    HorizontalResizeButton* GetHeader(int iColumn) const;
    int GetVisibleAlternateRows() const;
    // The icon of a visible row, or none.
    Icon* GetRowIcon(int iRow) const;
    // Whether the last left press selected through a row icon, and that
    // icon's id.
    bool IsSelectedThroughIcon() const { return m_bSelectedThroughIcon; }
    int GetIconValue() const { return m_iIconValue; }

private:
    int Columns() const;
    int ScrollbarWidth() const;
    UIPoint ScreenPoint() const { return GetScreenOrigin() + GetPosition(); }
    void BuildHeader(WidgetFactory& kFactory, int iHeaderClickEvent);
    void Layout(UISize kSize);
    void Rebuild();
    void AddRowIcons();
    void LayoutCell(Label& kLabel, const ListCellData& kCell, int iX, int iY, Icon* pkIcon);
    Label* LabelAt(UIPoint kPoint) const;
    Icon* IconAt(UIPoint kPoint) const;
    void SelectIconRow(const Icon& kIcon);
    HorizontalResizeButton* HeaderAt(UIPoint kPoint) const;
    void SelectCell(const Label& kLabel);
    template <class Visit>
    void ForEachChild(Visit&& kVisit);

    WidgetFactory& m_kFactory;
    const ListBoxTemplate& m_kTemplate;
    ListModel* m_pkModel;
    int m_iSelectedRow = -1;
    int m_iVisibleRows = 0;
    bool m_bDirty = false;
    bool m_bModelSelectionOff = false;
    UIControl* m_pkHovered = nullptr;
    int m_iHoveredCell = -1;
    bool m_bHoverChanged = false;
    std::unique_ptr<VerticalScrollbar> m_spScrollbar;
    std::vector<std::unique_ptr<Label>> m_kLabels;
    // Row icons are made while the flag is set and their template exists.
    bool m_bRowIcons = true;
    bool m_bIconTemplateMissing = false;
    std::vector<std::unique_ptr<Icon>> m_kIcons;
    bool m_bSelectedThroughIcon = false;
    int m_iIconValue = -1;
    UIFont* m_pkFont = nullptr;
    int m_iSelectedColumn = -1;
    std::unique_ptr<HorizontalResizeImage> m_spIndicator;
    std::vector<std::unique_ptr<HorizontalResizeImage>> m_kAlternateRows;
    int m_iRowHeight;
    std::vector<std::unique_ptr<HorizontalResizeButton>> m_kHeaders;
    int m_iHeaderHeight = 0;
    bool m_bEllipsis;
    bool m_bDefaultTooltips;
    std::unique_ptr<FullResizeImage> m_spBackground;
    std::unique_ptr<FullResizeImage> m_spHeaderBackground;
};
