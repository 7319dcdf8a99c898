/*
 * Checks the table that stores list cells, then the header button and the cell array that go with
 * it. The table has a fixed shape and a separate count of rows in use, and the tests drive both
 * through SetCell, sorting, selection and clearing. The header test sends mouse events by hand and
 * compares the state, the label colour and the window's counters after them. The last test uses
 * cells that write into a shared string to show the order of the calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box_header.h"
#include "ui/framework/widgets/lists/list_cell.h"
#include "ui/framework/widgets/lists/list_table.h"

namespace {

// Only position and text are filled in; the other fields keep the defaults of ListCellData.
void Put(ListTable& kTable, int iRow, int iColumn, const char* pcText)
{
    ListCellData kInfo;
    kInfo.row = iRow;
    kInfo.column = iColumn;
    kInfo.text = pcText;
    kTable.SetCell(kInfo);
}

// Column 0 of the first rows, "-" for an empty cell.
std::vector<std::string> Column(ListTable& kTable, int iRows, int iColumn = 0)
{
    std::vector<std::string> kTexts;
    for (int iRow = 0; iRow < iRows; ++iRow) {
        // Made anew for each row, so nothing from the previous cell can slip into this one.
        ListCellData kInfo;
        // A cell the table refuses is shown as "?", and one without text as an empty string. The
        // text is copied, so the result no longer depends on the table.
        kTexts.push_back(kTable.GetCell(kInfo, iRow, iColumn) ? std::string(kInfo.text) : "?");
    }
    return kTexts;
}

TEST(ListTable, CellsGrowTheUsedRowsWithinTheShape)
{
    ListTable kTable(3, 10, false);
    // Writing row 5 brings rows 0 to 4 into use as well, as empty cells, which makes the count 6.
    Put(kTable, 5, 1, "five");
    EXPECT_EQ(kTable.RowCount(), 6);
    EXPECT_TRUE(kTable.RowsChanged());
    ListCellData kInfo;
    ASSERT_TRUE(kTable.GetCell(kInfo, 2, 0));
    EXPECT_STREQ(kInfo.text, "");
    EXPECT_EQ(kInfo.iconId, -1);
    // Row 6 fits the shape of 10 rows but isn't in use, so reading it fails just like a column
    // outside the shape.
    EXPECT_FALSE(kTable.GetCell(kInfo, 6, 0));
    EXPECT_FALSE(kTable.GetCell(kInfo, 0, 3));
    EXPECT_FALSE(kTable.GetCell(kInfo, -1, 0));
    // Outside the shape nothing is stored.
    Put(kTable, 10, 0, "x");
    Put(kTable, 0, 3, "x");
    Put(kTable, -1, 0, "x");
    EXPECT_EQ(kTable.RowCount(), 6);
    // The text is left unset. The table stores it as an empty string, not as null, and still keeps
    // the value.
    ListCellData kNoText;
    kNoText.row = 0;
    kNoText.column = 0;
    kNoText.value = 42;
    kTable.SetCell(kNoText);
    ASSERT_TRUE(kTable.GetCell(kInfo, 0, 0));
    EXPECT_STREQ(kInfo.text, "");
    EXPECT_EQ(kInfo.value, 42);
    // Resets the flag raised by the earlier writes, so that the check below can only be met by
    // ClearRows.
    kTable.ClearChanged();
    kTable.ClearRows();
    EXPECT_EQ(kTable.RowCount(), 0);
    EXPECT_TRUE(kTable.RowsChanged());
}

TEST(ListTable, SortPutsEmptyCellsLastAndAlternatesDirection)
{
    ListTable kTable(2, 4, false);
    Put(kTable, 0, 0, "b");
    Put(kTable, 1, 0, "a");
    Put(kTable, 2, 1, "only the other column");
    Put(kTable, 3, 0, "C");
    kTable.SortByColumn(0);
    // Capitals come before small letters in byte order, so "C" precedes "a". The row with nothing
    // in this column goes last.
    EXPECT_EQ(Column(kTable, 4), (std::vector<std::string>{"C", "a", "b", ""}));
    kTable.SortByColumn(0);
    // Descending reverses the three texts only; the empty cell stays at the end and doesn't move
    // to the front.
    EXPECT_EQ(Column(kTable, 4), (std::vector<std::string>{"b", "a", "C", ""}));
    // The direction alternates across columns: this one sorts ascending
    // again and brings its only text first.
    kTable.SortByColumn(1);
    // The direction belongs to the table and not to a column: the third sort is ascending although
    // column 1 is sorted for the first time.
    EXPECT_EQ(kTable.GetSortDirection(), 1);
    EXPECT_EQ(Column(kTable, 1, 1), (std::vector<std::string>{"only the other column"}));
    kTable.SortByColumn(0);
    EXPECT_EQ(kTable.GetSortDirection(), 2);
    // A column outside the shape changes neither the direction nor the remembered column.
    kTable.SortByColumn(5);
    EXPECT_EQ(kTable.GetSortDirection(), 2);
    EXPECT_EQ(kTable.GetSortColumn(), 0);
}

TEST(ListTable, SortComparesBytesUnsigned)
{
    ListTable kTable(1, 3, false);
    // The byte 0xE9 is 233, above "z" at 122 and "Z" at 90. Compared as signed char it would be
    // negative and sort first.
    Put(kTable, 0, 0, "\xe9t\xe9");
    Put(kTable, 1, 0, "zebra");
    Put(kTable, 2, 0, "Zebra");
    kTable.SortByColumn(0);
    EXPECT_EQ(Column(kTable, 3), (std::vector<std::string>{"Zebra", "zebra", "\xe9t\xe9"}));
}

TEST(ListTable, SelectionAndHeaders)
{
    ListTable kTable(2, 5, true);
    Put(kTable, 0, 0, "a");
    Put(kTable, 1, 0, "b");
    kTable.SelectRow(1);
    ListCellData kInfo;
    // The highlight covers the whole row, so it also shows in column 1, where nothing was stored.
    kTable.GetCell(kInfo, 1, 1);
    EXPECT_EQ(kInfo.highlighted, 1);
    kTable.GetCell(kInfo, 0, 1);
    EXPECT_EQ(kInfo.highlighted, 0);
    // Row 2 is within the shape but not in use, so the selection is dropped to -1 and doesn't stay
    // on row 1.
    kTable.SelectRow(2);
    EXPECT_EQ(kTable.GetSelectedRow(), -1);

    ListCellData kHeader;
    kHeader.column = 1;
    kHeader.text = "Name";
    kTable.SetHeader(kHeader);
    // Only columns 0 and 1 exist. The header for column 2 is not kept, and asking for it below
    // fails.
    kHeader.column = 2;
    kTable.SetHeader(kHeader);
    EXPECT_TRUE(kTable.HeadersChanged());
    ASSERT_TRUE(kTable.GetHeaderText(kInfo, 1));
    EXPECT_STREQ(kInfo.text, "Name");
    EXPECT_FALSE(kTable.GetHeaderText(kInfo, 2));
    kTable.SetColumnWidth(1, 195);
    EXPECT_EQ(kTable.GetColumnWidth(1), 195);
    EXPECT_EQ(kTable.GetColumnWidth(2), -1);
    kTable.Clear();
    kTable.GetHeaderText(kInfo, 1);
    // Clear empties the header text too; the pointer handed out is still a valid, empty string.
    EXPECT_STREQ(kInfo.text, "");
}

class HeaderWindow : public UIWindowBase {
public:
    // Made visible so that clicks are reported to it.
    HeaderWindow() : UIWindowBase(3, 300, 200) { SetVisible(true); }
    void OnControlClick(UIControl*) override { ++clicks; }
    void OnControlShiftClick(UIControl*) override { ++shiftClicks; }
    int clicks = 0;
    int shiftClicks = 0;
};

TEST(ListBoxHeader, PressStaysUntilReleasedByTheList)
{
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    kStore.AddFont("fixed", std::make_unique<FixedFont>());
    ListBoxHeaderTemplate kTemplate;
    CopyName32(kTemplate.textFont, "fixed");
    kTemplate.colorNormal = {1.0f, 1.0f, 1.0f, 1.0f};
    kTemplate.colorPressed = {1.0f, 0.0f, 0.0f, 1.0f};
    kTemplate.colorHighlit = {0.0f, 1.0f, 0.0f, 1.0f};
    // Size of the picture, separate from the 80 by 20 given to the header itself.
    kTemplate.size = {10, 6};
    HeaderWindow kWindow;
    ListBoxHeader kHeader({0, 0}, kTemplate, kFactory, 1, 80, 20, "Name", &kWindow);
    kHeader.OnMouseMove({5, 5});
    EXPECT_EQ(kHeader.GetState(), uint32_t{ListBoxHeader::STATE_HIGHLIT});
    EXPECT_FLOAT_EQ(kHeader.GetLabel()->GetColor().g, 1.0f);
    EXPECT_FLOAT_EQ(kHeader.GetLabel()->GetColor().r, 0.0f);
    EXPECT_TRUE(kHeader.OnLeftButtonDown({5, 5}));
    // Releasing the mouse does not end the pressed state. The header holds it until
    // SetPressed(false), which lets a list keep one column marked.
    kHeader.OnButtonUp({5, 5});
    // x = 90 is beyond the width of 80, so the highlight goes and pressed remains as the only
    // state, with the label in the pressed colour.
    kHeader.OnMouseMove({90, 5});
    EXPECT_EQ(kHeader.GetState(), uint32_t{ListBoxHeader::STATE_PRESSED});
    EXPECT_FLOAT_EQ(kHeader.GetLabel()->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(kHeader.GetLabel()->GetColor().g, 0.0f);
    kHeader.SetPressed(false);
    EXPECT_EQ(kHeader.GetState(), 0u);
    // x = 80 is the first column outside, so this press is refused and not counted.
    EXPECT_FALSE(kHeader.OnLeftButtonDown({80, 5}));
    kHeader.OnShiftLeftButtonDown({1, 1});
    // The shift press is reported twice, as a click and as a shift click; with the first press
    // that makes two clicks.
    EXPECT_EQ(kWindow.clicks, 2);
    EXPECT_EQ(kWindow.shiftClicks, 1);

    // The text sits 3 from the left and 4 above the bottom; the picture is
    // centred over it ("Name" is 32 pixels wide, 10 high).
    kHeader.SetScreenOrigin({100, 50});
    // Across, 100 + 3 = 103. Down, the header ends at 50 + 20 = 70, and taking off the gap of 4
    // and the text height of 10 gives 56.
    EXPECT_EQ(kHeader.GetLabel()->GetScreenOrigin(), (UIPoint{103, 56}));
}

// A cell that records the order in which the array reaches it.
class TraceCell : public ListCell {
public:
    // Keeps a reference, so the string has to outlive the cell; the test declares it before the
    // array for that reason.
    TraceCell(std::string& kTrace, char cName) : m_kTrace(kTrace), m_cName(cName) {}
    void Draw(UIOverlay*) override { m_kTrace += m_cName; }
    void SetAlphaPercent(int) override {}
    // Writes the horizontal distance as one digit, which works for 0 to 9 only.
    void Move(int iDx, int) override { m_kTrace += static_cast<char>('0' + iDx); }

private:
    std::string& m_kTrace;
    char m_cName;
};

TEST(CellPointerArray, BroadcastsInOrder)
{
    std::string kTrace;
    CellPointerArray kCells;
    kCells.PushBack(std::make_unique<TraceCell>(kTrace, 'a'));
    kCells.PushBack(std::make_unique<TraceCell>(kTrace, 'b'));
    kCells.DrawAll(nullptr);
    kCells.MoveAll(3, 0);
    // Both cells are drawn in the order they were added before either is moved. Each move writes a
    // 3, so the digits show that both cells were reached, not which came first.
    EXPECT_EQ(kTrace, "ab33");

    ListCellImage kImage(nullptr, 2, 5, 6, 10, 10);
    // The image keeps its size of 10 by 10 while it moves: left goes from 5 to 7 and top from 6 to
    // 5, so right is 17 and bottom 15.
    kImage.Move(2, -1);
    EXPECT_EQ(kImage.GetLeft(), 7);
    EXPECT_EQ(kImage.GetTop(), 5);
    EXPECT_EQ(kImage.GetRight(), 17);
    EXPECT_EQ(kImage.GetBottom(), 15);
}

}  // namespace
