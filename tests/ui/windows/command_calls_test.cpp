/*
 * Calls the IFM functions behind the slash commands and checks what they change in the interface
 * manager: windows shown, quick bars, macros, chat scrolling, selections and stored texts. The
 * functions take no manager argument, so the fixture has to make one before a test calls them.
 * Results are read from the manager itself, its layers and its data store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/windows/window_registry.h"

namespace {

// The slash commands' interface calls on the demo interface.
class CommandCalls : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
    }

    // Walks the "system" buffer from its oldest line to the end and keeps the text of the last
    // one; an empty buffer gives an empty string.
    std::string LastSystemLine() {
        ChatLineBuffer* system = manager->GetDataStore()->FindChatBuffer("system");
        ChatBufferLine line;
        std::string last;
        for (bool found = system->ReadFrom(system->FirstSequence(), line); found; found = system->ReadNext(line))
            last = line.text;
        return last;
    }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(CommandCalls, ClockQuickbarsAndBanks) {
    // The clock's first state is taken as found, so the test holds whether the window starts shown
    // or hidden.
    const bool shown = manager->IsWindowShown(kWindowClock);
    IFM_ToggleClock();
    EXPECT_NE(manager->IsWindowShown(kWindowClock), shown);
    IFM_ToggleClock();
    EXPECT_EQ(manager->IsWindowShown(kWindowClock), shown);

    ManagedQuickbar* second = manager->GetQuickbar(1);
    ASSERT_NE(second, nullptr);
    IFM_CallWindowSlot(1, 4);
    EXPECT_EQ(second->GetPage(), 4);
    IFM_CallWindowSlot(1, 12);
    EXPECT_EQ(second->GetPage(), 0) << "a bank above 9 wraps to 0";
    IFM_SetQuickbarEnabled(1, 0);
    EXPECT_EQ(second->GetEnabled(), 0);
    EXPECT_FALSE(manager->IsWindowShown(kQuickbarIndices[1]));
    IFM_SetQuickbarEnabled(1, 1);
    EXPECT_EQ(second->GetEnabled(), 1);
    EXPECT_TRUE(manager->IsWindowShown(kQuickbarIndices[1]));
    // No check follows these two calls; the test only needs them to return for bar 3 and bar -1.
    IFM_CallWindowSlot(3, 2);
    IFM_SetQuickbarEnabled(-1, 0);
}

TEST_F(CommandCalls, MacrosTakeTheFirstFreeEntry) {
    IFM_SetMacro("go", "/say hello");
    // A macro without a name still takes an entry: the next one goes to entry 2 and not into this
    // one.
    IFM_SetMacro("", "/wave");
    EXPECT_EQ(manager->macroNames[0], "go");
    EXPECT_EQ(manager->macroTexts[0], "/say hello");
    EXPECT_EQ(manager->macroTexts[1], "/wave");
    IFM_SetMacro("long", std::string(300, 'x').c_str());
    // A text of 300 characters is cut to 255.
    EXPECT_EQ(manager->macroTexts[2].size(), 255u);
}

TEST_F(CommandCalls, ScrollingTogglesTheChatPaneAndSaysSo) {
    auto* chat = dynamic_cast<ChatWindow*>(manager->GetTemplateWindow(kWindowChat));
    ASSERT_NE(chat, nullptr);
    ASSERT_FALSE(chat->IsScrollLocked());
    auto* pane = dynamic_cast<ChatControl*>(chat->FindControlById(ChatWindow::kChatPane));
    ASSERT_NE(pane, nullptr);
    IFM_ToggleChatScrolling();
    // The window and its chat pane each keep a lock flag, and both have to change together. Locked
    // means that scrolling is off.
    EXPECT_TRUE(chat->IsScrollLocked());
    EXPECT_TRUE(pane->IsScrollLocked());
    EXPECT_EQ(LastSystemLine(), "Chat Scrolling is now off.");
    IFM_ToggleChatScrolling();
    EXPECT_FALSE(chat->IsScrollLocked());
    EXPECT_FALSE(pane->IsScrollLocked());
    EXPECT_EQ(LastSystemLine(), "Chat Scrolling is now on.");
}

TEST_F(CommandCalls, SelectionsOfQuickbarsComeBeforeTheCodeBuiltWindows) {
    int kind = -1, fromQuickbar = -1, dropped = -1;
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped), -1);
    GridPanel* helpTopics = manager->GetLayer(kWindowHelpTopics)->GetChildren().front().get();
    // The second value is the one returned and the third goes to dropped; the kind 37 is not among
    // the values set here.
    helpTopics->selection = {0, 7, 1};
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped), 7);
    EXPECT_EQ(kind, 37);
    EXPECT_EQ(fromQuickbar, 0);
    EXPECT_EQ(dropped, 1);
    // The help window's selection is still set, so getting 3 and not 7 shows that the quick bar is
    // asked first.
    manager->GetQuickbar(2)->selection = {9, 3, 0};
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped), 3);
    EXPECT_EQ(kind, 5) << "an item on a quick bar reports the inventory's slot kind";
    EXPECT_EQ(fromQuickbar, 1);
}

TEST_F(CommandCalls, TheInteractTitleIsTheWindowsValue) {
    // The title is written to the data store under a fixed name, and the test reads it back there
    // without opening the window.
    IFM_SetInteractTitle("Elder Rowan");
    EXPECT_EQ(manager->GetDataStore()->FindText("interact_title")->text, "Elder Rowan");
}

TEST_F(CommandCalls, TheCodeDrawnHelpWindowsTakeTheDemoSkinPictures) {
    EXPECT_EQ(manager->GetLayer(kWindowHelpTopics)->GetWidth(), 372);
    EXPECT_EQ(manager->GetLayer(kWindowHelpTopics)->GetHeight(), 320);
    EXPECT_EQ(manager->GetLayer(kWindowHelpText)->GetWidth(), 256);
    EXPECT_EQ(manager->GetLayer(kWindowHelpText)->GetHeight(), 100);
}

}  // namespace
