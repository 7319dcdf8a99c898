/*
 * Passes community records to HandleCommunityRecord and checks where their fields end up. The
 * first field selects the kind of record, and the rest go to the data store's texts, numbers and
 * lists, to the manager's news, or to values read through the IFM calls. Two tests also call the
 * community hooks' read function, which shows that the window's commands see the same values. Each
 * test starts with a new manager and takes the store from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/windows/chat/community_records.h"
#include "ui/windows/community/community_commands.h"
#include "ui/windows/window_registry.h"
#include "util/text_table/list_model.h"

namespace {

// The service's community records, as chat lines of kind 100, filling the
// demo interface's values.
class CommunityRecords : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
        store = manager->GetDataStore();
    }

    // The find result is used unchecked, so the key must exist in the interface; the same holds
    // for Number, Rows and Cell.
    std::string Text(const char* key) { return store->FindText(key)->text; }
    float Number(const char* key) { return store->FindNumber(key)->value; }
    int Rows(const char* list) { return store->FindList(list)->RowCount(); }
    // A cell that is absent and a cell without text both come back as an empty string.
    std::string Cell(const char* list, int row, int column) {
        ListCellData cell;
        return store->FindList(list)->GetCell(cell, row, column) && cell.text != nullptr ? cell.text : "";
    }

    std::unique_ptr<InterfaceManager> manager;
    InterfaceDataStore* store = nullptr;
};

TEST_F(CommunityRecords, FriendsAndGuildSearchListsAreEmptiedAndRefilled) {
    // The number after the letter is the row; the remaining fields fill columns 0 to 3.
    HandleCommunityRecord("F,0,Rowan,20,3,Camp");
    HandleCommunityRecord("F,1,Wren,5,1,\"Town, north\"");
    HandleCommunityRecord("L,0,Ash,9,2,Docks");
    ASSERT_EQ(Rows("friends_members"), 2);
    EXPECT_EQ(Cell("friends_members", 0, 0), "Rowan");
    // The quotes keep the comma inside one field and are themselves removed.
    EXPECT_EQ(Cell("friends_members", 1, 3), "Town, north");
    HandleCommunityRecord("TF");
    EXPECT_EQ(Rows("friends_members"), 0);
    EXPECT_EQ(Rows("lfguild_members"), 1) << "only the friends list is emptied";
    // A further field after TL does not stop the list from being emptied.
    HandleCommunityRecord("TL,extra");
    EXPECT_EQ(Rows("lfguild_members"), 0);
}

TEST_F(CommunityRecords, NewsLinesShowNewestSlotFirst) {
    HandleCommunityRecord("N,0,0,Keep,Taken");
    HandleCommunityRecord("N,0,2,Relic,Moved");
    HandleCommunityRecord("N,2,1,Dragon,Slain");
    // The fields are page, slot, place and text. Slot 2 is printed before slot 0, and the unfilled
    // slot 1 between them leaves no blank line.
    EXPECT_EQ(Text("news_rvr_global_text"), "[Relic] Moved\n[Keep] Taken\n");
    EXPECT_EQ(Text("news_pve_text"), "[Dragon] Slain\n");
    // Out-of-range pages and slots, and short records, change nothing.
    for (const char* record : {"N,4,0,a,b", "N,0,5,a,b", "N,0,-1,a,b", "N,0,1,a"}) HandleCommunityRecord(record);
    EXPECT_EQ(Text("news_rvr_global_text"), "[Relic] Moved\n[Keep] Taken\n");
    EXPECT_EQ(manager->news[3][0], "");
}

TEST_F(CommunityRecords, GuildAndAllianceInformation) {
    // Field 1 is the money, field 2 the level, field 8 the guild action.
    HandleCommunityRecord("I,12345678,12,1,7,300,4000,55,2,Deployed,Welcome all,x");
    EXPECT_EQ(Number("guild_level"), 12.0f);
    // The last two digits stand alone, the two before them are s, the next three g and the rest p:
    // 12345678 splits into 1, 234, 56 and 78.
    EXPECT_EQ(Text("guild_money"), "1p 234g 56s 78");
    EXPECT_EQ(Text("guild_dues"), "Enabled");
    EXPECT_EQ(Number("guild_house_lot"), 7.0f);
    EXPECT_EQ(Number("guild_merit_points"), 55.0f);
    EXPECT_EQ(Text("guild_banner_status"), "Deployed");
    EXPECT_EQ(Text("guild_motd"), "Welcome all");
    EXPECT_EQ(IFM_GetGuildActionValue(), 2);
    EXPECT_EQ(Community().read().banner, 2) << "the banner command reads the action value";
    HandleCommunityRecord("IA,Oak Alliance,\"Hold, the bridge\"");
    EXPECT_EQ(Text("alliance_name"), "Oak Alliance");
    EXPECT_EQ(Text("alliance_motd"), "Hold, the bridge");
    // With one field missing, neither the name nor the message is replaced.
    HandleCommunityRecord("IA,short");
    EXPECT_EQ(Text("alliance_name"), "Oak Alliance");
}

TEST_F(CommunityRecords, ThePanelRecordKeepsThePermissions) {
    // Fields 1-6: in a guild, in an alliance, note, invite, promotion, further.
    HandleCommunityRecord("P,1,0,1,1,0,1");
    EXPECT_EQ(IFM_GetCommunityValueA(), 1);
    EXPECT_EQ(IFM_GetCommunityValueD(), 1);
    EXPECT_EQ(IFM_GetCommunityValueE(), 0);
    const CommunityView view = Community().read();
    EXPECT_EQ(view.invitePermission, 1);
    EXPECT_EQ(view.notePermission, 1);
    EXPECT_EQ(view.promotionPermission, 0);
    // One field fewer than above and all zeros, so a record applied even in part would turn the
    // first value to 0.
    HandleCommunityRecord("P,0,0,0,0,0");
    EXPECT_EQ(IFM_GetCommunityValueA(), 1) << "a short record is ignored";
}

}  // namespace
