/*
 * Checks three separate parts of the trade windows: the table of dockable icons, the emblem
 * picker's arithmetic and the siege window's layout. The icon table shares one entry among users
 * with the same kind and source, counts them, and frees the entry with its last user; firing an
 * entry posts an event to the global UI queue. The other tests are tables of inputs and expected
 * results for plain functions. Trade links and the event queue are global, so the tests that set
 * them also put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/core/ui_events.h"
#include "ui/windows/trade/dockable_icons.h"
#include "ui/windows/trade/emblem_and_siege.h"
#include "ui/windows/trade/trade_links.h"

namespace {

std::vector<std::string> g_kLines;

TEST(DockableIconTable, SharesEntriesAndRefusesTheFiftyFirst)
{
    g_kLines.clear();
    TradeLinks kLinks;
    kLinks.systemMessage = [](const char* pc) { g_kLines.emplace_back(pc); };
    SetTradeLinks(kLinks);
    DockableIconTable kTable;
    // One owner is used throughout, so the second number alone tells the users apart.
    const int32_t kOwner = 1001;
    EXPECT_EQ(kTable.AddDockableIcon(kOwner, 1, 37, 2), 0);
    EXPECT_EQ(kTable.AddDockableIcon(kOwner, 2, 37, 2), 0) << "the same kind and source share one entry";
    EXPECT_EQ(kTable.GetDockableIcon(0)->useCount, 2);
    EXPECT_EQ(kTable.GetDockableIcon(0)->icon, 416);
    // Each source is new, so no entry is shared and the loop fills every entry that is left.
    for (int i = 1; i < DockableIconTable::kEntries; ++i)
        EXPECT_EQ(kTable.AddDockableIcon(kOwner, 10 + i, 5, i), i);
    EXPECT_EQ(kTable.AddDockableIcon(kOwner, 99, 5, 999), -1);
    EXPECT_EQ(g_kLines, std::vector<std::string>{"All dockable icon slots used, cannot add a new one!\n"});
    // Two users on entry 0 and one on each of the other 49; the refused icon added none.
    EXPECT_EQ(kTable.GetUsers().size(), 51u);
    // Freeing one user keeps the shared entry; freeing both frees it. A
    // record that names another entry is not the user's.
    kTable.RemoveDockableIconUser({kOwner, 1, 0});
    EXPECT_EQ(kTable.GetDockableIcon(0)->useCount, 1);
    kTable.RemoveDockableIconUser({kOwner, 2, 1});
    EXPECT_EQ(kTable.GetDockableIcon(0)->useCount, 1);
    kTable.RemoveDockableIconUser({kOwner, 2, 0});
    EXPECT_EQ(kTable.GetDockableIcon(0), nullptr);
    // The freed entry is taken again, so an entry number is valid only while it has users.
    EXPECT_EQ(kTable.AddDockableIcon(kOwner, 99, 5, 999), 0);
    EXPECT_TRUE(kTable.SetDockableIconValue(0, 77));
    EXPECT_EQ(kTable.GetDockableIconValue(0), 77);
    // 50 is one past the last entry. Indices out of range, below as well as above, are refused
    // instead of being used.
    EXPECT_FALSE(kTable.SetDockableIconValue(50, 1));
    EXPECT_EQ(kTable.GetDockableIconValue(-1), -1);
    EXPECT_FALSE(kTable.FireDockableIcon(50, -1, 0, 0));
    SetTradeLinks(TradeLinks{});
}

// A docked entry is used as a quick bar slot is: the event carries the
// entry's kind first and its source second, the order the dispatch of the
// slot use event reads them in.
TEST(DockableIconTable, FiringPostsTheKindThenTheSource)
{
    UIEventQueue kQueue;
    // The queue is a local, so the global pointer to it must be cleared before this test returns.
    SetUIEventQueue(&kQueue);
    DockableIconTable kTable;
    const int32_t kOwner = 1001;
    const int iEntry = kTable.AddDockableIcon(kOwner, 146, 63, 1003);
    ASSERT_EQ(iEntry, 0);
    struct Case {
        int event;
        int posted;
    };
    // Event -1 stands for the default and is posted as kUseEvent; any other number, here 289, is
    // posted unchanged.
    for (const Case& c : {Case{-1, DockableIconTable::kUseEvent}, Case{289, 289}}) {
        EXPECT_TRUE(kTable.FireDockableIcon(iEntry, c.event, 146, 1001));
        UIEvent kEvent;
        // Taking the event out leaves the queue empty, so the count of 0 at the end shows that the
        // refused entry posted nothing.
        kQueue.PopFront(kEvent);
        EXPECT_EQ(kEvent.windowId, 146);
        EXPECT_EQ(kEvent.controlId, 1001);
        EXPECT_EQ(kEvent.eventId, c.posted);
        EXPECT_EQ(kEvent.param1, 63) << "the kind";
        EXPECT_EQ(kEvent.param2, 1003) << "the source";
    }
    EXPECT_FALSE(kTable.FireDockableIcon(1, -1, 146, 1001)) << "an entry not in use";
    EXPECT_EQ(kQueue.GetCount(), 0u);
    SetUIEventQueue(nullptr);
}

TEST(DockableIconTable, LooksUpFixedIconsAndTexts)
{
    struct Case {
        int kind, value, icon;
        const char* text;
    };
    const Case akCases[] = {
        {37, 1, 415, ""},     {37, 1023, 415, ""}, {37, 8, 418, ""},     {37, 7, 419, ""},      {37, 1024, 406, ""},
        {37, 9, 3, "PET"},    {37, 4, -1, ""},     {60, 1048, 3, "Repa"}, {60, 1050, 3, "Salv"}, {60, 1049, -1, ""},
        {102, 172, 3, "Q2"},  {102, 174, -1, ""},  {200, 1, -1, ""},
        // Command entries take their buttons' labels; macros and the player's
        // table entries need the interface, which is absent here.
        {63, 1003, 3, "Sit"}, {63, 1021, 3, "Cloc"}, {63, 999, -1, ""},  {52, 0, -1, ""},     {44, 0, -1, ""},
        {45, 1, -1, ""},      {8, 0, -1, ""},
    };
    for (const Case& c : akCases) {
        // Filled beforehand so that an expected empty text proves the function cleared it. Five
        // bytes hold four characters and the terminator, which is why labels come out cut, as in
        // "Repa" and "Cloc".
        char acText[5] = "xxx";
        int32_t iTextKind = 0;
        EXPECT_EQ(LookUpDockIcon(sizeof(acText), c.kind, c.value, iTextKind, acText), c.icon) << c.kind << "/" << c.value;
        EXPECT_STREQ(acText, c.text) << c.kind << "/" << c.value;
    }
}

// The flag picks the direction, true for up. Going down from 0 wraps to the maximum, and going up
// from the maximum wraps to 0.
TEST(EmblemPicker, StepsWrapAndNumbersFollowTheRealm)
{
    EXPECT_EQ(StepEmblemValue(0, kEmblemMax, false), 64);
    EXPECT_EQ(StepEmblemValue(7, kSecondColourMax, true), 0);
    EXPECT_EQ(StepEmblemValue(3, kEmblemKindMax, true), 0);
    EXPECT_EQ(StepEmblemValue(5, kFirstColourMax, false), 4);
    struct Case {
        int index, realm, number;
    };
    // In realm 1 the first forty emblems are index + 1 and the later ones index + 84, so 39 gives
    // 40 but 40 gives 124. Index 65 is still accepted, while 66 and -1 give the number of index 0.
    // Realms out of range use the nearest one: realm 0 counts as 1, and realm 7 counts as 3, where
    // 5 gives 86.
    const Case akCases[] = {{0, 1, 1},    {39, 1, 40},  {40, 1, 124}, {64, 1, 148}, {0, 2, 41},  {40, 2, 174},
                            {10, 3, 91},  {41, 3, 150}, {5, 0, 6},    {5, 7, 86},   {66, 2, 41}, {-1, 1, 1}, {65, 1, 149}};
    for (const Case& c : akCases)
        EXPECT_EQ(EmblemNumberFor(c.index, c.realm), c.number) << c.index << " realm " << c.realm;
    // The inputs need four and three bits, and 127 is all seven bits set, so the two parts do not
    // overlap.
    EXPECT_EQ(EmblemColourValue(15, 7), 127);
}

TEST(SiegeWindow, WeaponKindsShowTheirControls)
{
    struct Case {
        int kind;
        bool mode;
        int picture;
        const char* label;
        bool modeButton, aim, release, list, swing;
    };
    // Kind 3 has no layout of its own and keeps only the mode button. Kind 24 is the one row with
    // the mode off. Kinds 38 and 39 share the swing picture and labels, but 39 has neither mode
    // nor aim buttons.
    const Case akCases[] = {
        {19, true, 1, "FIRE", true, true, true, true, false},    {24, false, 1, "FIRE", false, true, true, false, false},
        {58, true, 1, "FIRE", true, true, true, false, false},   {38, true, 2, "SWING", true, true, true, false, true},
        {39, true, 2, "SWING", false, false, true, false, true}, {57, true, 1, "FIRE", false, true, true, false, false},
        {59, true, 1, "POUR", true, false, true, false, false},  {3, true, 0, "FIRE", true, false, false, false, false},
    };
    for (const Case& c : akCases) {
        const SiegeLayout k = SiegeLayoutFor(c.kind, c.mode);
        EXPECT_EQ(k.picture, c.picture) << c.kind;
        EXPECT_STREQ(k.fireLabel, c.label) << c.kind;
        EXPECT_EQ(k.modeButton, c.modeButton) << c.kind;
        EXPECT_EQ(k.aimButtons, c.aim) << c.kind;
        EXPECT_EQ(k.releaseButton, c.release) << c.kind;
        EXPECT_EQ(k.ammunitionList, c.list) << c.kind;
        EXPECT_EQ(k.swingLabels, c.swing) << c.kind;
    }
    // Both inputs are exact as floats, so the expected 75 does not depend on rounding.
    EXPECT_EQ(SiegeSwingPower(0.5f, 0.25f), 75);
    EXPECT_EQ(SiegeSwingPower(0.0f, 2.0f), 0);
}

}  // namespace
