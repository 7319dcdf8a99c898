/*
 * Builds the chat window from its template and drives it through the handlers the interface would
 * call: clicks, mouse moves, layout and frame updates. Results are read back from the window and
 * its controls, from the control record that holds the chat target, and from the recording host,
 * which notes cursors and window toggles. The content tool runs once for the whole suite, and each
 * test then loads the templates and makes a window of its own. The window uses the template store,
 * the host's data store and the session's control record, so these are in place before it is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "game/state/player/player_session.h"
#include "tests/support/python_runner.h"
#include "tests/ui/framework/core/recording_host.h"
#include "tests/ui/framework/support/template_folder.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/core/window_index.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/windows/chat/chat_layout.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/framework/data/chat_line_buffer.h"

namespace {

// The demo installation's "chat" window template, made by the content
// pipeline, over a recording interface host.
class ChatWindowTest : public ::testing::Test {
protected:
    // Runs once for all tests here. A failed build is only remembered in s_built; the check at the
    // start of SetUp then fails each test.
    static void SetUpTestSuite() {
        s_folder = new TemplateFolder;
        s_built = CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR + " && /usr/bin/python3 tools/content --out " +
                                 s_folder->Path("install") + " tools/content/areas/interface.toml")
                      .Succeeded();
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override {
        // After a fatal failure in SetUp the test body is skipped but TearDown still runs, so
        // TearDown has to cope with a window that was never made.
        ASSERT_TRUE(s_built);
        converter_ = new NiImageConverter;
        NiImageLoader::SetCurrent(converter_);
        const std::string ui = s_folder->Path("install/ui");
        store_.LoadTemplateFile("uimain.xml", ui.c_str(), (ui + "/sundrift").c_str(), (ui + "/").c_str(), 1);
        const WindowDef* def = store_.FindWindowTemplate("chat");
        ASSERT_NE(def, nullptr);
        // Has to come before the window is made: a new window sets the chat target at once, and
        // the first test reads it without touching a tab.
        Session().records.control = &control_;
        window_ = std::make_unique<ChatWindow>(*def, store_, &host_.store);
    }
    void TearDown() override {
        // The window goes first, while the control record and the image converter are still set.
        window_.reset();
        Session().records.control = nullptr;
        NiImageLoader::SetCurrent(nullptr);
    }

    // Tabs count from 0 here, while the layout lines count them from 1.
    CheckBox* Tab(int tab) const {
        return ControlCast::AsCheckBox(window_->FindControlById(ChatWindow::kFirstTab + tab));
    }
    // The cast is unchecked, so id must be that of a chat pane; a missing control gives null,
    // which the tests check before use.
    ChatControl* Pane(int id) const { return static_cast<ChatControl*>(window_->FindControlById(id)); }

    static inline TemplateFolder* s_folder = nullptr;
    static inline bool s_built = false;
    RecordingHost host_;
    ObjectRef<NiImageConverter> converter_;
    UITemplateStore store_;
    PlayerControlRecord control_;
    // Declared last so that it would be destroyed first, before the stores and the record it was
    // built over.
    std::unique_ptr<ChatWindow> window_;
};

TEST_F(ChatWindowTest, TabsSetTheChatTargetAndTheirLabels) {
    ASSERT_NE(Tab(0), nullptr);
    EXPECT_EQ(window_->GetCurrentTab(), 0);
    // The target is the output channel plus one: tab 0 is on channel 0, so it is 1.
    EXPECT_EQ(control_.chatTarget, 1);
    EXPECT_TRUE(Tab(0)->IsChecked());

    window_->OnControlClick(Tab(2));
    EXPECT_EQ(window_->GetCurrentTab(), 2);
    EXPECT_EQ(control_.chatTarget, window_->GetTabOutputChannel(2) + 1);
    EXPECT_FALSE(Tab(0)->IsChecked());
    EXPECT_TRUE(Tab(2)->IsChecked());

    window_->SelectTab(3);
    // Tab -1 stands for the current one, here tab 3. Channel 4 gives target 5 and the label
    // "Broad".
    window_->SetTabOutputChannel(-1, 4);
    EXPECT_EQ(control_.chatTarget, 5);
    EXPECT_EQ(Tab(3)->GetLabel()->GetNarrowText(), "Broad");
    // Tab 1 is not the current tab, so only its label changes and the target stays 5. Channel 12
    // has no name, which leaves the label empty.
    window_->SetTabOutputChannel(1, 12);
    EXPECT_EQ(Tab(1)->GetLabel()->GetNarrowText(), "");
    EXPECT_EQ(control_.chatTarget, 5);
    // An index past the tabs is ignored by SelectTab, and reading the channel of tab 9 gives 1.
    window_->SelectTab(7);
    EXPECT_EQ(window_->GetCurrentTab(), 3);
    EXPECT_EQ(window_->GetTabOutputChannel(9), 1);
}

TEST_F(ChatWindowTest, NamesOfTheOutputChannels) {
    // Channels outside the named ones give an empty string and not null, which EXPECT_STREQ tells
    // apart.
    const std::pair<int, const char*> names[] = {{0, "Main"}, {4, "Broad"}, {7, "Chat"}, {11, "BGroup"},
                                                 {12, ""},    {-1, ""}};
    for (const auto& [channel, name] : names) EXPECT_STREQ(ChatWindow::GetChatTabName(channel), name) << channel;
}

TEST_F(ChatWindowTest, FiltersOfTabsAndTheSystemPaneAreSummed) {
    ChatWindow::KindFlags none{};
    // The tabs start with filters of their own; they are cleared so that the summary holds only
    // what is set below.
    for (int tab = 0; tab < ChatWindow::kTabs; ++tab) window_->SetTabFilters(tab, none);
    ChatWindow::KindFlags some{};
    some[3] = 1;
    window_->OnControlRightClick(Tab(4));
    EXPECT_TRUE(window_->GetConfigTab() == 4);
    EXPECT_EQ(host_.calls.back(), "toggle " + std::to_string(kWindowChatConfig));
    // Here -1 reaches tab 4, the one whose right click opened the configuration.
    window_->SetTabFilters(-1, some);
    EXPECT_EQ(window_->GetTabFilters(4), some);
    ChatWindow::KindFlags system{};
    system[1] = 1;
    window_->SetSystemFilters(system);
    const std::array<int, 32> summary = window_->GetFilterSummary();
    // The summary has 32 places: tab filters count from 0 and system filters from 16. Kind 3 of
    // the tab is place 3, and system kind 1 is place 16 + 1 = 17.
    for (int kind = 0; kind < 32; ++kind) EXPECT_EQ(summary[static_cast<size_t>(kind)], kind == 3 || kind == 17) << kind;
}

TEST_F(ChatWindowTest, TheSplitKeepsBothPanesTheirMinimum) {
    ChatControl* system = Pane(ChatWindow::kSystemPane);
    ChatControl* chat = Pane(ChatWindow::kChatPane);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(chat, nullptr);
    // A pane's minimum is five text lines but at most 100 pixels: a font height of 14 would give
    // 70, one of 24 would give 100 and not 120.
    const int paneMinimum = std::min(5 * chat->GetFontHeight(), 100);
    // A split far below the window is held back so that the chat pane keeps its minimum; the
    // negative one further down does the same for the system pane. The returned height exceeds two
    // pane minimums.
    const int minimumHeight = window_->Layout(10000);
    EXPECT_EQ(chat->GetHeight(), paneMinimum);
    EXPECT_GE(chat->GetPosition().y, window_->GetSplit());
    window_->Layout(-10000);
    EXPECT_EQ(system->GetHeight(), std::min(5 * system->GetFontHeight(), 100));
    EXPECT_GT(minimumHeight, 2 * paneMinimum);
    // A drag of the splitter moves the split with the mouse.
    window_->Layout(110);
    // A control click carries no position, so the mouse is placed on the split first. From 110 the
    // move to 100 then takes the split 10 up.
    window_->HandleMouseMove({20, 110});
    window_->OnControlClick(window_->FindControlById(ChatWindow::kSplitter));
    EXPECT_EQ(host_.cursors.back(), 3);
    window_->HandleMouseMove({20, 100});
    window_->HandleButtonUp({20, 100});
    EXPECT_EQ(window_->GetSplit(), 100);
    EXPECT_EQ(host_.cursors.back(), 1);
}

// The screen rectangle the pane's background quads cover: left, top,
// right, bottom.
std::array<float, 4> BackgroundCover(const ChatControl& pane) {
    const ScreenQuad* quads = pane.GetBackground()->GetQuads();
    // Starts inside out so that the first corner replaces all four values. Without any quads it
    // would stay that way, which is why the test first checks the used count.
    std::array<float, 4> cover{1e9f, 1e9f, -1e9f, -1e9f};
    // Each quad has four corners in the position array.
    for (int i = 0; i < 4 * quads->GetUsedCount(); ++i) {
        const NiVec3& corner = quads->GetPositions()[i];
        cover = {std::min(cover[0], corner.x), std::min(cover[1], corner.y), std::max(cover[2], corner.x),
                 std::max(cover[3], corner.y)};
    }
    return cover;
}

// Uses the same order of sides as BackgroundCover, so the two arrays can be compared directly and
// without tolerance.
std::array<float, 4> PaneRect(const ChatControl& pane) {
    const UIPoint corner = pane.GetScreenOrigin() + pane.GetPosition();
    return {static_cast<float>(corner.x), static_cast<float>(corner.y), static_cast<float>(corner.x + pane.GetWidth()),
            static_cast<float>(corner.y + pane.GetHeight())};
}

TEST_F(ChatWindowTest, EachPanesBackgroundCoversThePane) {
    for (const int id : {ChatWindow::kSystemPane, ChatWindow::kChatPane}) {
        ChatControl* pane = Pane(id);
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->GetBackground(), nullptr);
        ASSERT_GT(pane->GetBackground()->GetQuads()->GetUsedCount(), 0);
        // As built, at the window's first place, after it moved and after
        // the split moved.
        EXPECT_EQ(BackgroundCover(*pane), PaneRect(*pane)) << id << " as built";
        // The quads hold screen coordinates, so a move of the window has to move them too, even
        // though the pane's place inside the window is unchanged.
        window_->SetPosition(UIPoint{8, 604});
        EXPECT_EQ(BackgroundCover(*pane), PaneRect(*pane)) << id << " moved";
        window_->Layout(window_->GetSplit() + 12);
        EXPECT_EQ(BackgroundCover(*pane), PaneRect(*pane)) << id << " split";
        // Only the position is put back; the moved split stays for the second pane.
        window_->SetPosition(UIPoint{0, 0});
    }
}

TEST_F(ChatWindowTest, ItemsDroppedOnTheChatPaneAreDelvedIntoTheTabsChannel) {
    UIEventQueue queue;
    // The global queue pointer refers to a local variable, so it has to be cleared before the test
    // returns.
    SetUIEventQueue(&queue);
    // Pairs of output channel and delve channel, where 0 means that the channel takes no drops.
    const std::pair<int, int> channels[] = {{2, 12}, {3, 13}, {7, 15}, {11, 18}, {1, 2},  {5, 2}, {6, 2},
                                            {8, 2},  {12, 2}, {0, 0},  {4, 0},   {9, 0},  {10, 0}};
    for (const auto& [output, delve] : channels) EXPECT_EQ(ChatWindow::DelveChannelFor(output), delve) << output;

    UIControl* pane = window_->FindControlById(ChatWindow::kChatPane);
    RecordedInterfaceItemCalls().dragKind = 9;
    window_->SetTabOutputChannel(-1, 2);
    // The dragged slot is translated for the event: 2 goes out as 12 and 12 as 23, while 50 stays
    // 50.
    const std::pair<int, int> slots[] = {{2, 12}, {12, 23}, {50, 50}};
    for (const auto& [index, slot] : slots) {
        // An accepted drop ends the drag, so it is set up again for every pass.
        RecordedInterfaceItemCalls().dragKind = 9;
        RecordedInterfaceItemCalls().dragSlot = index;
        window_->OnControlClick(pane);
        UIEvent event;
        queue.PopFront(event);
        EXPECT_EQ(event.eventId, 142) << index;
        EXPECT_EQ(event.controlId, ChatWindow::kChatPane);
        EXPECT_EQ(event.param1, 12);
        EXPECT_EQ(event.param2, slot);
    }
    // Two drops that must be refused: slot 30 on a channel that takes drops, then the valid slot 2
    // on channel 4, whose delve channel is 0. The empty queue afterwards covers both.
    RecordedInterfaceItemCalls().dragKind = 9;
    RecordedInterfaceItemCalls().dragSlot = 30;
    window_->OnControlClick(pane);
    window_->SetTabOutputChannel(-1, 4);
    RecordedInterfaceItemCalls().dragKind = 9;
    RecordedInterfaceItemCalls().dragSlot = 2;
    window_->OnControlClick(pane);
    EXPECT_EQ(queue.GetCount(), 0u);
    // A refused drop keeps the drag.
    EXPECT_EQ(RecordedInterfaceItemCalls().dragKind, 9);
    RecordedInterfaceItemCalls() = InterfaceItemCalls{};
    SetUIEventQueue(nullptr);
}

TEST_F(ChatWindowTest, TheLayoutLinesSetTheTabsAndComeBackAsWritten) {
    // A channel line holds a name, 16 flags and the output channel. The name is not used when
    // reading: the label and the name written back come from the channel number, so 9 gives
    // "Officer".
    const std::map<std::string, std::string> read = {
        {"ChannelVer", "1"},
        {"System", "0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1"},
        {"Channel2", "rezidozu,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9"},
        {"Channel4", "rezidozu,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4"},
        {"IgnoreChatScrolling", "0"}};
    // Tab 3 is selected before the layout is applied, so the new channel of "Channel4" has to
    // reach the chat target as well.
    window_->SelectTab(3);
    ApplyChatLayout(*window_, read);
    // Tab 4's channel is Broad; the current tab's channel is the target.
    EXPECT_EQ(Tab(3)->GetLabel()->GetNarrowText(), "Broad");
    EXPECT_EQ(control_.chatTarget, 5);
    EXPECT_EQ(Tab(1)->GetLabel()->GetNarrowText(), "Officer");
    ChatWindow::KindFlags officer{};
    officer[15] = 1;  // the last kind is always shown
    EXPECT_EQ(window_->GetTabFilters(1), officer);
    // The stored value is the opposite of the window's state: "0" means that scrolling is locked.
    EXPECT_TRUE(window_->IsScrollLocked());
    // Absent lines take their defaults: tab 1 is Main with every kind.
    EXPECT_EQ(window_->GetTabOutputChannel(0), 0);
    EXPECT_EQ(window_->GetSystemFilters()[1], 1);
    EXPECT_EQ(window_->GetSystemFilters()[2], 0);

    std::map<std::string, std::string> written;
    StoreChatLayout(*window_, written);
    EXPECT_EQ(written["System"], read.at("System"));
    // The sixteenth flag was read as 0 and is written as 1, because that kind is forced on.
    EXPECT_EQ(written["Channel2"], "Officer,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,9");
    EXPECT_EQ(written["Channel4"], "Broad,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,4");
    EXPECT_EQ(written["Channel1"], "Main,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0");
    EXPECT_EQ(written["IgnoreChatScrolling"], "0");
}

TEST_F(ChatWindowTest, AnOlderLayoutClearsSystemFlagsEightAndSixteen) {
    // A missing version must act like version 0. The casts give both list elements the same type,
    // which the braced list needs.
    for (const char* version : {static_cast<const char*>("0"), static_cast<const char*>(nullptr)}) {
        std::map<std::string, std::string> read = {{"System", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}};
        if (version != nullptr) read["ChannelVer"] = version;
        ApplyChatLayout(*window_, read);
        const ChatWindow::KindFlags system = window_->GetSystemFilters();
        // Flags count from 0, so the eighth and the sixteenth are 7 and 15. With version 1, in the
        // test above, both survive.
        for (int flag = 0; flag < ChatWindow::kConfigKinds; ++flag)
            EXPECT_EQ(system[static_cast<size_t>(flag)], flag == 7 || flag == 15 ? 0 : 1) << flag;
    }
}

TEST_F(ChatWindowTest, EachFrameAgesTheLinesByTheFrameTime) {
    // The panes read the store's buffers they find when they are built.
    ChatLineBuffer* chat = host_.store.AddChatBuffer("chat");
    // The window from SetUp was made before the "chat" buffer existed and would never show its
    // lines.
    window_ = std::make_unique<ChatWindow>(*store_.FindWindowTemplate("chat"), store_, &host_.store);
    chat->AddLine("a line that will fade", 2.0f, 1);
    ChatControl* pane = Pane(ChatWindow::kChatPane);
    ASSERT_NE(pane, nullptr);
    // Brings the buffer's line into the pane, so that there is a used line to age.
    pane->Update();
    ASSERT_GT(pane->GetUsedLineCount(), 0);
    host_.frameMs = 500.0f;
    window_->Update();
    // A frame of 500 ms takes 0.5 from the display time of 2.0.
    EXPECT_FLOAT_EQ(pane->GetUsedLine(pane->GetUsedLineCount() - 1).displayTime, 1.5f);
    // Four more frames would take 2.0 from the remaining 1.5; the time stops at 0 and does not go
    // negative.
    for (int frame = 0; frame < 4; ++frame) window_->Update();
    EXPECT_FLOAT_EQ(pane->GetUsedLine(pane->GetUsedLineCount() - 1).displayTime, 0.0f);
}

}  // namespace
