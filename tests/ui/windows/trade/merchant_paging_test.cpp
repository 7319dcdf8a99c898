/*
 * Checks the page arithmetic and the quantity limits of MerchantPaging without opening a window.
 */
#include <gtest/gtest.h>

#include "ui/windows/trade/merchant_paging.h"

namespace {

TEST(MerchantPaging, PagesWrapAtBothEnds)
{
    MerchantPaging kPaging;
    kPaging.Reset(MerchantPaging::PageCountFrom(2.96f));
    EXPECT_EQ(kPaging.GetPageCount(), 3);
    struct Case {
        int from, to, page;
    };
    // One step past either end wraps, and any overshoot lands on page 0: 7 with three pages gives
    // 0, not the remainder 1.
    const Case akCases[] = {{0, -1, 2}, {2, 3, 0}, {1, 2, 2}, {0, 7, 0}};
    for (const Case& c : akCases) {
        kPaging.SetPage(c.from);
        kPaging.SetPage(c.to);
        EXPECT_EQ(kPaging.GetPage(), c.page) << c.from << " -> " << c.to;
    }
    kPaging.SetPage(2);
    // Page 2 with 30 items a page starts at 60, so its place 4 is item 64.
    EXPECT_EQ(kPaging.ItemIndex(4), 64);
    char acText[32];
    kPaging.FormatPageText(acText, sizeof(acText), 0);
    EXPECT_STREQ(acText, "Page 3 of 3");
    kPaging.SetPage(0);
    kPaging.FormatPageText(acText, sizeof(acText), 5);
    EXPECT_STREQ(acText, "Page 3 of 1");
    // Without pages the window stays on page 0.
    kPaging.Reset(0);
    kPaging.SetPage(-1);
    EXPECT_EQ(kPaging.GetPage(), 0);
}

TEST(MerchantPaging, QuantityStaysBetweenOneAndAHundred)
{
    struct Case {
        int start, change, quantity;
    };
    const Case akCases[] = {{95, 10, 100}, {5, -10, 1}, {1, -1, 1}, {100, 1, 100}, {20, 1, 21}, {50, -10, 40}};
    for (const Case& c : akCases) {
        MerchantPaging kPaging;
        // A new object starts at quantity 1, so stepping by start - 1 reaches the start value: 94
        // gives 95, and 10 more stops at 100.
        kPaging.StepQuantity(c.start - 1);
        kPaging.StepQuantity(c.change);
        EXPECT_EQ(kPaging.GetQuantity(), c.quantity) << c.start << " " << c.change;
    }
}

}  // namespace
