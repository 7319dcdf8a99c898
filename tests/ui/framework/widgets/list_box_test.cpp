/*
 * Checks a list box that shows one page of rows from a model and passes presses back to it. The
 * fixture registers the templates, and Make hands the box to a recording window and updates it
 * once, so labels, headers and icons are laid out before a test looks at them. After a scroll the
 * tests call Update again before they read labels or aim at them. Results are read from three
 * places: the box itself, the fields of the model and the notes of the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/widgets/horizontal_resize_button.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

namespace {

// Rows of texts; records what the list box asks of it.
class TextListModel : public ListModel {
public:
    // The base class is initialised before the members, so the column count is read while kWidths
    // still holds its entries; the move into widths comes later.
    TextListModel(std::vector<std::vector<std::string>> kRows, std::vector<int> kWidths)
        : ListModel(static_cast<int>(kWidths.size()), true), rows(std::move(kRows)), widths(std::move(kWidths))
    {
        // Taken once. Changing a text afterwards is fine, but adding or removing rows would leave
        // this count behind.
        rowCount_ = static_cast<int>(rows.size());
    }

    void Clear() override {}
    // Refuses rows outside the model. The column isn't checked, so callers must keep it below the
    // column count.
    bool GetCell(ListCellData& kCell, int iRow, int iColumn) override
    {
        if (iRow < 0 || iRow >= rowCount_)
            return false;
        // Points into the model's own string, so the text is valid only while that string is
        // unchanged.
        kCell.text = rows[iRow][iColumn].c_str();
        kCell.row = iRow;
        kCell.column = iColumn;
        kCell.highlighted = iRow == selected;
        // Sets just the third component and leaves the others as the caller passed them, so the
        // test can see that a single changed component is enough to override the normal colour.
        if (iRow == tinted)
            kCell.colour[2] = 0.5f;
        // The list may be shorter than the rows. With 5 entries for 10 rows, rows 5 to 9 leave
        // iconId as it came in.
        if (iRow < static_cast<int>(icons.size()))
            kCell.iconId = icons[static_cast<size_t>(iRow)];
        return true;
    }
    // This model doesn't announce changes; the tests prepare its rows, icons and tint before
    // calling Make.
    bool RowsChanged() override { return false; }
    int GetColumnWidth(int iColumn) override { return widths[iColumn]; }
    bool GetHeaderText(ListCellData& kCell, int iColumn) override
    {
        // One string serves all the headers, so the text handed out for one column lasts only
        // until the next call. Column 1 gives "H1".
        header = "H" + std::to_string(iColumn);
        kCell.text = header.c_str();
        return true;
    }
    bool HeadersChanged() override { return false; }
    void SetCell(const ListCellData&) override {}
    void SetHeader(const ListCellData&) override {}
    // Needs no other bookkeeping, as GetCell derives the highlight by comparing each row with this
    // number.
    void SelectRow(int iRow) override { selected = iRow; }
    // Records the request without reordering the rows, which lets a test check the calls alone.
    void SortByColumn(int iColumn) override { sorted.push_back(iColumn); }
    // The box writes adjusted widths back through this call, which is how tests can read the width
    // it worked out for the last column.
    void SetColumnWidth(int iColumn, int iWidth) override { widths[iColumn] = iWidth; }
    void ClearChanged() override {}

    std::vector<std::vector<std::string>> rows;
    std::vector<int> widths;
    std::string header;
    // -1 matches no row, since GetCell turns negative rows away before it compares.
    int selected = -1;
    int tinted = -1;
    std::vector<int> icons;  // the icon of each row; -1 or none: no icon
    std::vector<int> sorted;
};

// Fills each cell with the same text. The counts must not be negative, because the cast to size_t
// would turn them into huge sizes.
std::vector<std::vector<std::string>> Rows(int iCount, int iColumns, const std::string& kText = "ab")
{
    return std::vector<std::vector<std::string>>(static_cast<size_t>(iCount),
                                                 std::vector<std::string>(static_cast<size_t>(iColumns), kText));
}

// Text offsets 2, line padding 2, cell padding 4, rows of the 10-pixel font,
// a 12-pixel header row and the 16-wide scroll bar: a box 64 high holds 4 rows.
struct ListFixture : ::testing::Test {
    ListFixture()
    {
        auto spHeader = std::make_unique<HorizontalResizeButtonTemplate>();
        spHeader->height = 12;
        CopyName32(spHeader->fontName, "font");
        // The five pictures share one image name, so tests tell the header's states apart by
        // picture index and not by image.
        for (TemplateName* pkName : {&spHeader->normal, &spHeader->pressed, &spHeader->normalHighlit,
                                     &spHeader->pressedHighlit, &spHeader->disabled})
            CopyName32(*pkName, "row");
        kParts.store.AddTemplate<HorizontalResizeButtonTemplate>("hdr", std::move(spHeader));
        auto spIcon = std::make_unique<IconTemplate>();
        spIcon->size = {12, 12};
        kParts.store.AddTemplate<IconTemplate>("rowicon", std::move(spIcon));
        auto spList = std::make_unique<ListBoxTemplate>();
        // Names that aren't registered in this constructor, such as "font", "bar", "frame" and
        // "row", have to be present in kParts already.
        CopyName32(spList->textFont, "font");
        spList->colorNormal = TemplateColor{0.5f, 0.5f, 0.5f, 1.0f};
        spList->colorHighlit = TemplateColor{1.0f, 1.0f, 0.0f, 1.0f};
        spList->colorGreyed = TemplateColor{0.2f, 0.2f, 0.2f, 1.0f};
        // These offsets decide the page size. Of the 64 pixels the header takes 12 and the top and
        // bottom offsets 4, and the remaining 48 hold four rows of 10 + 2.
        spList->textLeftOffset = spList->textTopOffset = spList->textBottomOffset = 2;
        spList->linePadding = 2;
        spList->cellPadding = 4;
        spList->labelLength = 64;
        CopyName32(spList->scrollbarTemplate, "bar");
        CopyName32(spList->backgroundTemplate, "frame");
        CopyName32(spList->selectedRowName, "row");
        CopyName32(spList->alternateRowName, "row");
        spList->displayAlternateRow = true;
        CopyName32(spList->headerHorizResizeTemplate, "hdr");
        CopyName32(spList->iconTemplate, "rowicon");
        spList->headerHeight = 12;
        kParts.store.AddTemplate<ListBoxTemplate>("list", std::move(spList));
    }

    // The window takes ownership of the box, and the returned reference is good for as long as the
    // window keeps it. The box has id 9 and sits at (10, 20).
    ListBox& Make(TextListModel& kModel, int iWidth = 300, int iHeight = 64, bool bEllipsis = false)
    {
        auto spList = kParts.factory.CreateListBox("list", 9, iWidth, iHeight, UIPoint{10, 20}, &kModel, "", &kWindow,
                                                 0, 0, bEllipsis, false, 77);
        // Taken before the move, which empties spList but leaves the box at the same address.
        ListBox* pkList = spList.get();
        kWindow.AddControl(std::move(spList));
        pkList->SetScreenOrigin(UIPoint{0, 0});
        // Without this first update a test would find labels that have not been filled from the
        // model.
        pkList->Update();
        return *pkList;
    }

    // A window-local point one pixel inside the cell's label.
    UIPoint InCell(ListBox& kList, int iRow, int iColumn)
    {
        // iRow counts visible rows, not model rows, and must lie on the page: past it GetCellLabel
        // returns null, as for row 4 of a four-row page.
        Label* pkLabel = kList.GetCellLabel(iRow, iColumn);
        return kList.GetPosition() + pkLabel->GetPosition() + UIPoint{1, 1};
    }

    // Declared before the window, so the window and the controls it owns are destroyed first,
    // while the templates and fonts still exist.
    WidgetStore kParts;
    RecordingWindow kWindow;
};

TEST_F(ListFixture, PagesTheRowsThatFit)
{
    TextListModel kTen(Rows(10, 1), {100});
    ListBox& kList = Make(kTen);
    EXPECT_EQ(kList.GetVisibleRows(), 4);
    EXPECT_EQ(kList.GetScrollbar()->GetPage(), 4);
    EXPECT_EQ(kList.GetScrollbar()->GetCount(), 10);
    // Rows 0 and 2 get the alternate background; 4 / 2 + 1 images exist.
    EXPECT_EQ(kList.GetVisibleAlternateRows(), 2);
    // A target of -1 means the end of the list: the top row becomes 10 - 4 = 6, which keeps the
    // last page full.
    kList.ScrollTo(-1);
    kList.Update();
    EXPECT_EQ(kList.GetTop(), 6);
    EXPECT_FALSE(kList.IsDirty());
    EXPECT_EQ(kList.GetCellLabel(4, 0), nullptr);
}

TEST_F(ListFixture, ClicksSelectTheRowAndColumnOfTheCell)
{
    TextListModel kThree(Rows(10, 3), {40, 40, 40});
    ListBox& kList = Make(kThree);
    // Label ids start at 500 and run row by row: row 1, column 2 of three columns is 500 + 1 * 3 +
    // 2.
    EXPECT_EQ(kList.GetCellLabel(1, 2)->GetControlId(), 505);
    kList.ScrollTo(3);
    kList.Update();
    // With the top at row 3, visible row 1 is model row 4. The box translates before it calls
    // SelectRow.
    EXPECT_TRUE(kList.DispatchLeftButtonDown(InCell(kList, 1, 2)));
    EXPECT_EQ(kThree.selected, 4);
    EXPECT_EQ(kList.GetSelectedRow(), 4);
    EXPECT_EQ(kList.GetSelectedColumn(), 2);
    // A selection only marks the box as dirty; the new highlight waits for the next Update.
    EXPECT_TRUE(kList.IsDirty());
    // A window that keeps its own selection leaves the model alone.
    kList.SetModelSelectionOff(true);
    EXPECT_TRUE(kList.DispatchRightButtonDown(InCell(kList, 0, 0)));
    EXPECT_EQ(kThree.selected, 4);
    // The box still tracks its own selection, visible row 0 plus top 3, while the model stays at
    // 4.
    EXPECT_EQ(kList.GetSelectedRow(), 3);
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 9", "right 9"}));
    // Below the last row nothing is hit.
    EXPECT_FALSE(kList.DispatchLeftButtonDown(UIPoint{15, 20 + 62}));
}

TEST_F(ListFixture, HeaderClickSortsAndPressesOnlyThatHeader)
{
    TextListModel kThree(Rows(3, 3), {40, 40, 40});
    ListBox& kList = Make(kThree);
    ASSERT_NE(kList.GetHeader(2), nullptr);
    // The click event given to the box in Make is handed on to its headers.
    EXPECT_EQ(kList.GetHeader(1)->GetClickEvent(), 77);
    const UIPoint kHeader = kList.GetPosition() + kList.GetHeader(1)->GetPosition() + UIPoint{2, 2};
    EXPECT_TRUE(kList.DispatchLeftButtonDown(kHeader));
    EXPECT_EQ(kThree.sorted, (std::vector<int>{1}));
    EXPECT_TRUE(kList.GetHeader(1)->IsPressed());
    EXPECT_EQ(kList.GetHeader(1)->GetCurrentPicture(), HorizontalResizeButton::PICTURE_PRESSED);
    EXPECT_EQ(kList.GetHeader(0)->GetCurrentPicture(), HorizontalResizeButton::PICTURE_NORMAL);
    EXPECT_FALSE(kList.GetHeader(0)->IsPressed());
    // The window is told about the header, id 400 + 1, and not about the box with id 9.
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 401"}));
    // The last header reaches the right edge.
    const HorizontalResizeButton& kLast = *kList.GetHeader(2);
    EXPECT_EQ(kLast.GetPosition().x + kLast.GetWidth() + 1, 300);
}

TEST_F(ListFixture, TwoColumnsFillTheWidth)
{
    TextListModel kTwo(Rows(3, 2), {60, 10});
    Make(kTwo);
    // The second column takes what is left: 300 less two cell paddings, the left offset, the
    // scroll bar and the first column is 214. The 16 pixels for the bar are set aside even though
    // three rows fit on the page, and the model's own width of 10 is overwritten.
    EXPECT_EQ(kTwo.widths[1], 300 - 2 * 4 - 2 - 16 - 60);
}

TEST_F(ListFixture, CellColoursAndEllipsis)
{
    TextListModel kModel(Rows(4, 2, "abcdefghijklmnopqrst"), {100, 16});
    kModel.rows[2][0] = "ab";
    kModel.selected = 1;
    kModel.tinted = 3;
    // 12 characters of 8 pixels fit the first column; the width 144 leaves
    // the second 18 wide, where two fit.
    ListBox& kList = Make(kModel, 144, 64, true);
    ASSERT_EQ(kModel.widths[1], 18);
    // The limit of 12 characters includes the dots: nine letters and three dots.
    EXPECT_EQ(kList.GetCellLabel(0, 0)->GetNarrowText(), "abcdefghi...");
    // Two characters are too few to hold the three dots, and the text stays whole.
    EXPECT_EQ(kList.GetCellLabel(0, 1)->GetNarrowText(), "abcdefghijklmnopqrst");
    EXPECT_EQ(kList.GetCellLabel(2, 0)->GetNarrowText(), "ab");
    struct Case {
        int row;
        float r, g, b;
    };
    // Row 0 has the normal colour and row 1 the highlight. Row 3 shows the cell's own colour, in
    // which the model changed only blue, so red and green are 1 and not the template's 0.5.
    for (const Case& c : {Case{0, 0.5f, 0.5f, 0.5f}, Case{1, 1.0f, 1.0f, 0.0f}, Case{3, 1.0f, 1.0f, 0.5f}}) {
        const NiRGBA& kColor = kList.GetCellLabel(c.row, 0)->GetColor();
        EXPECT_FLOAT_EQ(kColor.r, c.r) << c.row;
        EXPECT_FLOAT_EQ(kColor.g, c.g) << c.row;
        EXPECT_FLOAT_EQ(kColor.b, c.b) << c.row;
    }
    // The selected row's indicator is shown at its row.
    ASSERT_NE(kList.GetIndicator(), nullptr);
    EXPECT_TRUE(kList.GetIndicator()->IsVisible());
    EXPECT_EQ(kList.GetIndicator()->GetPosition().y, kList.GetCellLabel(1, 0)->GetPosition().y);
}

TEST_F(ListFixture, RowIconsTakeTheFirstCellAndSelectTheirRow)
{
    TextListModel kModel(Rows(10, 2), {60, 60});
    // Row 0 and row 2 have no icon, and row 4 lies just below the first page, ready to come into
    // view after scrolling by one.
    kModel.icons = {-1, 1234, -1, 17, 5};
    ListBox& kList = Make(kModel);
    ASSERT_NE(kList.GetRowIcon(3), nullptr);
    EXPECT_EQ(kList.GetRowIcon(4), nullptr) << "one icon a visible row";
    // Icon ids start at 600 and count visible rows.
    EXPECT_EQ(kList.GetRowIcon(1)->GetControlId(), 601);
    struct Case {
        int row;
        bool icon;
        int id;
    } const cases[] = {{0, false, -1}, {1, true, 1234}, {2, false, -1}, {3, true, 17}};
    for (const Case& c : cases) {
        Icon& kIcon = *kList.GetRowIcon(c.row);
        Label& kFirst = *kList.GetCellLabel(c.row, 0);
        EXPECT_EQ(kIcon.IsVisible(), c.icon) << c.row;
        EXPECT_EQ(kIcon.GetIconId(), c.id) << c.row;
        // The icon sits where the row's first label starts; that label is
        // shrunk away.
        EXPECT_EQ(kIcon.GetPosition().x, kList.GetCellLabel(c.row, 1)->GetPosition().x - 60 - 4) << c.row;
        EXPECT_EQ(kFirst.GetWidth(), c.icon ? 0 : 60) << c.row;
        EXPECT_EQ(kList.GetCellLabel(c.row, 1)->GetWidth(), kModel.widths[1]) << c.row;
    }

    // Scrolled by one, the third visible row shows row 4's icon; a press on
    // it selects row 4 through the icon.
    kList.ScrollTo(1);
    kList.Update();
    // Icons belong to visible rows and are refilled on scrolling: the last one showed 17 for row 3
    // and now shows 5 for row 4.
    EXPECT_EQ(kList.GetRowIcon(3)->GetIconId(), 5);
    const UIPoint kOnIcon = kList.GetPosition() + kList.GetRowIcon(2)->GetPosition() + UIPoint{1, 1};
    kList.DispatchMouseMove(kOnIcon);
    // The hovered cell is counted in model rows: visible row 2 is row 3 after the scroll, times
    // two columns, plus column 0.
    EXPECT_EQ(kList.GetHoveredCell(), 3 * 2) << "the icon stands for its row's first cell";
    EXPECT_TRUE(kList.DispatchLeftButtonDown(kOnIcon));
    EXPECT_EQ(kModel.selected, 3);
    EXPECT_TRUE(kList.IsSelectedThroughIcon());
    EXPECT_EQ(kList.GetSelectedColumn(), 0);
    EXPECT_EQ(kList.GetIconValue(), 17);
    // Selects row 2 through an ordinary label. That clears the icon flag and moves the selection
    // away, so the right press below has to bring it back to 3 by itself.
    EXPECT_TRUE(kList.DispatchLeftButtonDown(InCell(kList, 1, 1)));
    EXPECT_FALSE(kList.IsSelectedThroughIcon());
    EXPECT_TRUE(kList.DispatchRightButtonDown(kOnIcon));
    EXPECT_EQ(kModel.selected, 3);
    EXPECT_EQ(kList.GetIconValue(), 17);
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 9", "click 9", "right 9"}));
}

TEST_F(ListFixture, WithoutModelOnlyTheFrameRemains)
{
    // The box is built even without a model, and Update and presses must then do without one. It
    // has no headers and takes no press.
    auto spList = kParts.factory.CreateListBox("list", 9, 200, 64, UIPoint{0, 0}, nullptr, "", &kWindow, 0, 0, false,
                                             false, -1);
    ASSERT_NE(spList, nullptr);
    spList->Update();
    EXPECT_EQ(spList->GetHeader(0), nullptr);
    EXPECT_FALSE(spList->DispatchLeftButtonDown(UIPoint{20, 30}));
    // An unknown template name is a different case from a missing model: no box is returned at
    // all.
    EXPECT_EQ(kParts.factory.CreateListBox("nolist", 9, 200, 64, UIPoint{0, 0}, nullptr, "", &kWindow, 0, 0, false,
                                         false, -1),
              nullptr);
}

}  // namespace
