/*
 * Feeds a PlayerMerchantWindow blocks of packed item records and clicks, then reads back its
 * records, its page, its pending action and the selector it opens. Records go from MerchantRecords
 * into SetPlayerMerchantItems, and what the window says comes back through the systemMessage link
 * into the list behind MerchantSaid. That list and the links are shared by the whole process, so
 * the fixture sets and resets them around each test, and a test that builds several windows has to
 * empty the list between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/trade_links.h"

namespace {

ObjectRef<UIImageElement> MerchantSkin() { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, 350, 450); }

// A function-local static, so the lambda in the fixture reaches it without capturing anything.
std::vector<std::string>& MerchantSaid()
{
    static std::vector<std::string> kSaid;
    return kSaid;
}

// Records of the given icons (-1 empty) named "item<n>".
std::vector<uint8_t> MerchantRecords(const std::vector<int32_t>& kIcons)
{
    // Record i starts at i * kServerItemRecordBytes; the tests rely on this when they patch single
    // records in place.
    std::vector<uint8_t> kBytes(kIcons.size() * kServerItemRecordBytes);
    for (size_t i = 0; i < kIcons.size(); ++i) {
        ServerItemRecord kRecord;
        std::snprintf(reinterpret_cast<char*>(kRecord.bytes), kServerItemNameBytes, "item%zu", i);
        kRecord.SetField(kRecordIcon, kIcons[i]);
        std::memcpy(kBytes.data() + i * kServerItemRecordBytes, kRecord.bytes, kServerItemRecordBytes);
    }
    return kBytes;
}

class PlayerMerchantTest : public ::testing::Test {
protected:
    PlayerMerchantTest()
    {
        // The window member is built before this body runs, so it is constructed under whatever
        // links were set before these.
        TradeLinks kLinks;
        kLinks.systemMessage = [](const char* pcText) { MerchantSaid().push_back(pcText); };
        SetTradeLinks(kLinks);
        MerchantSaid().clear();
    }
    // This body runs before the window member is destroyed, so the window goes away with empty
    // links in place.
    ~PlayerMerchantTest() override { SetTradeLinks(TradeLinks{}); }

    PlayerMerchantWindow window{MerchantSkin(), nullptr};
};

TEST_F(PlayerMerchantTest, ItemsCopyAtMostAHundredAndNamesStopAtSixtyFourBytes)
{
    std::vector<int32_t> kIcons(120, 7);
    kIcons[3] = -1;
    std::vector<uint8_t> kBytes = MerchantRecords(kIcons);
    // Leaves no terminator anywhere in record 5, so its name can end only at the 64-byte limit.
    std::memset(kBytes.data() + 5 * kServerItemRecordBytes, 'x', kServerItemRecordBytes);
    // A stack's count is the 16-bit value at byte 96.
    const uint16_t uiStack = 40000;
    // Record 3 gets the count as well, so the 0 expected for it below comes from its empty icon
    // and not from missing data.
    for (size_t uiItem : {1, 3})
        std::memcpy(kBytes.data() + uiItem * kServerItemRecordBytes + 96, &uiStack, sizeof(uiStack));
    window.SetPlayerMerchantItems(kBytes.data(), 120);
    EXPECT_EQ(window.ItemCount(1), 40000) << "a count above 32767 stays whole";
    EXPECT_EQ(window.ItemCount(3), 0) << "an empty record holds nothing";
    EXPECT_EQ(window.ItemCount(100), 0);
    EXPECT_EQ(window.ItemName(0), "item0");
    EXPECT_TRUE(window.IsEmpty(3));
    EXPECT_EQ(window.ItemName(5), std::string(64, 'x'));
    // Index 99 is the last one kept; 100 reads as empty although the block holds 120 records.
    EXPECT_EQ(window.ItemIcon(99), 7);
    EXPECT_EQ(window.ItemIcon(100), -1);
    EXPECT_EQ(window.ItemIcon(-1), -1);

    // Record 2 was filled by the first call, so finding it empty shows that a shorter list
    // replaces the old one and leaves no tail behind.
    window.SetPlayerMerchantItems(kBytes.data(), 2);
    EXPECT_FALSE(window.IsEmpty(1));
    EXPECT_TRUE(window.IsEmpty(2));
    // A negative count is taken as no items at all.
    window.SetPlayerMerchantItems(kBytes.data(), -4);
    EXPECT_TRUE(window.IsEmpty(0));
}

TEST_F(PlayerMerchantTest, PagesStopAtTheirEndsAndPressedButtonsReturnAfterFiveFrames)
{
    window.OnClick(1006, 0, 0, {});
    EXPECT_EQ(window.GetPage(), 0);
    // Six steps forward from page 0 would reach 6; the page stops at 4, the last of five.
    for (int i = 0; i < 6; ++i)
        window.OnClick(1007, 0, 0, {});
    EXPECT_EQ(window.GetPage(), 4);
    window.OnClick(1006, 0, 0, {});
    EXPECT_EQ(window.GetPage(), 3);
    EXPECT_EQ(window.GetPressedButton(), 1006);
    // The button stays pressed through four draws and is released by the fifth.
    for (int i = 0; i < 4; ++i) {
        window.Draw();
        EXPECT_EQ(window.GetPressedButton(), 1006) << i;
    }
    window.Draw();
    EXPECT_EQ(window.GetPressedButton(), 0);
}

TEST_F(PlayerMerchantTest, ClicksBecomeActionsOrHints)
{
    // After one page step, row r stands for record 20 + r. Control 5000 therefore hits empty
    // record 20 and 5002 hits filled record 22, while 7001 and 7002 select records 21 and 22.
    std::vector<int32_t> kIcons(40, -1);
    kIcons[21] = 5;
    kIcons[22] = 6;
    const std::vector<uint8_t> kBytes = MerchantRecords(kIcons);
    struct Case {
        const char* name;
        bool buyer;
        int32_t select;  // name-area control clicked first, 0 none
        int32_t control;
        MerchantDrag drag;
        int32_t action;  // pending action, -1 none
        const char* said;
        int32_t selectorMode;
    };
    const Case akCases[] = {
        {"own item dropped on an empty row moves", false, 0, 5000, {true, 91, 21, 1}, 3, nullptr, 0},
        {"own item dropped on a filled row swaps", false, 0, 5002, {true, 91, 21, 1}, 2, nullptr, 0},
        {"equipped item may not be added", false, 0, 5000, {true, 9, 12, 1}, -1,
         "You may only add items to your consignment merchant from your inventory!", 0},
        {"backpack item opens the selector", false, 0, 5000, {true, 9, 45, 1}, -1, nullptr, 1},
        {"buyers add nothing", true, 0, 5000, {true, 9, 45, 1}, -1, nullptr, 0},
        {"other drags do nothing", false, 0, 5000, {true, 16, 3, 1}, -1, nullptr, 0},
        {"set price on an empty record", false, 7000, 6001, {}, -1,
         "Left-click on the item you want to set the price for and try again.", 0},
        {"set price on an item", false, 7001, 6001, {}, -1, nullptr, 4},
        {"buy without a selection", true, 0, 6002, {}, -1, "Left-click on the item you want to buy and try again.", 0},
        {"buy the selected item", true, 7002, 6002, {}, 5, nullptr, 0},
        {"money", false, 0, 6000, {}, 6, nullptr, 0},
        {"close", false, 0, 16000, {}, 8, nullptr, 0},
    };
    for (const Case& c : akCases) {
        // A new window for each case, so no action, selection or open selector is left from the
        // case before.
        PlayerMerchantWindow kWindow(MerchantSkin(), nullptr);
        kWindow.SetPlayerMerchantItems(kBytes.data(), 40);
        kWindow.OnClick(1007, 0, 0, {});
        kWindow.SetPlayerMerchantBuyerMode(c.buyer);
        // Emptied after the setup, so the list holds just what the clicks under test say.
        MerchantSaid().clear();
        if (c.select)
            kWindow.OnClick(c.select, 0, 0, {});
        kWindow.OnClick(c.control, 1000, 700, c.drag);
        EXPECT_EQ(kWindow.selection.index, c.action) << c.name;
        if (c.action != -1) {
            EXPECT_EQ(kWindow.selection.kind, 91) << c.name;
        }
        EXPECT_EQ(MerchantSaid(), c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(kWindow.GetSelectorOpening().mode, c.selectorMode) << c.name;
        // The click lands at 1000, 700; the selector is expected at 896, 640, which keeps a
        // 128-pixel square inside a 1024 by 768 screen.
        if (c.selectorMode != 0) {
            EXPECT_EQ(kWindow.GetSelectorOpening().x, 1024 - 128) << c.name;
            EXPECT_EQ(kWindow.GetSelectorOpening().y, 768 - 128) << c.name;
        }
    }
}

TEST_F(PlayerMerchantTest, SelectionMoneyAndButtonsByMode)
{
    std::vector<int32_t> kIcons(30, 4);
    kIcons[25] = -1;
    const std::vector<uint8_t> kBytes = MerchantRecords(kIcons);
    window.SetPlayerMerchantItems(kBytes.data(), 30);
    window.OnClick(1007, 0, 0, {});
    window.SelectPlayerMerchantRow(7003);
    EXPECT_EQ(window.GetSelected(), 23);
    EXPECT_EQ(window.GetDragItem(), 23);
    // A control outside the rows leaves the selection as it was, whereas row 5 below, the empty
    // record 25, clears it.
    window.SelectPlayerMerchantRow(5099);
    EXPECT_EQ(window.GetSelected(), 23);
    window.OnClick(7005, 0, 0, {});
    EXPECT_EQ(window.GetSelected(), -1);

    EXPECT_EQ(window.CoinLabel(0), "M: 0");
    window.SetPlayerMerchantMoney(1, 2, 3, 4, 5);
    EXPECT_EQ(window.CoinLabel(0), "M: 1");
    EXPECT_EQ(window.CoinLabel(4), "C: 5");
    // 6002 belongs to the buyer and 6001 to the owner; switching the mode shows the one and hides
    // the owner's 6000.
    EXPECT_FALSE(window.IsButtonShown(6002));
    EXPECT_TRUE(window.IsButtonShown(6001));
    window.SetPlayerMerchantBuyerMode(true);
    EXPECT_TRUE(window.IsButtonShown(6002));
    EXPECT_FALSE(window.IsButtonShown(6000));
}

}  // namespace
