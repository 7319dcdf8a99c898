/*
 * Drives the command and craft buttons, the hookpoint store window and the group window without a
 * running game, and checks what they leave behind. Each test puts a local UIEventQueue in place as
 * the shared queue, clicks or replays entries, then drains the queue and compares the events.
 * Effects that bypass the queue are caught elsewhere: system messages and currency switches in
 * static logs, window calls in a RecordingHost. The queue and the callbacks are shared state, so
 * each test takes them down again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "tests/ui/framework/drained_events.h"
#include "tests/ui/windows/window_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/windows/actions/command_buttons.h"
#include "ui/windows/actions/group_window.h"
#include "ui/windows/actions/hookpoint_store_window.h"
#include "ui/windows/trade/trade_links.h"

namespace {

// Goes both ways for each entry: CommandButtonDrag turns a button's event into a quickbar entry,
// and ReplayCommandEntry turns that entry back into the event. A mismatch between the two
// directions shows up as a wrong event id.
TEST(CommandButtons, DragsCarryTheQuickbarIndexAndEntriesReplayTheEvent)
{
    struct Case {
        int event;
        int index;
        int icon;
        const char* label;
    };
    // The index can't be computed from the event: 119 gives 1020 while 120 gives 1015. A new
    // command therefore needs its own pair here.
    const Case akCases[] = {{100, 1000, 1788, ""},      {120, 1015, 3, "Quit"}, {115, 1016, 3, "Kbd"},
                            {213, 1021, 3, "Clock"},    {222, 1022, 3, "Map"},  {119, 1020, 3, "Cmpss"}};
    UIEventQueue kQueue;
    SetUIEventQueue(&kQueue);
    for (const Case& c : akCases) {
        QuickbarButtonDrag kDrag;
        ASSERT_TRUE(CommandButtonDrag(c.event, kDrag)) << c.event;
        EXPECT_EQ(kDrag.sourceWindow, 63);
        EXPECT_EQ(kDrag.quickbarIndex, c.index) << c.event;
        EXPECT_EQ(kDrag.icon, c.icon) << c.event;
        EXPECT_EQ(kDrag.label, c.label) << c.event;
        // The replay reports success for the toggling entries too, although they leave nothing in
        // the queue.
        EXPECT_TRUE(ReplayCommandEntry(63, c.index));
        // The clock and map buttons toggle their windows, which the
        // interface does at once instead of queueing the event.
        const std::vector<UIEvent> kEvents = DrainedEvents(kQueue);
        if (c.event >= UI_EVENT_TOGGLE_WINDOW_FIRST && c.event <= UI_EVENT_TOGGLE_WINDOW_LAST) {
            EXPECT_TRUE(kEvents.empty()) << c.event;
            continue;
        }
        // Stops the test here on a wrong count, because the next lines read element 0.
        ASSERT_EQ(kEvents.size(), 1u) << c.event;
        EXPECT_EQ(kEvents[0].windowId, 0);
        EXPECT_EQ(kEvents[0].eventId, c.event) << c.index;
    }
    QuickbarButtonDrag kDrag;
    // Event 130 is a craft button, which CommandButtonDrag refuses; SelfCraftButtonDrag accepts it
    // further down.
    EXPECT_FALSE(CommandButtonDrag(121, kDrag));
    EXPECT_FALSE(CommandButtonDrag(130, kDrag));
    // Index 1023 is one past the map entry, and 1048 exists only for source window 60. The last
    // call has a good index but the wrong source window, so both numbers together select the
    // entry.
    EXPECT_FALSE(ReplayCommandEntry(63, 1023));
    EXPECT_FALSE(ReplayCommandEntry(63, 1048));
    EXPECT_FALSE(ReplayCommandEntry(30, 1000));

    // The craft indexes don't follow the order of the events: 131 gives 1051 and 132 gives 1050.
    // Index 1049 between them belongs to no button, which is checked after the loop.
    const std::pair<int, int> akCraft[] = {{130, 1048}, {131, 1051}, {132, 1050}};
    for (const auto& [iEvent, iIndex] : akCraft) {
        ASSERT_TRUE(SelfCraftButtonDrag(iEvent, kDrag));
        EXPECT_EQ(kDrag.sourceWindow, 60);
        EXPECT_EQ(kDrag.quickbarIndex, iIndex);
        EXPECT_TRUE(ReplayCommandEntry(60, iIndex));
        const std::vector<UIEvent> kEvents = DrainedEvents(kQueue);
        ASSERT_EQ(kEvents.size(), 1u);
        // Craft events are queued for window 8, whereas the command events above carry window 0.
        EXPECT_EQ(kEvents[0].windowId, 8);
        EXPECT_EQ(kEvents[0].eventId, iEvent);
    }
    EXPECT_FALSE(ReplayCommandEntry(60, 1049));
    // The queue is a local of this test, so the shared pointer must be cleared before it is
    // destroyed.
    SetUIEventQueue(nullptr);

    // Labels are looked up by index alone, without a source window. 999 and 1023 lie just outside
    // the two ends of the command range.
    EXPECT_EQ(GetCommandLabel(1000), "Atk");
    EXPECT_EQ(GetCommandLabel(1022), "Map");
    EXPECT_EQ(GetCommandLabel(999), "");
    EXPECT_EQ(GetCommandLabel(1023), "");
}

// Cut-down templates holding the controls these tests touch. The ids must agree with those the
// window classes look up: in the store 1001 is the label, 1002 to 1005 choose the currency and
// 1006 buys. The group buttons carry no click event, so the events seen in the group test come
// from the window's own click handling.
constexpr const char* kActionTemplates = R"(
  <ButtonTemplate><Name>plain</Name><Size><X>20</X><Y>20</Y></Size></ButtonTemplate>
  <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
  <WindowTemplate><Name>hookpoint_store</Name><Width>300</Width><Height>300</Height>
    <LabelDef><Controlid>1001</Controlid><Width>200</Width><Height>12</Height><Maxcharacters>64</Maxcharacters></LabelDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1002</Controlid><Onclickevent>334</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1003</Controlid><Onclickevent>335</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1004</Controlid><Onclickevent>336</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1005</Controlid><Onclickevent>337</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1006</Controlid><Onclickevent>338</Onclickevent></ButtonDef>
  </WindowTemplate>
  <WindowTemplate><Name>stats_group</Name><Width>300</Width><Height>300</Height>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1000</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1001</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1002</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1003</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1004</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1005</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>2000</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>2001</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>2002</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>2003</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>2007</Controlid></ButtonDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3000</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3001</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3002</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3003</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3004</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>3005</Controlid></CheckBoxDef>
  </WindowTemplate>)";

// Log of system messages. The callback that fills it captures nothing, so it reaches the log
// through this function. The log outlives a test and must be cleared before use.
std::vector<std::string>& Said()
{
    static std::vector<std::string> kSaid;
    return kSaid;
}

TEST(HookpointStoreWindow, CurrencyButtonsRelabelAndBuyWithoutARowOnlySays)
{
    WindowFixture kFixture(kActionTemplates);
    UIEventQueue kQueue;
    SetUIEventQueue(&kQueue);
    TradeLinks kLinks;
    kLinks.systemMessage = [](const char* pcText) { Said().push_back(pcText); };
    SetTradeLinks(kLinks);
    Said().clear();
    // Static so that the lambda below can name it without a capture. Its contents survive a
    // repeated run of the test, hence the clear.
    static std::vector<int> s_kSwitched;
    s_kSwitched.clear();
    SetHookpointListSwitch([](int iCurrency) { s_kSwitched.push_back(iCurrency); });

    HookpointStoreWindow kWindow(kFixture.Def("hookpoint_store"), kFixture.store);
    auto* pkLabel = static_cast<Label*>(kWindow.FindControlById(1001));
    kWindow.ApplyVisible(true);
    EXPECT_EQ(kWindow.GetCurrency(), 1);
    EXPECT_EQ(pkLabel->GetNarrowText(), "Buy with coin");
    const std::pair<int, const char*> akCases[] = {
        {1003, "Buy with bounty points"}, {1004, "Buy with guild bounty points"}, {1005, "Buy with contracts"}};
    // The four currency buttons act as a radio group: after a click on 1004, only 1004 is pressed
    // and 1002, 1003 and 1005 are up.
    for (const auto& [iButton, pcText] : akCases) {
        kWindow.OnControlClick(kWindow.FindControlById(iButton));
        EXPECT_EQ(pkLabel->GetNarrowText(), pcText);
        for (int i = 1002; i <= 1005; ++i)
            EXPECT_EQ(dynamic_cast<ButtonBase*>(kWindow.FindControlById(i))->IsPressed(), i == iButton) << iButton << " " << i;
    }
    // The leading 1 was reported before any click, while the window was made and shown; 2, 3 and 4
    // come from the three clicks.
    EXPECT_EQ(s_kSwitched, (std::vector<int>{1, 2, 3, 4}));
    // 9 is no known currency, and the label falls back to a fixed text instead of keeping the last
    // one.
    kWindow.SetHookpointCurrency(9, nullptr);
    EXPECT_EQ(pkLabel->GetNarrowText(), "Buy with invalid");

    // No row has been selected, so the buy button must queue no purchase and only send the
    // message.
    kWindow.OnControlClick(kWindow.FindControlById(1006));
    EXPECT_TRUE(DrainedEvents(kQueue).empty());
    EXPECT_EQ(Said(), std::vector<std::string>{"No item selected for purchase!"});

    // Both callbacks stay installed beyond this test, so they are replaced to keep later tests
    // from writing to these logs.
    SetHookpointListSwitch([](int) {});
    SetTradeLinks(TradeLinks{});
    SetUIEventQueue(nullptr);
}

// The window takes its member count and layout mode from two store numbers. The test changes the
// numbers and calls Update before it looks at the controls again.
TEST(GroupWindow, ButtonsMembersAndLayoutsFollowTheStore)
{
    WindowFixture kFixture(kActionTemplates);
    RecordingHost kHost;
    // A stored 2.96 has to count as 3 members, which plain truncation to 2 would miss.
    ProgressValue* pkCount = kHost.store.AddNumber("group_number", 8.0f, 2.96f);
    ProgressValue* pkMode = kHost.store.AddNumber("group_mode", 5.0f, 0.0f);
    UIEventQueue kQueue;
    SetUIEventQueue(&kQueue);
    GroupWindow kWindow(kFixture.Def("stats_group"), kFixture.store);

    kWindow.Update();
    EXPECT_EQ(kWindow.GetMemberCount(), 3);
    // Three members show the slots 2000 to 2002; 2003 is the first slot past them.
    for (int i : {2000, 2001, 2002})
        EXPECT_TRUE(kWindow.FindControlById(i)->IsVisible()) << i;
    for (int i : {2003, 2007})
        EXPECT_FALSE(kWindow.FindControlById(i)->IsVisible()) << i;
    // Mode 0 checks box 3000 and leaves only 3000 and 3002 on show.
    EXPECT_EQ(kWindow.GetLayoutMode(), 0);
    EXPECT_TRUE(static_cast<CheckBox*>(kWindow.FindControlById(3000))->IsChecked());
    for (int i = 3000; i <= 3005; ++i)
        EXPECT_EQ(kWindow.FindControlById(i)->IsVisible(), i == 3000 || i == 3002) << i;
    EXPECT_FALSE(kWindow.FindControlById(1001)->IsVisible());

    pkMode->Set(2.0f);
    // With no members even the first slot is hidden. Mode 2 shows all six check boxes and both of
    // the buttons 1000 and 1001.
    pkCount->Set(0.0f);
    kWindow.Update();
    EXPECT_EQ(kWindow.GetLayoutMode(), 2);
    EXPECT_FALSE(kWindow.FindControlById(2000)->IsVisible());
    for (int i = 3000; i <= 3005; ++i)
        EXPECT_TRUE(kWindow.FindControlById(i)->IsVisible()) << i;
    EXPECT_TRUE(kWindow.FindControlById(1000)->IsVisible());
    EXPECT_TRUE(kWindow.FindControlById(1001)->IsVisible());

    // Mode 1 is the one of the three that hides button 1000; in mode 0 it is 1001 that is hidden.
    pkMode->Set(1.0f);
    kWindow.Update();
    EXPECT_FALSE(kWindow.FindControlById(1000)->IsVisible());
    EXPECT_TRUE(kWindow.FindControlById(1001)->IsVisible());
    EXPECT_FALSE(kWindow.FindControlById(3000)->IsVisible());

    // All six buttons are clicked in mode 1, then 1003 once more in mode 0, so its response in
    // both modes is covered. The queue is drained only after the last click, which makes the order
    // of the events part of the check.
    for (int i : {1000, 1001, 1002, 1003, 1004, 1005})
        kWindow.OnControlClick(kWindow.FindControlById(i));
    pkMode->Set(0.0f);
    kWindow.Update();
    kWindow.OnControlClick(kWindow.FindControlById(1003));
    const std::vector<UIEvent> kEvents = DrainedEvents(kQueue);
    ASSERT_EQ(kEvents.size(), 4u);
    EXPECT_EQ(kEvents[0].eventId, 153);
    EXPECT_EQ(kEvents[1].eventId, 154);
    EXPECT_EQ(kEvents[2].eventId, 144);
    EXPECT_EQ(kEvents[3].eventId, 143);
    // Host calls are kept in a log of their own, so their order relative to the queued events is
    // not compared.
    EXPECT_EQ(kHost.calls, (std::vector<std::string>{"toggle 14", "show 105", "toggle 107"}));
    SetUIEventQueue(nullptr);
}

}  // namespace
