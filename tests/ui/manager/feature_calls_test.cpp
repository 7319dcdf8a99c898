/*
 * Checks the functions through which the rest of the program reads and feeds the community,
 * quiver, key binding, realm war and frontier features. Setters are called with records or numbers
 * and the result is read from the data store, a window or a hook; getters are checked after the
 * store has been filled directly. They act on the current interface, so the first test runs
 * without one and the others use the demo's. Hooks are shared between tests and must be put back
 * after use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/calls/ifm_frontier.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_quiver.h"
#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/dispatch/window_readings.h"
#include "ui/windows/frontier/realm_war_map_window.h"
#include "ui/windows/small/quiver_window.h"
#include "ui/windows/trade/market_search_values.h"

namespace {

class FeatureCallsTest : public DemoInterfaceTest {
protected:
    InterfaceDataStore& Store() { return *manager->GetDataStore(); }
    ListTable& List(const char* key) {
        auto* list = dynamic_cast<ListTable*>(Store().FindList(key));
        EXPECT_NE(list, nullptr) << key;
        return *list;
    }
    void SetName(const char* key, int row, const char* name) {
        ListCellData cell;
        cell.row = row;
        cell.column = 0;
        cell.text = name;
        List(key).SetCell(cell);
    }
    std::string Text(const char* key) { return Store().FindText(key)->text; }
    float Number(const char* key) { return Store().FindNumber(key)->value; }
};

// Builds item records as the quiver call reads them, for at most kQuiverRows rows. Slots not given
// stay zero. Fields go in by memcpy because their offsets need not be aligned, and the icon is 300
// plus the row, so a mixed-up row shows.
std::vector<std::uint8_t> QuiverRecords(std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<std::uint8_t> records(kQuiverRows * kItemRecordSize, 0);
    int row = 0;
    for (const auto& [name, count] : rows) {
        std::uint8_t* record = records.data() + row * kItemRecordSize;
        std::strncpy(reinterpret_cast<char*>(record), name, kItemNameSize);
        const std::int16_t stack = static_cast<std::int16_t>(count);
        std::memcpy(record + kItemCount, &stack, sizeof stack);
        const std::int32_t icon = 300 + row;
        std::memcpy(record + kItemId, &icon, sizeof icon);
        ++row;
    }
    return records;
}

}  // namespace

TEST(FeatureCallsWithoutInterface, GiveNeutralResults) {
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    EXPECT_EQ(IFM_GetGuildRowName(0), nullptr);
    EXPECT_EQ(IFM_GetFriendRowName(0), nullptr);
    EXPECT_EQ(IFM_GetGuildSelectedRow(), 0);
    EXPECT_EQ(IFM_GetAllianceSortColumn(), 0);
    EXPECT_FALSE(IFM_IsGuildRowSelf());
    EXPECT_FALSE(IFM_IsAllianceOptionChecked());
    EXPECT_EQ(IFM_GetHelpWindowFlag(), 0);
    EXPECT_EQ(IFM_GetNameTableText(MarketSkillCode(0)), nullptr);
    // Both start at -1, which neither result equals, so the call must write them even without an
    // interface.
    int level = -1, type = -1;
    IFM_GetKeepUpgradeChoice(level, type);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(type, 1);
    // Static, so that the lambda can count without a capture.
    static int bound = 0;
    ManagerHooks hooks;
    hooks.assignKey = [](int, int, int) { ++bound; };
    SetManagerHooks(hooks);
    IFM_SetKeyBinding(5, 0, 3);
    SetManagerHooks(ManagerHooks{});
    EXPECT_EQ(bound, 0) << "no interface binds no key";
}

TEST_F(FeatureCallsTest, MemberListsGiveNamesSelectionSortAndTheSelfRow) {
    SetStoreText(Store(), "stats_name", "Tester");
    SetName("guild_members", 0, "Tester");
    SetName("guild_members", 1, "Other");
    SetName("alliance_members", 0, "Someone");
    SetName("friends_members", 0, "Friend");
    SetName("lfguild_members", 0, "Seeker");

    struct NameCase {
        const char* (*call)(int);
        int row;
        const char* name;
    };
    // With an interface, a row outside the list gives an empty string; null is kept for having no
    // interface at all.
    const NameCase names[] = {{IFM_GetGuildRowName, 1, "Other"},    {IFM_GetGuildRowName, 9999, ""},
                              {IFM_GetGuildRowName, -1, ""},        {IFM_GetAllianceRowName, 0, "Someone"},
                              {IFM_GetFriendRowName, 0, "Friend"},  {IFM_GetLfGuildRowName, 0, "Seeker"}};
    for (const NameCase& c : names) {
        ASSERT_NE(c.call(c.row), nullptr) << c.name;
        EXPECT_STREQ(c.call(c.row), c.name) << c.row;
    }
    // Asked while no row is selected. The guild list has the player's own name in row 0, the
    // alliance list someone else's.
    EXPECT_TRUE(IFM_IsGuildRowSelf());
    EXPECT_FALSE(IFM_IsAllianceRowSelf());

    EXPECT_EQ(IFM_GetGuildSelectedRow(), -1);
    List("guild_members").SelectRow(1);
    EXPECT_EQ(IFM_GetGuildSelectedRow(), 1);
    EXPECT_EQ(IFM_GetAllianceSelectedRow(), -1);

    EXPECT_EQ(IFM_GetGuildSortColumn(), 0) << "unsorted";
    List("alliance_members").SortByColumn(5);
    // Sort columns are reported from 1 upwards, because 0 means unsorted and could not carry a
    // sign. Column 5 is therefore 6 when ascending and -6 after the second sort turns it round.
    EXPECT_EQ(IFM_GetAllianceSortColumn(), 6);
    List("alliance_members").SortByColumn(5);
    EXPECT_EQ(IFM_GetAllianceSortColumn(), -6);
}

// The demo's community window holds the friends list only: no check boxes
// and no buttons to grey.
TEST_F(FeatureCallsTest, CommunityOptionsAndButtonsNeedTheirControls) {
    ASSERT_NE(manager->GetTemplateWindow(kWindowCommunity), nullptr);
    EXPECT_FALSE(IFM_IsGuildOptionChecked());
    EXPECT_FALSE(IFM_IsAllianceOptionChecked());
    // These calls return nothing to compare; the test passes when each one gets through without
    // finding its button.
    for (auto grey : {IFM_GreyCommunityButtonsA, IFM_GreyCommunityButtonB, IFM_GreyCommunityButtonC,
                      IFM_GreyCommunityButtonD})
        grey(1);
}

TEST_F(FeatureCallsTest, QuiverRowsFillTheStoreAndTheHighlightFollowsFilledSlots) {
    auto* quiver = dynamic_cast<QuiverWindow*>(manager->GetTemplateWindow(kWindowQuiver));
    ASSERT_NE(quiver, nullptr);
    const std::vector<std::uint8_t> records =
        QuiverRecords({{"20 Barbed arrows", 20}, {"Bodkin arrow", 1}, {"Spent arrows", 0}, {"Flight", 3}});
    IFM_SetQuiverSlots(records.data());
    struct Row {
        const char* countString;
        const char* name;
        float count;
        float icon;
    };
    // The count is put in front of the name after a number already leading it is removed, so "20
    // Barbed arrows" does not become "20 20 Barbed arrows". A count of 0 empties the slot: name
    // and icon 302 of the record are dropped. The loop needs one entry here for each of the
    // kQuiverRows.
    const Row rows[] = {{"20 Barbed arrows", "Barbed arrows", 20, 300},
                        {"1 Bodkin arrow", "Bodkin arrow", 1, 301},
                        {"0 ", "", 0, -1},
                        {"3 Flight", "Flight", 3, 303}};
    for (int i = 0; i < kQuiverRows; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Text(("quiver_count_string" + n).c_str()), rows[i].countString) << i;
        EXPECT_EQ(Text(("quiver_name" + n).c_str()), rows[i].name) << i;
        EXPECT_EQ(Number(("quiver_slot_count" + n).c_str()), rows[i].count) << i;
        EXPECT_EQ(Number(("quiver_icon" + n).c_str()), rows[i].icon) << i;
    }
    // Requested slot and resulting highlight. Slots count from 1 and 0 means none. Slot 3 is the
    // row with count 0 and slot 5 does not exist, so both clear the highlight.
    const int selections[][2] = {{1, 1}, {3, 0}, {4, 4}, {0, 0}, {5, 0}};
    for (const auto& s : selections) {
        IFM_SelectQuiverSlot(s[0]);
        EXPECT_EQ(quiver->GetActiveSlot(), s[1]) << s[0];
    }
}

TEST_F(FeatureCallsTest, KeyBindingsReachTheKeyConfigurationInItsOrder) {
    static int seen[3] = {};
    // Starts from the current hooks, so that only assignKey differs during the call and the rest
    // keep working.
    ManagerHooks hooks = GetManagerHooks();
    const ManagerHooks saved = hooks;
    hooks.assignKey = [](int row, int key, int modifier) {
        seen[0] = row;
        seen[1] = key;
        seen[2] = modifier;
    };
    SetManagerHooks(hooks);
    // The call takes key, modifier and row, while the hook wants the row first: 42, 2, 17 arrives
    // as 17, 42, 2.
    IFM_SetKeyBinding(42, 2, 17);
    SetManagerHooks(saved);
    EXPECT_EQ(seen[0], 17);
    EXPECT_EQ(seen[1], 42);
    EXPECT_EQ(seen[2], 2);
}

TEST_F(FeatureCallsTest, RealmWarCallsReachEveryMap) {
    std::vector<const RealmWarMapWindow*> maps;
    for (int index : {kWindowRealmWarHib, kWindowRealmWarMid, kWindowRealmWarAlb, kWindowRealmWarRoruzer})
        if (auto* map = dynamic_cast<const RealmWarMapWindow*>(manager->FindWindowById(index))) maps.push_back(map);
    // The demo need not hold all four maps, but one is required, and the checks below look at the
    // first one found.
    ASSERT_FALSE(maps.empty());
    const RealmWarMapWindow& map = *maps.front();
    const int realm = map.GetMap().MapRealm();
    // The realm goes into the upper four bits of the first byte. It is taken from the map itself,
    // so the marker belongs there whichever map was found.
    const RealmWarMarker strength[] = {{static_cast<std::uint8_t>(realm << 4), 0x11, 2, 1, 100}};
    const RealmWarMarker power[] = {{static_cast<std::uint8_t>(realm << 4), 0x22, 3, 2, 50}};
    IFM_SetStrengthRelics(1, strength);
    IFM_SetPowerRelics(1, power);
    EXPECT_EQ(map.GetMap().Marker(WarMarkerKind::Activity, 1, 0).weight, 100);
    EXPECT_EQ(map.GetMap().Marker(WarMarkerKind::Presence, 2, 0).weight, 50);
    IFM_SetStrengthRelics(0, nullptr);
    EXPECT_EQ(map.GetMap().Marker(WarMarkerKind::Activity, 1, 0).list, 0) << "an empty list frees the markers";

    IFM_SetRealmWarRelicFlags(0xFFFFFFFFu);
    // With all flags set the indicator has to show only on maps of realms below 3; clearing the
    // flags must hide it on any map.
    EXPECT_TRUE(map.GetMap().PowerIndicatorShown() || realm >= 3);
    IFM_SetRealmWarRelicFlags(0);
    EXPECT_FALSE(map.GetMap().PowerIndicatorShown());
    IFM_SetRealmWarSummary(1, 2, 3, 1, 2, 3);
}

TEST_F(FeatureCallsTest, FrontierValuesAndNames) {
    IFM_SetRealmBonuses(9, 4, 1, 2, 3, 5);
    // The first two arguments, 9 and 4, end up in the keep text; the last one, 5, is the tower
    // count of the second text.
    EXPECT_EQ(Text("realm_keep_text"), "9 keeps owned, 4 towers owned");
    EXPECT_EQ(Text("realm_df_text"), "Dozedoro Dorir:  Dizazaze (5 towers)");

    EXPECT_STREQ(IFM_GetNameTableText(MarketSkillCode(0)), MarketSkillName(0));
    EXPECT_EQ(IFM_GetNameTableText(-12345), nullptr);

    int level = -1, type = -1;
    IFM_GetKeepUpgradeChoice(level, type);
    EXPECT_GE(level, 0);
    EXPECT_EQ(type, 1) << "the first entry or no selector";
}
