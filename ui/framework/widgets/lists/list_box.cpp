/*
 * Shows the rows of a ListModel as a grid of labels, with optional headers, scrollbar, alternate
 * row bars, row icons and a selection indicator. Layout works out how many rows fit, and Rebuild
 * fills the labels from the scrollbar's top row onwards. Input handlers find the child under the
 * point and turn its control id back into a row and column. They and Layout only set m_bDirty; the
 * cells are filled again at the next Update, which also rebuilds when the model reports changed
 * rows.
 */
#include "ui/framework/widgets/lists/list_box.h"

#include <cstring>
#include <string>

#include "engine/core/math/ni_color.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/horizontal_resize_button.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

constexpr uint32_t kCentredLabel = UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY;

NiRGBA ToColor(const TemplateColor& c) { return NiRGBA{c.r, c.g, c.b, c.a}; }

// The point is relative to the list, as are the positions of its children. The right and bottom
// edges are outside, so neighbouring cells never both match on a shared edge, and a child of size
// 0 is never hit.
bool Inside(const UIControl& kControl, UIPoint kPoint)
{
    const UIPoint p = kPoint - kControl.GetPosition();
    return p.x >= 0 && p.y >= 0 && p.x < kControl.GetWidth() && p.y < kControl.GetHeight();
}

}  // namespace

ListBox::ListBox(UIPoint kPosition, WidgetFactory& kFactory, int iControlId, int iWidth, int iHeight,
                 ListModel* pkModel, const ListBoxTemplate& kTemplate, const char* pcFontName,
                 UIWindowBase* pkWindow, uint32_t uiAlignment, int iRowHeight, bool bEllipsis, bool bDefaultTooltips,
                 int iHeaderClickEvent)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, pkWindow),
      m_kFactory(kFactory),
      m_kTemplate(kTemplate),
      m_pkModel(pkModel),
      m_iRowHeight(iRowHeight),
      m_bEllipsis(bEllipsis),
      m_bDefaultTooltips(bDefaultTooltips)
{
    // A null or empty font name falls back to the template's text font.
    m_pkFont = kFactory.Templates().FindFont(pcFontName && *pcFontName ? pcFontName : kTemplate.textFont.c_str());
    if (!kTemplate.backgroundTemplate.IsEmpty())
        m_spBackground = kFactory.CreateFullResizeImage(kTemplate.backgroundTemplate.c_str(), kBackgroundId,
                                                      UIPoint{0, 0}, iHeight, iWidth, 0);
    if (!kTemplate.scrollbarTemplate.IsEmpty())
        m_spScrollbar = kFactory.CreateVerticalScrollbar(
            kTemplate.scrollbarTemplate.c_str(), kScrollbarId, UIPoint{0, kTemplate.scrollbarTopOffset},
            iHeight - kTemplate.scrollbarBottomOffset - kTemplate.scrollbarTopOffset);
    // The position needs the scrollbar's own width, which is known only once it has been created.
    if (m_spScrollbar)
        m_spScrollbar->SetPosition(
            UIPoint{iWidth - kTemplate.scrollbarRightOffset - ScrollbarWidth(), kTemplate.scrollbarTopOffset});
    if (!kTemplate.selectedRowName.IsEmpty()) {
        m_spIndicator = kFactory.CreateHorizontalResizeImage(kTemplate.selectedRowName.c_str(), kIndicatorId,
                                                           UIPoint{0, 0},
                                                           iWidth - kTemplate.scrollbarRightOffset - ScrollbarWidth(),
                                                           0, pkWindow);
        // Hidden until LayoutCell meets a highlighted cell in the first column.
        if (m_spIndicator)
            m_spIndicator->SetVisible(false);
    }
    // A row height of 0 asks for the height of the font, or for the default when there is no font.
    if (m_iRowHeight == 0)
        m_iRowHeight = m_pkFont ? m_pkFont->GetHeight() : kDefaultRowHeight;
    // Sets m_iHeaderHeight, which the header background and Layout below both use, so it has to
    // run before them.
    BuildHeader(kFactory, iHeaderClickEvent);
    if (!kTemplate.headerBackgroundTemplate.IsEmpty())
        m_spHeaderBackground = kFactory.CreateFullResizeImage(kTemplate.headerBackgroundTemplate.c_str(),
                                                            kHeaderBackgroundId, UIPoint{0, 0}, m_iHeaderHeight,
                                                            iWidth, 0);
    // Comes last because it sizes and places the parts created above.
    Layout(UISize{iWidth, iHeight});
}

ListBox::~ListBox() = default;

int ListBox::Columns() const { return m_pkModel ? m_pkModel->ColumnCount() : 0; }

int ListBox::ScrollbarWidth() const { return m_spScrollbar ? m_spScrollbar->GetWidth() : 0; }

// Without a scrollbar the list starts at the model's first row.
int ListBox::GetTop() const { return m_spScrollbar ? m_spScrollbar->GetTop() : 0; }

HorizontalResizeButton* ListBox::GetHeader(int iColumn) const
{
    return iColumn >= 0 && iColumn < static_cast<int>(m_kHeaders.size()) ? m_kHeaders[iColumn].get() : nullptr;
}

// The row counts from the first visible one, not from the model's first. Returns null outside the
// visible grid, and also before Rebuild has made the label.
Label* ListBox::GetCellLabel(int iRow, int iColumn) const
{
    const int iIndex = iRow * Columns() + iColumn;
    if (iRow < 0 || iColumn < 0 || iColumn >= Columns() || iRow >= m_iVisibleRows ||
        iIndex >= static_cast<int>(m_kLabels.size()))
        return nullptr;
    return m_kLabels[iIndex].get();
}

Icon* ListBox::GetRowIcon(int iRow) const
{
    if (iRow < 0 || iRow >= m_iVisibleRows || iRow >= static_cast<int>(m_kIcons.size()))
        return nullptr;
    return m_kIcons[static_cast<size_t>(iRow)].get();
}

int ListBox::GetVisibleAlternateRows() const
{
    int iCount = 0;
    for (const auto& spRow : m_kAlternateRows)
        iCount += spRow->IsVisible();
    return iCount;
}

// Visits the children as plain controls, so alpha and origin changes reach them through one loop.
// A new kind of child has to be added here to fade and move with the list.
template <class Visit>
void ListBox::ForEachChild(Visit&& kVisit)
{
    for (auto& spLabel : m_kLabels)
        kVisit(static_cast<UIControl&>(*spLabel));
    for (auto& spIcon : m_kIcons)
        kVisit(static_cast<UIControl&>(*spIcon));
    if (m_spScrollbar)
        kVisit(static_cast<UIControl&>(*m_spScrollbar));
    if (m_spBackground)
        kVisit(static_cast<UIControl&>(*m_spBackground));
    if (m_spHeaderBackground)
        kVisit(static_cast<UIControl&>(*m_spHeaderBackground));
    for (auto& spHeader : m_kHeaders)
        kVisit(static_cast<UIControl&>(*spHeader));
    if (m_spIndicator)
        kVisit(static_cast<UIControl&>(*m_spIndicator));
    for (auto& spRow : m_kAlternateRows)
        kVisit(static_cast<UIControl&>(*spRow));
}

void ListBox::BuildHeader(WidgetFactory& kFactory, int iHeaderClickEvent)
{
    if (!m_pkModel || m_kTemplate.headerHorizResizeTemplate.IsEmpty())
        return;
    int x = m_kTemplate.headerLeftOffset;
    const int y = m_kTemplate.headerTopOffset;
    // Set before the buttons are made, so the rows keep clear of the header area even if a button
    // cannot be created.
    m_iHeaderHeight = m_kTemplate.headerHeight;
    const int iColumns = Columns();
    for (int c = 0; c < iColumns; ++c) {
        ListCellData kCell;
        kCell.Reset();
        m_pkModel->GetHeaderText(kCell, c);
        int iWidth = m_pkModel->GetColumnWidth(c) + m_kTemplate.cellPadding;
        // The first header also covers the gap between the header's left edge and the text. With
        // header offset 4, text offset 10, padding 5 and column width 100 it is 105 + 6 = 111 wide
        // and ends at 115, one padding before the second column's text at 120.
        if (c == 0)
            iWidth += m_kTemplate.textLeftOffset - m_kTemplate.headerLeftOffset;
        // The last header takes what is left up to the right offset, whatever its column width.
        // With a single column this replaces the width worked out above.
        if (c == iColumns - 1)
            iWidth = GetWidth() - m_kTemplate.headerRightOffset - x;
        // The button is one unit narrower than its column, which leaves a gap before the next
        // header.
        auto spHeader = kFactory.CreateHorizontalResizeButton(
            m_kTemplate.headerHorizResizeTemplate.c_str(), kFirstHeaderId + c, UIPoint{x, y}, iWidth - 1, 0,
            kCell.text ? kCell.text : "", GetWindow(), static_cast<int>(kCentredLabel), nullptr, nullptr);
        if (!spHeader)
            return;
        spHeader->SetClickEvent(iHeaderClickEvent);
        spHeader->Refresh();
        m_kHeaders.push_back(std::move(spHeader));
        x += iWidth;
    }
}

// Fits the parts to a size and works out the number of visible rows. It runs from the constructor
// and on each size change, and leaves filling the cells to the next Rebuild.
void ListBox::Layout(UISize kSize)
{
    const int W = kSize.width;
    const int H = kSize.height;
    if (m_spBackground)
        m_spBackground->SetSize(kSize);
    if (m_spHeaderBackground)
        m_spHeaderBackground->SetSize(UISize{W, m_iHeaderHeight});
    // Only whole lines count: height 205, top and bottom offsets of 5, a header of 20 and a line
    // of 17 give 175 / 17 = 10 rows. Without a font the count is left as it was.
    if (m_pkFont) {
        const int iLine = m_pkFont->GetHeight() + m_kTemplate.linePadding;
        // A line of no height fits no rows rather than dividing by zero.
        m_iVisibleRows = iLine > 0 ? (H - m_kTemplate.textBottomOffset - m_kTemplate.textTopOffset - m_iHeaderHeight) /
                                         iLine
                                   : 0;
        if (m_iVisibleRows < 0)
            m_iVisibleRows = 0;
    }
    // In a model with two columns the second takes the remaining width. With width 300, padding 5,
    // text offset 10, a scrollbar of 16 and a first column of 100 it gets 300 - 10 - 10 - 16 - 100
    // = 164. This writes to the model itself.
    if (m_pkModel && m_pkModel->ColumnCount() == 2) {
        m_pkModel->SetColumnWidth(1, W - 2 * m_kTemplate.cellPadding - m_kTemplate.textLeftOffset - ScrollbarWidth() -
                                         m_pkModel->GetColumnWidth(0));
        m_bDirty = true;
    }
    if (m_spScrollbar) {
        m_spScrollbar->SetSize(UISize{ScrollbarWidth(),
                                      H - m_kTemplate.scrollbarBottomOffset - m_kTemplate.scrollbarTopOffset});
        // The page is the number of visible rows, so the range has to be set after that number is
        // known.
        if (m_pkModel)
            m_spScrollbar->SetRange(m_pkModel->RowCount(), m_iVisibleRows, 1);
        m_spScrollbar->SetPosition(
            UIPoint{W - ScrollbarWidth() - m_kTemplate.scrollbarRightOffset, m_kTemplate.scrollbarTopOffset});
        m_spScrollbar->SetScreenOrigin(ScreenPoint());
    }
    SetHitRect(UIRect{0, 0, H, W});
    m_bDirty = true;
    // Lists without alternate rows leave here, so work meant for every list belongs above this
    // line.
    if (!m_kTemplate.displayAlternateRow)
        return;
    // Enough bars for every second row when the first visible one has a bar: 5 rows need bars on
    // rows 0, 2 and 4, which is 5 / 2 + 1 = 3.
    const size_t uiWanted = static_cast<size_t>(m_iVisibleRows / 2 + 1);
    while (m_kAlternateRows.size() < uiWanted) {
        auto spRow = m_kFactory.CreateHorizontalResizeImage(
            m_kTemplate.alternateRowName.c_str(), kFirstAlternateRowId + static_cast<int>(m_kAlternateRows.size()),
            UIPoint{0, 0}, W - m_kTemplate.scrollbarRightOffset - ScrollbarWidth(), 0, GetWindow());
        if (!spRow)
            break;
        // A bar made after the list was placed has missed ApplyScreenOrigin, so it gets the origin
        // here.
        spRow->SetScreenOrigin(ScreenPoint());
        m_kAlternateRows.push_back(std::move(spRow));
    }
    if (m_kAlternateRows.size() > uiWanted)
        m_kAlternateRows.resize(uiWanted);
}

void ListBox::ApplySize(UISize kSize) { Layout(kSize); }

void ListBox::Update()
{
    if (!m_pkModel)
        return;
    if (m_pkModel->HeadersChanged() && m_pkModel->HasHeaders()) {
        // There may be fewer buttons than columns, since BuildHeader stops at the first one it
        // cannot create.
        const int iCount = std::min(Columns(), static_cast<int>(m_kHeaders.size()));
        for (int c = 0; c < iCount; ++c) {
            ListCellData kCell;
            kCell.Reset();
            m_pkModel->GetHeaderText(kCell, c);
            // An empty header text leaves the old label in place.
            if (kCell.text && *kCell.text)
                m_kHeaders[c]->SetLabelText(kCell.text);
        }
    }
    // The dirty mark covers changes the model does not report, such as scrolling, resizing and
    // selecting.
    if (m_pkModel->RowsChanged() || m_bDirty)
        Rebuild();
}

// Fills the visible grid from the model, making missing labels and icons first. The caller must
// have checked that there is a model.
void ListBox::Rebuild()
{
    const int iColumns = Columns();
    // Hidden at the start of each pass, so it stays hidden when no visible first cell is
    // highlighted.
    if (m_spIndicator)
        m_spIndicator->SetVisible(false);
    const NiRGBA kNormal = ToColor(m_kTemplate.colorNormal);
    // Labels are kept for reuse and only added, never removed, here. They are stored row by row
    // and their ids follow that order, which SelectCell and OnMouseMove rely on. With no columns
    // the loop does not run, so the remainder below never divides by 0.
    while (static_cast<int>(m_kLabels.size()) < m_iVisibleRows * iColumns) {
        const int n = static_cast<int>(m_kLabels.size());
        m_kLabels.push_back(std::make_unique<Label>(UIPoint{0, 0}, kFirstLabelId + n,
                                                    m_pkModel->GetColumnWidth(n % iColumns),
                                                    m_kTemplate.linePadding + m_iRowHeight, m_pkFont, kNormal, "",
                                                    m_kTemplate.labelLength, false, false, nullptr, nullptr, 0,
                                                    GetWindow()));
    }
    AddRowIcons();
    if (m_spScrollbar)
        m_spScrollbar->SetRange(m_pkModel->RowCount(), m_iVisibleRows, 1);
    int y = m_kTemplate.textTopOffset + m_kTemplate.linePadding + m_iHeaderHeight;
    // All bars are hidden first, then shown one by one as rows need them, so leftover bars do not
    // appear.
    for (auto& spRow : m_kAlternateRows)
        spRow->SetVisible(false);
    size_t uiAlternate = 0;
    const int iTop = GetTop();
    for (int r = 0; r < m_iVisibleRows; ++r) {
        int x = m_kTemplate.textLeftOffset + m_kTemplate.cellPadding;
        for (int c = 0; c < iColumns; ++c) {
            ListCellData kCell;
            kCell.Reset();
            m_pkModel->GetCell(kCell, iTop + r, c);
            // A bar goes by the row number the model put in the cell, not by the place on screen,
            // so it stays with its row while scrolling. Rows whose first cell has no text get
            // none.
            if (m_kTemplate.displayAlternateRow && c == 0 && kCell.row % 2 == 0 && kCell.text &&
                uiAlternate < m_kAlternateRows.size()) {
                HorizontalResizeImage& kRow = *m_kAlternateRows[uiAlternate++];
                kRow.SetPosition(
                    UIPoint{x - m_kTemplate.cellPadding, m_kTemplate.alternateRowOffset + m_kTemplate.lineOffset + y});
                kRow.SetVisible(true);
            }
            // Only the first column can show an icon in place of its text.
            Icon* pkIcon = c == 0 ? GetRowIcon(r) : nullptr;
            LayoutCell(*m_kLabels[r * iColumns + c], kCell, x, y, pkIcon);
            // Has to match the steps used for the header widths, or the headers drift away from
            // their columns.
            x += m_kTemplate.cellPadding + m_pkModel->GetColumnWidth(c);
        }
        y += m_kTemplate.linePadding + m_iRowHeight;
    }
    // Cleared at the end, so marks set while the rows were being filled do not cause another
    // rebuild.
    m_bDirty = false;
}

void ListBox::AddRowIcons()
{
    if (!m_bRowIcons || m_bIconTemplateMissing || m_kTemplate.iconTemplate.IsEmpty())
        return;
    // One icon per visible row, with ids in row order so that a hit icon gives its row. As with
    // the labels, icons already made are reused.
    while (static_cast<int>(m_kIcons.size()) < m_iVisibleRows) {
        auto spIcon = m_kFactory.CreateIcon(m_kTemplate.iconTemplate.c_str(),
                                          kFirstIconId + static_cast<int>(m_kIcons.size()), UIPoint{0, 0}, -1, "",
                                          GetWindow(), IconBindings{}, false, 0, 0);
        // The factory has logged the missing template once; no further tries.
        if (!spIcon) {
            m_bIconTemplateMissing = true;
            return;
        }
        spIcon->SetVisible(false);
        m_kIcons.push_back(std::move(spIcon));
    }
}

// Fills one cell: either the icon or the label is shown. For the label it settles the colour, then
// the text, then the origin.
void ListBox::LayoutCell(Label& kLabel, const ListCellData& kCell, int iX, int iY, Icon* pkIcon)
{
    if (pkIcon) {
        pkIcon->SetIcon(kCell.iconId);
        pkIcon->SetPosition(UIPoint{iX, iY});
        pkIcon->SetScreenOrigin(ScreenPoint());
        pkIcon->SetVisible(kCell.iconId != -1);
        if (kCell.iconId != -1) {
            kLabel.SetTextAlpha(GetTextAlpha());
            // A size of 0 by 0 keeps the label from being hit, so a press on this cell goes to the
            // icon.
            kLabel.SetSize(UISize{0, 0});
            return;
        }
    }
    kLabel.SetPosition(UIPoint{iX, iY + m_kTemplate.lineOffset});
    NiRGBA kColor = ToColor(m_kTemplate.colorNormal);
    // A highlighted cell comes first, then a greyed one, then the cell's own colour, and otherwise
    // the template's normal colour.
    if (kCell.highlighted) {
        kColor = ToColor(m_kTemplate.colorHighlit);
        // Tied to the first column so that the indicator is placed once per row, from the row's
        // left edge.
        if (m_spIndicator && kCell.column == 0) {
            m_spIndicator->SetPosition(UIPoint{iX - m_kTemplate.textLeftOffset,
                                               iY + m_kTemplate.selectedRowOffset + m_kTemplate.lineOffset});
            m_spIndicator->SetVisible(true);
        }
    } else if (kCell.greyed) {
        kColor = ToColor(m_kTemplate.colorGreyed);
    } else if (!(kCell.colour[0] == 1.0f && kCell.colour[1] == 1.0f && kCell.colour[2] == 1.0f)) {
        kColor = NiRGBA{kCell.colour[0], kCell.colour[1], kCell.colour[2], kCell.colour[3]};
    }
    // The colour goes in before the text, because SetText hands the label's stored colour to the
    // text block.
    kLabel.SetColor(kColor);
    kLabel.SetTextAlpha(GetTextAlpha());
    std::string kText = kCell.text ? kCell.text : "";
    if (m_bEllipsis && !kText.empty()) {
        const int n = kLabel.CountFittingChars(0, kText.c_str());
        // The three dots take the place of three fitting characters: a text of 12 with room for 8
        // keeps 5 and adds the dots. With room for fewer than 3 the text is left whole.
        if (n < static_cast<int>(kText.size()) && n >= 3)
            kText = kText.substr(0, static_cast<size_t>(n - 3)) + "...";
    }
    kLabel.SetText(-1, kText.c_str());
    if (kCell.column >= 0)
        kLabel.SetSize(UISize{m_pkModel->GetColumnWidth(kCell.column), kLabel.GetHeight()});
    // A label just made by Rebuild does not have the list's origin yet, so it is passed on each
    // time.
    kLabel.SetScreenOrigin(ScreenPoint());
}

void ListBox::ScrollTo(int iRow)
{
    if (!m_spScrollbar)
        return;
    // Row -1 means the end of the list: with 50 rows and a page of 10 the top becomes row 40.
    if (iRow == -1)
        iRow = m_spScrollbar->GetCount() - m_spScrollbar->GetPage();
    m_spScrollbar->SetTop(iRow);
    m_bDirty = true;
}

void ListBox::SelectHeader(int iColumn)
{
    if (iColumn < 0 || iColumn >= static_cast<int>(m_kHeaders.size()))
        return;
    // Exactly one header stays pressed, as the sign of the sort column.
    for (int c = 0; c < static_cast<int>(m_kHeaders.size()); ++c)
        m_kHeaders[c]->SetPressed(c == iColumn);
    if (m_pkModel)
        m_pkModel->SortByColumn(iColumn);
}

// Later parts cover earlier ones: backgrounds, headers, alternate bars and indicator lie under the
// labels, and the scrollbar and icons come on top.
void ListBox::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->DrawIfVisible(pkOverlay);
    if (m_spHeaderBackground)
        m_spHeaderBackground->DrawIfVisible(pkOverlay);
    if (!m_pkModel)
        return;
    for (auto& spHeader : m_kHeaders)
        spHeader->DrawIfVisible(pkOverlay);
    for (auto& spRow : m_kAlternateRows)
        spRow->DrawIfVisible(pkOverlay);
    if (m_spIndicator)
        m_spIndicator->DrawIfVisible(pkOverlay);
    // After shrinking there can be more labels than visible cells, and before the first Rebuild
    // there are fewer, so the smaller number is used.
    const size_t uiCells = std::min(m_kLabels.size(), static_cast<size_t>(m_iVisibleRows * Columns()));
    for (size_t i = 0; i < uiCells; ++i)
        m_kLabels[i]->DrawIfVisible(pkOverlay);
    // The scrollbar appears only when the model has more rows than fit.
    if (m_spScrollbar && m_iVisibleRows < m_pkModel->RowCount())
        m_spScrollbar->DrawIfVisible(pkOverlay);
    const size_t uiIcons = std::min(m_kIcons.size(), static_cast<size_t>(m_iVisibleRows));
    for (size_t i = 0; i < uiIcons; ++i)
        m_kIcons[i]->DrawIfVisible(pkOverlay);
}

void ListBox::Refresh()
{
    if (m_spScrollbar)
        m_spScrollbar->Refresh();
    if (m_spBackground)
        m_spBackground->Refresh();
    if (m_spHeaderBackground)
        m_spHeaderBackground->Refresh();
    for (auto& spHeader : m_kHeaders)
        spHeader->Refresh();
}

// Looks only at labels inside the visible grid, since ones left over from a larger size still hold
// their old positions.
Label* ListBox::LabelAt(UIPoint kPoint) const
{
    const size_t uiCells = std::min(m_kLabels.size(), static_cast<size_t>(m_iVisibleRows * Columns()));
    for (size_t i = 0; i < uiCells; ++i)
        if (Inside(*m_kLabels[i], kPoint))
            return m_kLabels[i].get();
    return nullptr;
}

Icon* ListBox::IconAt(UIPoint kPoint) const
{
    const size_t uiIcons = std::min(m_kIcons.size(), static_cast<size_t>(m_iVisibleRows));
    // Unlike LabelAt this also asks for visibility, because an icon exists for every row but is
    // shown only where the cell has one.
    for (size_t i = 0; i < uiIcons; ++i)
        if (m_kIcons[i]->IsVisible() && Inside(*m_kIcons[i], kPoint))
            return m_kIcons[i].get();
    return nullptr;
}

HorizontalResizeButton* ListBox::HeaderAt(UIPoint kPoint) const
{
    for (const auto& spHeader : m_kHeaders)
        if (Inside(*spHeader, kPoint))
            return spHeader.get();
    return nullptr;
}

void ListBox::OnMouseMove(UIPoint kPoint)
{
    // The scrollbar and the headers get the move before the hit test, so they also learn of moves
    // outside the list.
    if (m_spScrollbar) {
        const int iTop = GetTop();
        m_spScrollbar->DispatchMouseMove(kPoint);
        // The rows are filled again only if the scrollbar really moved to another top row.
        m_bDirty |= GetTop() != iTop;
    }
    for (auto& spHeader : m_kHeaders)
        spHeader->DispatchMouseMove(kPoint);
    if (!GetHitRect().Contains(kPoint) || !m_pkModel)
        return;
    // A row icon stands for the row's first cell.
    UIControl* pkHit = IconAt(kPoint);
    // The hovered cell is numbered through the whole model, not just the visible part. With 3
    // columns and top row 5, icon 2 gives (5 + 2) * 3 = 21, and label 7 gives 5 * 3 + 7 = 22.
    int iIndex = pkHit ? (GetTop() + pkHit->GetControlId() - kFirstIconId) * Columns() : -1;
    if (!pkHit) {
        pkHit = LabelAt(kPoint);
        iIndex = pkHit ? GetTop() * Columns() + (pkHit->GetControlId() - kFirstLabelId) : -1;
    }
    // Compares the cell number rather than the child, so the same label counts as a new cell after
    // scrolling.
    if (iIndex != m_iHoveredCell) {
        m_pkHovered = pkHit;
        m_iHoveredCell = iIndex;
        m_bHoverChanged = true;
    }
}

// Turns the label's id into a model row and column: with top row 5 and 3 columns, label 7 is row 5
// + 7 / 3 = 7, column 7 % 3 = 1. A label that was hit implies at least one column, so the division
// is sound.
void ListBox::SelectCell(const Label& kLabel)
{
    const int iCell = kLabel.GetControlId() - kFirstLabelId;
    const int iRow = GetTop() + iCell / Columns();
    // With m_bModelSelectionOff the model is not told, but the list still records the cell for the
    // window to read.
    if (!m_bModelSelectionOff)
        m_pkModel->SelectRow(iRow);
    m_iSelectedRow = iRow;
    m_iSelectedColumn = iCell % Columns();
    m_bDirty = true;
}

// Sets the row only; the left press handler sets the column itself.
void ListBox::SelectIconRow(const Icon& kIcon)
{
    const int iRow = GetTop() + kIcon.GetControlId() - kFirstIconId;
    if (!m_bModelSelectionOff)
        m_pkModel->SelectRow(iRow);
    m_iSelectedRow = iRow;
    m_bDirty = true;
}

bool ListBox::OnLeftButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    // Headers come first. The window is told of the header button here, not of the list, so it can
    // tell a sort from a row selection.
    if (HorizontalResizeButton* pkHeader = HeaderAt(kPoint)) {
        SelectHeader(pkHeader->GetControlId() - kFirstHeaderId);
        if (UIWindowBase* pkWindow = GetWindow())
            pkWindow->OnControlClicked(pkHeader);
        return true;
    }
    if (m_spScrollbar && Inside(*m_spScrollbar, kPoint)) {
        m_spScrollbar->DispatchLeftButtonDown(kPoint);
        // Marked without comparing the top row, unlike in OnMouseMove and OnButtonUp.
        m_bDirty = true;
        return true;
    }
    if (!m_pkModel)
        return false;
    if (Icon* pkIcon = IconAt(kPoint)) {
        SelectIconRow(*pkIcon);
        m_bSelectedThroughIcon = true;
        m_iSelectedColumn = 0;
        // A press on a label does not reset this value, so it is current only while
        // m_bSelectedThroughIcon is true.
        m_iIconValue = pkIcon->GetIconId();
    } else if (Label* pkLabel = LabelAt(kPoint)) {
        SelectCell(*pkLabel);
        m_bSelectedThroughIcon = false;
    } else {
        return false;
    }
    // Told last, so the handler finds the new row, column and icon value in place.
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
    return true;
}

bool ListBox::OnRightButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    // A header handles its own right press, and the selection stays as it is.
    if (HorizontalResizeButton* pkHeader = HeaderAt(kPoint)) {
        pkHeader->DispatchRightButtonDown(kPoint);
        return true;
    }
    if (!m_pkModel)
        return false;
    if (Label* pkLabel = LabelAt(kPoint))
        SelectCell(*pkLabel);
    else if (Icon* pkIcon = IconAt(kPoint))
        SelectIconRow(*pkIcon);
    else
        return false;
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->NotifyControlRightClick(this);
    return true;
}

void ListBox::OnShiftRightButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return;
    if (HorizontalResizeButton* pkHeader = HeaderAt(kPoint)) {
        pkHeader->DispatchShiftRightButtonDown(kPoint);
        return;
    }
    if (!m_pkModel)
        return;
    UIWindowBase* pkWindow = GetWindow();
    if (Label* pkLabel = LabelAt(kPoint)) {
        SelectCell(*pkLabel);
        if (pkWindow)
            pkWindow->NotifyControlShiftRightClick(this);
    }
    if (Icon* pkIcon = IconAt(kPoint)) {
        SelectIconRow(*pkIcon);
        if (pkWindow)
            pkWindow->NotifyControlShiftRightClick(this);
    }
}

void ListBox::OnButtonUp(UIPoint kPoint)
{
    // Releases are passed on without a hit test, so a press that began on the scrollbar or a
    // header also ends when the pointer is elsewhere.
    if (m_spScrollbar) {
        const int iTop = GetTop();
        m_spScrollbar->DispatchButtonUp(kPoint);
        m_bDirty |= GetTop() != iTop;
    }
    for (auto& spHeader : m_kHeaders)
        spHeader->DispatchButtonUp(kPoint);
}

void ListBox::ApplyAlpha(float fAlpha)
{
    ForEachChild([fAlpha](UIControl& kChild) { kChild.SetAlpha(fAlpha); });
}

// Reaches only the children that take a text alpha; backgrounds, bars, scrollbar and indicator are
// left alone.
void ListBox::ApplyTextAlpha(float fAlpha)
{
    for (auto& spLabel : m_kLabels)
        spLabel->SetTextAlpha(fAlpha);
    for (auto& spIcon : m_kIcons)
        spIcon->SetTextAlpha(fAlpha);
    for (auto& spHeader : m_kHeaders)
        spHeader->SetTextAlpha(fAlpha);
}

void ListBox::ApplyScreenOrigin(UIPoint kOrigin)
{
    // Children hold positions relative to the list, so all of them get the list's own corner as
    // their origin.
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachChild([kBase](UIControl& kChild) { kChild.SetScreenOrigin(kBase); });
}

void ListBox::ApplyPosition(UIPoint kPosition)
{
    // Uses the position passed in together with the stored origin, the counterpart of
    // ApplyScreenOrigin.
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    ForEachChild([kBase](UIControl& kChild) { kChild.SetScreenOrigin(kBase); });
}
