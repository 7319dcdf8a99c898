/*
 * Drives the general text window calls and checks that they end up in the title window's
 * statistics text and list of titles. Text lines are joined in the data store and list entries
 * become rows; clearing the window empties both. Sending then turns the selected row's value into
 * a typed command, which a replaced manager hook records.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/manager/calls/ifm_titles.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/windows/dispatch/window_actions.h"
#include "util/text_table/list_model.h"

namespace {

// The second text window's calls fill the title window's text and its list
// of titles in a built interface.
class TitleWindowCallsTest : public DemoInterfaceTest {
protected:
    // Both pointers are borrowed from the manager, so they are valid only while the fixture's
    // interface lives.
    void SetUp() override {
        DemoInterfaceTest::SetUp();
        store = manager->GetDataStore();
        ASSERT_NE(store, nullptr);
        titles = store->FindList("titles_available_titles");
        ASSERT_NE(titles, nullptr);
    }

    std::string Stats() const { return store->FindText("titles_stats")->text; }
    ListCellData Row(int row) const {
        ListCellData cell;
        EXPECT_TRUE(titles->GetCell(cell, row, 0)) << row;
        return cell;
    }

    InterfaceDataStore* store = nullptr;
    ListModel* titles = nullptr;
};

TEST_F(TitleWindowCallsTest, LinesJoinAfterTheFirstAndTitlesFillAtMostFiftyRows) {
    // The second argument decides the joint: 1 puts a line break before the text, 0 appends it
    // directly.
    IFM_AddTextLine("You have earned 2 titles.", 0);
    IFM_AddTextLine("Current title: none", 1);
    EXPECT_EQ(Stats(), "You have earned 2 titles.\nCurrent title: none");
    IFM_AddTextLine(" (unchanged)", 0);
    EXPECT_EQ(Stats(), "You have earned 2 titles.\nCurrent title: none (unchanged)");

    for (int i = 0; i < 51; ++i) IFM_AddListEntry(100 + i, ("Title " + std::to_string(i)).c_str());
    EXPECT_EQ(titles->RowCount(), 50) << "the 51st title finds no free entry";
    EXPECT_EQ(Row(0).value, 100);
    EXPECT_STREQ(Row(49).text, "Title 49");

    IFM_ClearTextWindow();
    EXPECT_EQ(Stats(), "");
    EXPECT_EQ(titles->RowCount(), 0);
    IFM_AddListEntry(7, std::string(80, 'k').c_str());
    EXPECT_EQ(std::string(Row(0).text), std::string(61, 'k')) << "a title keeps 61 characters";
}

TEST_F(TitleWindowCallsTest, TheSelectedRowGivesTheTitleToSet) {
    // The hook's lambda captures nothing, so it can reach this list only because the list is
    // static. It therefore outlives a run of the test and is cleared first.
    static std::vector<std::pair<std::string, int>> sent;
    sent.clear();
    ManagerHooks hooks = GetManagerHooks();
    // Hooks are shared beyond this test, so the previous set is kept and put back before the final
    // check.
    const ManagerHooks saved = hooks;
    hooks.sendTypedLine = [](const char* line, int mode) { sent.emplace_back(line, mode); };
    SetManagerHooks(hooks);
    IFM_SendSelectedTitle();
    EXPECT_TRUE(sent.empty()) << "nothing is selected";
    IFM_AddListEntry(12, "the Brave");
    IFM_AddListEntry(30, "of the Mill");
    titles->SelectRow(1);
    WindowActions().sendSelectedTitle();
    // Clearing also drops the selection, so the direct send that follows adds no second entry.
    IFM_ClearTextWindow();
    IFM_SendSelectedTitle();
    SetManagerHooks(saved);
    const std::vector<std::pair<std::string, int>> expected = {{"/settitle 30", 2}};
    EXPECT_EQ(sent, expected) << "the set-title event sends the selected row's title once";
}

}  // namespace
