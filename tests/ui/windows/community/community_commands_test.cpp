/*
 * Sends numbered interface events to the community window's command handler and checks what comes
 * out. The fixture points the read hook at one shared CommunityView, so a test describes the
 * window by filling that view and then dispatches an event. Results are read back from the
 * recorder as chat lines, chat entry text, shown windows and help topics, while greyed buttons
 * land in a separate map. The hooks are shared state, so SetUp saves them before replacing some
 * and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../dispatch/window_action_recorder.h"
#include "ui/windows/community/community_commands.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/framework/core/ui_events.h"

namespace {

// Kept in a function-local static so the hook lambda can return it without capturing the fixture.
// It outlives each test, so SetUp assigns a fresh view.
CommunityView& View() {
    static CommunityView view;
    return view;
}

// Holds the last state given to each button. Reading a missing button with [] inserts false, so
// only empty() can show that no button was touched.
std::map<int, bool>& Greyed() {
    static std::map<int, bool> greyed;
    return greyed;
}

class CommunityCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = Community();
        View() = CommunityView{};
        Greyed().clear();
        Community().read = [] { return View(); };
        Community().greyButton = [](CommunityButton button, bool greyed) { Greyed()[button] = greyed; };
        // A fixed amount that reappears in the expected withdraw line.
        Community().moneySelectorAmount = [] { return 123456; };
    }
    void TearDown() override { Community() = m_saved; }

    static void Event(int id) { DispatchInterfaceEvent(UIEvent{55, 1, id, 0, 0}); }

    // Builds a list with a row selected; a default-constructed list stands for no selection.
    static CommunityMemberList Row(const char* name, const char* status) {
        CommunityMemberList list;
        list.hasSelection = true;
        list.selectedName = name;
        list.selectedStatus = status;
        return list;
    }

    WindowActionRecorder m_recorder;
    CommunityHooks m_saved;
};

// Event 395 toggles window 55: the first one shows it and sends the tab's requests, the second
// hides it. The who line carries sort key, page and show-offline flag, here -2, 3 and 0.
TEST_F(CommunityCommandsTest, OpeningOnTheGuildTabAsksForInfoAndTheCurrentPage) {
    View().tab = kCommunityGuild;
    View().guild.currentPage = 3;
    View().guild.totalPages = 5;
    View().guild.sortKey = -2;
    Event(395);
    EXPECT_TRUE(Recorded().shown[55]);
    EXPECT_EQ(Recorded().chatLines, (std::vector<std::string>{"/gc info 1", "/gc who window -2 3 0"}));

    // Closing sends nothing.
    Recorded().chatLines.clear();
    Event(395);
    EXPECT_FALSE(Recorded().shown[55]);
    EXPECT_TRUE(Recorded().chatLines.empty());
}

TEST_F(CommunityCommandsTest, TabRequests) {
    // The alliance who request is the guild one with a further 1 at the end. Tab numbers that
    // match no tab, here -1 and 7, must send nothing.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {kCommunityNews, {"/news"}},
        {kCommunityGuild, {"/gc info 1", "/gc who window 0 1 0"}},
        {kCommunityAlliance, {"/gc alliance 1", "/gc who window 0 1 0 1"}},
        {kCommunityFriends, {"/friend window"}},
        {kCommunityLookingForGuild, {"/lfguild window"}},
        {-1, {}},
        {7, {}},
    };
    for (const auto& [tab, lines] : cases) {
        Recorded().chatLines.clear();
        View().tab = tab;
        Event(398);
        EXPECT_EQ(Recorded().chatLines, lines) << tab;
    }
}

// Event 400 asks for the next guild page and 399 for the previous one; 414 and 413 do the same for
// the alliance. Of the six events, three would pass an end and send nothing. A request does not
// move the page in the view, so the test sets page 2 itself.
TEST_F(CommunityCommandsTest, PagingStopsAtTheEnds) {
    View().guild.totalPages = 2;
    View().guild.showOffline = true;
    View().guild.currentPage = 1;
    Event(400);
    Event(399);
    View().guild.currentPage = 2;
    Event(399);
    Event(400);
    View().alliance = View().guild;
    View().alliance.sortKey = 6;
    Event(413);
    Event(414);
    EXPECT_EQ(Recorded().chatLines,
              (std::vector<std::string>{"/gc who window 0 2 1", "/gc who window 0 1 1", "/gc who window 8 1 1 1"}));
}

// Sort key 6 goes out as 8, while -7 goes out unchanged. Event 415 keeps the alliance's page 4,
// whereas 417 and 403 ask for page 1 although the view still says 4.
TEST_F(CommunityCommandsTest, SortKeysAndShowOffline) {
    View().tab = kCommunityAlliance;
    View().alliance.currentPage = 4;
    View().alliance.sortKey = -7;
    Event(415);
    View().alliance.sortKey = 6;
    Event(415);
    // Toggling show-offline always asks for page 1.
    View().alliance.showOffline = true;
    Event(417);
    View().tab = kCommunityGuild;
    View().guild.currentPage = 4;
    Event(403);
    EXPECT_EQ(Recorded().chatLines,
              (std::vector<std::string>{"/gc who window -7 4 0 1", "/gc who window 8 4 0 1", "/gc who window 8 1 1 1",
                                        "/gc who window 0 1 0"}));
}

TEST_F(CommunityCommandsTest, EntryTextsCarryTheSelectedName) {
    View().guild = Row("Brannoc", "S");
    View().alliance = Row("Celwen", "G");
    View().friends = Row("Dorva", "");
    View().lookingForGuild = Row("Eamon", "");
    const std::pair<int, const char*> cases[] = {
        {404, "gc promote Brannoc "}, {405, "gc demote Brannoc "}, {406, "gc note Brannoc "},
        {407, "send Brannoc "},       {418, "send Celwen "},       {423, "send Dorva "},
        {426, "send Eamon "},         {427, "gc invite Eamon"},
    };
    for (const auto& [event, text] : cases) {
        Recorded().chatEntry.clear();
        Event(event);
        EXPECT_EQ(Recorded().chatEntry, text) << event;
        // The text is only placed in the entry; the player still has to enter it.
        EXPECT_FALSE(Recorded().chatEntryEntered);
    }
    // Brannoc had the same status above, so it is the player's own name, Aldric, that turns note
    // into noteself and drops the name.
    View().guild = Row("Aldric", "S");
    Event(406);
    EXPECT_EQ(Recorded().chatEntry, "gc noteself ");
    // A missing selection appends no name; the entry still opens.
    View().guild = CommunityMemberList{};
    Event(407);
    EXPECT_EQ(Recorded().chatEntry, "send ");
    EXPECT_TRUE(Recorded().chatLines.empty());
}

TEST_F(CommunityCommandsTest, BannerWithdrawAndHelp) {
    // Only 0 and 2 lead to a command; the other two values must stay silent.
    const std::pair<int, std::vector<std::string>> banners[] = {
        {0, {"/gc buybanner"}}, {1, {}}, {2, {"/gc summon"}}, {3, {}}};
    for (const auto& [banner, lines] : banners) {
        Recorded().chatLines.clear();
        View().banner = banner;
        Event(409);
        EXPECT_EQ(Recorded().chatLines, lines) << banner;
    }

    // Static, so the hook lambda can write both without a capture.
    static int accept = 0;
    static int cancel = 0;
    Community().openMoneySelector = [](int a, int c) {
        accept = a;
        cancel = c;
    };
    // Event 410 sends no money command itself; it opens the selector and hands it the event
    // numbers for accept and cancel.
    Event(410);
    EXPECT_EQ(accept, 411);
    EXPECT_EQ(cancel, 412);
    // The selector's events do not come through the queue.
    Recorded().chatLines.clear();
    Event(411);
    EXPECT_TRUE(Recorded().chatLines.empty());
    EXPECT_FALSE(IsCommunityEvent(411));
    EXPECT_FALSE(IsCommunityEvent(412));
    View().tab = kCommunityGuild;
    // Marked as shown beforehand, so that the closing of window 39 can be seen.
    Recorded().shown[39] = true;
    // Called directly, because dispatching 411 has no effect here. Accepting sends the hook's
    // amount and then asks for the guild information again.
    HandleCommunityEvent(411);
    EXPECT_FALSE(Recorded().shown[39]);
    EXPECT_EQ(Recorded().chatLines, (std::vector<std::string>{"/gc withdraw 123456", "/gc info 1"}));

    Event(408);
    EXPECT_EQ(Recorded().helpTopics, (std::vector<std::string>{"Guild Command Help|Guild Help Interface"}));
}

// Send is greyed for the player's own row and for a status with O. The note button is open on the
// player's own online row even without permission; otherwise it needs notePermission 1. The rank
// buttons need promotionPermission 1, and a 2 counts as no permission for both.
TEST_F(CommunityCommandsTest, GuildButtonsFollowStatusAndPermissions) {
    struct Case {
        const char* name;
        const char* status;
        int note, promotion;
        bool sendGreyed, noteGreyed, rankGreyed;
    };
    const Case cases[] = {
        {"Aldric", "S", 0, 0, true, false, true},   // online, the player
        {"Aldric", "SO", 1, 1, true, false, false}, // the player offline: the general rule
        {"Brannoc", "G", 1, 0, false, false, true},
        {"Brannoc", "O", 0, 1, true, true, false},
        {"Brannoc", "", 2, 2, false, true, true},
    };
    for (const Case& c : cases) {
        Greyed().clear();
        View().guild = Row(c.name, c.status);
        View().notePermission = c.note;
        View().promotionPermission = c.promotion;
        Event(402);
        EXPECT_EQ(Greyed()[kGuildSendButton], c.sendGreyed) << c.name << c.status;
        EXPECT_EQ(Greyed()[kGuildNoteButton], c.noteGreyed) << c.name << c.status;
        EXPECT_EQ(Greyed()[kGuildRankButtons], c.rankGreyed) << c.name << c.status;
    }
    // Emptied first, so that an empty map afterwards proves event 402 set no button without a
    // selection.
    Greyed().clear();
    View().guild = CommunityMemberList{};
    Event(402);
    EXPECT_TRUE(Greyed().empty());
}

TEST_F(CommunityCommandsTest, AllianceAndGuildSearchButtons) {
    // Greyed for an offline member and for the player's own row, as on the guild tab.
    const std::pair<CommunityMemberList, bool> alliance[] = {
        {Row("Celwen", "G"), false}, {Row("Celwen", "O"), true}, {Row("Aldric", "S"), true}};
    for (const auto& [row, greyed] : alliance) {
        View().alliance = row;
        Event(416);
        EXPECT_EQ(Greyed()[kAllianceSendButton], greyed) << row.selectedName << row.selectedStatus;
    }
    // Only a permission of exactly 1 opens the invite button.
    for (int permission : {0, 1, 2}) {
        View().invitePermission = permission;
        Event(425);
        EXPECT_EQ(Greyed()[kLookingForGuildInviteButton], permission != 1) << permission;
    }
}

TEST_F(CommunityCommandsTest, QuietEvents) {
    for (int event : {419, 420, 421, 422, 424}) Event(event);
    EXPECT_TRUE(Recorded().chatLines.empty());
    EXPECT_TRUE(Recorded().chatEntry.empty());
    Event(396);
    EXPECT_EQ(Recorded().chatLines, (std::vector<std::string>{"/gc info 1"}));
}

}  // namespace
