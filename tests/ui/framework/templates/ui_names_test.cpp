/*
 * Checks the three lookups that turn a text into a control, window or event number. One table runs
 * every text through all three, so a row also shows which lookups must find nothing; a second test
 * covers numbers that no event name has.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/framework/templates/ui_names.h"

namespace {

TEST(UINames, WholeNamesWithoutRegardToCaseElseLeadingNumbers)
{
    // The number expected from each lookup, with -1 for no match.
    struct Case {
        const char* text;
        int control;
        int window;
        int event;
    };
    // "NEWQUESTFINISH" is window 34 and event 525 but no control. "ButtonClose " fails on its
    // trailing space, "42abc" yields its leading 42, and "-3" gives -1 because it does not start
    // with a digit.
    const Case akCases[] = {
        {"ButtonClose", 101, -1, -1},
        {"buttonclose", 101, -1, -1},
        {"ButtonClose ", -1, -1, -1},
        {"HorizontalResizehandleRight", 109, -1, -1},
        {"HorizontalResizeHandleRight", 109, -1, -1},
        {"Command", -1, 0, -1},
        {"NEWQUESTFINISH", -1, 34, 525},
        {"Chat", -1, 11, -1},
        {"42abc", 42, 42, 42},
        {"1005", 1005, 1005, 1005},
        {"-3", -1, -1, -1},
        {"", -1, -1, -1},
        {"Unspecified", -1, -1, -1},
        {"unspecified", -1, -1, -1},
        {"letters", -1, -1, -1},
        {"ToggleAttackMode", -1, -1, 100},
        {"selectgroupmember7", -1, -1, 129},
        {"ToggleCustom19", -1, -1, 242},
        {"HideCustom0", -1, -1, 263},
        {"WarmapTowerSelect27", -1, -1, 366},
        {"NewQuestSelectOptReward7", -1, -1, 534},
        {"MinoRelicDrop", -1, -1, 535},
        {"Delve", -1, -1, 522},
        {"SiegeRelease", -1, -1, 160},
    };
    for (const Case& c : akCases) {
        // The quotes make a trailing space visible in a failure message.
        EXPECT_EQ(ControlIdFromName(c.text), c.control) << '"' << c.text << '"';
        EXPECT_EQ(WindowIdFromName(c.text), c.window) << '"' << c.text << '"';
        EXPECT_EQ(EventIdFromName(c.text), c.event) << '"' << c.text << '"';
    }
    // A null text gives -1, as the empty one does.
    EXPECT_EQ(EventIdFromName(nullptr), -1);
}

TEST(UINames, EventNumbersWithoutANameFallThroughAsNumbers)
{
    // The gaps of the event table have no name; their digits still give the
    // number, as for any unknown text.
    for (int iGap : {137, 159, 180, 284, 294, 378, 430, 521})
        EXPECT_EQ(EventIdFromName(std::to_string(iGap).c_str()), iGap);
}

}  // namespace
