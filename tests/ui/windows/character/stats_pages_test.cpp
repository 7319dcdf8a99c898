/*
 * Checks the page logic of the character sheet without building any window: which page a button
 * selects, which summary mode a number names and how the group page's boxes are read. A click
 * takes two steps, asking the index for a page and then selecting it, and the index remembers the
 * last real page for its toggle. The first test is one continuous sequence, so each expectation
 * depends on the clicks before it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ui/windows/character/stats_pages.h"

namespace {

// Clicks the control and selects the page it asks for.
int Click(StatsPageIndex& index, int control) {
    const int page = index.PageForClick(control);
    // PageForClick only answers; the state changes in SelectPage, which must not be given the
    // value that stands for no control.
    if (page != kNotAPageControl) index.SelectPage(page);
    return index.GetPage();
}

TEST(StatsPages, ButtonsAndToggle) {
    StatsPageIndex index;
    EXPECT_TRUE(index.IsTogglePressed());
    EXPECT_EQ(Click(index, 1006), 6) << "nothing to bring back yet";
    EXPECT_EQ(Click(index, 1000), 0);
    EXPECT_TRUE(index.IsButtonLit(0));
    EXPECT_FALSE(index.IsTogglePressed());
    EXPECT_EQ(Click(index, 1000), 6) << "the same button again selects no page";
    EXPECT_FALSE(index.IsButtonLit(0));
    EXPECT_EQ(Click(index, 1006), 0) << "the toggle brings page 0 back";
    EXPECT_EQ(Click(index, 1004), 4);
    // The toggle leaves page 4 for page 6, which means no page, and 4 is remembered so that the
    // next toggle returns to it.
    EXPECT_EQ(Click(index, 1006), 6);
    EXPECT_EQ(index.GetLastRealPage(), 4);
    EXPECT_EQ(Click(index, 1006), 4);
    EXPECT_EQ(index.PageForClick(1007), kNotAPageControl);
    EXPECT_EQ(index.PageForClick(999), kNotAPageControl);
    index.SelectPage(9);
    EXPECT_EQ(index.GetPage(), 4) << "pages past 6 are ignored";
}

TEST(StatsPages, SummaryModes) {
    const struct {
        int mode;
        const char* coarse;
        const char* text;
        int tooltip;
    } cases[] = {{0, "summary_exp_coarse", "Exp", 32},
                 {1, "summary_champ_exp_coarse", "Chp", 36},
                 {2, "realm_exp_coarse", "Rps", 37}};
    for (const auto& c : cases) {
        const SummaryMode* mode = FindSummaryMode(c.mode);
        ASSERT_NE(mode, nullptr);
        EXPECT_STREQ(mode->coarseKey, c.coarse);
        EXPECT_STREQ(mode->buttonText, c.text);
        EXPECT_EQ(mode->tooltip, c.tooltip);
    }
    // The valid modes are 0 to 2, so both neighbours of that range give null.
    EXPECT_EQ(FindSummaryMode(3), nullptr);
    EXPECT_EQ(FindSummaryMode(-1), nullptr);
}

TEST(StatsPages, GroupPageChecks) {
    const struct {
        bool checked[6];
        bool firstBox;
        int option;
    } cases[] = {{{false, false, false, false, false, false}, false, 0},
                 {{true, false, false, true, true, false}, true, 3},
                 {{false, true, true, true, true, true}, false, 1},
                 {{false, false, false, false, false, true}, false, 5}};
    // Box 0 is reported on its own, and the option is the first checked box from 1 to 5, or 0 if
    // there is none. With boxes 0, 3 and 4 checked, firstBox is true and the option is 3.
    for (const auto& c : cases) {
        const GroupPageChecks checks = ReadGroupPageChecks(c.checked);
        EXPECT_EQ(checks.firstBox, c.firstBox);
        EXPECT_EQ(checks.option, c.option);
    }
}

}  // namespace
