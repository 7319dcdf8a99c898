/*
 * Builds a real ChatConfigWindow from a small template and drives it by calling its click handler,
 * then checks its rows, its data store texts and colours, and what it hands to the chat tabs.
 * RecordingChatTabs stands in for the chat window: a fill call reads filters and the output
 * channel from it, and Apply writes them back. A test therefore sets the fake's values first,
 * fills the window in chat or system mode, clicks, and then reads the same fields again. The tabs
 * are reached through a global pointer, which SetUp sets and TearDown clears.
 */
#include "ui/windows/chat/chat_config_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/ui/framework/core/recording_host.h"
#include "tests/ui/framework/support/template_folder.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/windows/chat/chat_tabs.h"

namespace {

// A configuration window with every row check box but the last, the row
// highlight, the output and colour buttons, apply and close, and row areas.
std::string ConfigTemplate() {
    // The image with id 2003 refers to a template named "frame" that this text does not define;
    // SetUp adds it to the store in code.
    std::string text = R"(<Root>
      <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
      <ButtonTemplate><Name>plain</Name><Size><X>20</X><Y>12</Y></Size></ButtonTemplate>
      <WindowTemplate><Name>chat_config</Name><Width>300</Width><Height>400</Height>
        <FullResizeImageDef><Templatename>frame</Templatename><Controlid>2003</Controlid><Width>16</Width><Height>16</Height></FullResizeImageDef>)";
    // Gives rows 0 to 14 a check box with id 1000 + row, 20 units apart: row 1 lies at y 50 and
    // row 14 at y 310. Row 15 gets none, which the system mode tests rely on.
    for (int row = 0; row < 15; ++row) {
        text += "<CheckBoxDef><Templatename>box</Templatename><Controlid>" + std::to_string(1000 + row) +
                "</Controlid><Position><X>20</X><Y>" + std::to_string(30 + 20 * row) + "</Y></Position></CheckBoxDef>";
    }
    // Ids from 3000 on are the row areas, 3000 + row. Just rows 0, 1, 5, 13, 14 and 15 have one,
    // so a test that clicks another row has to add its id here.
    for (int id : {2000, 2001, 2005, 2006, 2009, 2010, 3000, 3001, 3005, 3013, 3014, 3015}) {
        text += "<ButtonDef><Templatename>plain</Templatename><Controlid>" + std::to_string(id) + "</Controlid></ButtonDef>";
    }
    return text + "</WindowTemplate></Root>";
}

// The chat window's side as the configuration window reaches it.
struct RecordingChatTabs : ChatTabs {
    // Starts with all sixteen kinds on, so a test has to switch off only the one it looks at.
    int tabFilters[kChatFilterKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int systemFilters[kChatFilterKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int configOutputChannel = 0;
    // Starts at 0, which lets a test tell the -1 passed by Apply from no call at all.
    int lastOutputTab = 0;
    int paneRefreshes = 0;

    // The tab number is ignored here and in SetTabFilters: there is one set of flags whichever tab
    // is asked for.
    void GetTabFilters(int, int (&flags)[kChatFilterKinds]) override {
        std::copy(std::begin(tabFilters), std::end(tabFilters), flags);
    }
    void SetTabFilters(int, const int (&flags)[kChatFilterKinds]) override {
        std::copy(std::begin(flags), std::end(flags), tabFilters);
    }
    int GetConfigTabOutputChannel() override { return configOutputChannel; }
    // Stores the channel where GetConfigTabOutputChannel reads it, so a fill after Apply would see
    // the new output.
    void SetTabOutputChannel(int tab, int channel) override {
        lastOutputTab = tab;
        configOutputChannel = channel;
    }
    void GetSystemFilters(int (&flags)[kChatFilterKinds]) override {
        std::copy(std::begin(systemFilters), std::end(systemFilters), flags);
    }
    void SetSystemFilters(const int (&flags)[kChatFilterKinds]) override {
        std::copy(std::begin(flags), std::end(flags), systemFilters);
    }
    void MarkPanesChanged() override { ++paneRefreshes; }
};

class ChatConfigWindowTest : public ::testing::Test {
protected:
    // tabs_ goes away with the fixture, so the global pointer to it must be cleared first.
    void TearDown() override { SetChatTabs(nullptr); }
    // The order matters: the tabs, the store entries, the loaded templates and the frame are in
    // place before the window is constructed from them.
    void SetUp() override {
        SetChatTabs(&tabs_);
        for (int i = 0; i < 64; ++i) {
            host_.store.AddColor(IndexedKey("chat%d_color", i));
            host_.store.AddColor(IndexedKey("system%d_color", i));
        }
        for (int i = 0; i < 16; ++i) host_.store.AddText(IndexedKey("chat_config_channel%d", i));
        for (const char* key : {"chat_config_title", "chat_config_current_output", "chat_config_output_label"}) {
            host_.store.AddText(key);
        }
        // These two colours differ from the default, so a test can tell which key a row uses: chat
        // row 3 reads chat3_color, and system row 4 reads system20_color, 16 higher than its row
        // number.
        SetStoreColorIndex(host_.store, "chat3_color", 24);
        SetStoreColorIndex(host_.store, "system20_color", 7);
        folder_.Write("ui/uimain.xml", ConfigTemplate());
        store_.LoadTemplateFile("uimain.xml", folder_.Path("ui").c_str(), folder_.Path("ui").c_str(), "", 1);
        // The precache setting is shared by all source textures. It is off just while the sheet is
        // made and then put back, so other tests find it unchanged.
        const bool precache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        store_.AddTexture("sheet", UITexture::CreateFromPixels(new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1)));
        NiSourceTexture::SetPrecache(precache);
        auto frame = std::make_unique<FullResizeImageTemplate>();
        frame->topHeight = frame->middleHeight = frame->bottomHeight = 4;
        frame->leftWidth = frame->middleWidth = frame->rightWidth = 4;
        CopyName32(frame->textureName, "sheet");
        store_.AddTemplate<FullResizeImageTemplate>("frame", std::move(frame));
        const WindowDef* def = store_.FindWindowTemplate("chat_config");
        // A fatal failure here leaves SetUp before the pointer is dereferenced, and the test body
        // is then not run.
        ASSERT_NE(def, nullptr);
        window_ = std::make_unique<ChatConfigWindow>(*def, store_);
    }

    // Calls the window's handler directly instead of sending a mouse event, so a hidden button can
    // be clicked as well.
    void Click(int id) { window_->OnControlClick(window_->FindControlById(id)); }
    CheckBox* Box(int row) { return ControlCast::AsCheckBox(window_->FindControlById(1000 + row)); }
    // The key must already be in the store, because the result of the lookup is dereferenced
    // unchecked; SetUp adds the ones used here.
    std::string Text(const char* key) { return host_.store.FindText(key)->text; }

    RecordingChatTabs tabs_;
    RecordingHost host_;
    TemplateFolder folder_;
    UITemplateStore store_;
    // Declared last and so destroyed first, while the template store and the host it was built
    // with still exist.
    std::unique_ptr<ChatConfigWindow> window_;
};

// Boxes 0 and 14 exist in the template but are hidden in this mode, and the text of channel 14 is
// emptied. The highlight sits 2 units above the selected row: row 1 is at y 50, so it is at 48.
TEST_F(ChatConfigWindowTest, ChatModeShowsRowsOneToThirteen) {
    tabs_.tabFilters[4] = 0;
    window_->FillChatChannelConfig();
    EXPECT_EQ(window_->GetMode(), ChatConfigWindow::kChatChannels);
    EXPECT_EQ(window_->GetSelectedRow(), 1);
    EXPECT_EQ(Text("chat_config_title"), "Chat Configuration:  Chat Channels");
    EXPECT_EQ(Text("chat_config_output_label"), "Default Output Channel:");
    EXPECT_EQ(Text("chat_config_channel1"), "'Say' Messages");
    EXPECT_EQ(Text("chat_config_channel14"), "");
    EXPECT_FALSE(Box(0)->IsVisible());
    EXPECT_TRUE(Box(13)->IsVisible());
    EXPECT_FALSE(Box(14)->IsVisible());
    EXPECT_FALSE(Box(4)->IsChecked());
    EXPECT_TRUE(Box(5)->IsChecked());
    EXPECT_EQ(window_->GetRowColour(3), 24);
    EXPECT_EQ(window_->FindControlById(2003)->GetPosition().y, Box(1)->GetPosition().y - 2);
}

TEST_F(ChatConfigWindowTest, OutputIndexFollowsTheTabsChannel) {
    struct Case {
        int channel;
        int index;
        const char* name;
    };
    // Channel numbers are not list positions: channel 11 is the eighth output, index 7, and
    // channel 7 is index 4. Channel 0 has no entry of its own and is shown as Main, like channel
    // 1.
    const Case cases[] = {{1, 0, "Main"}, {0, 0, "Main"}, {2, 1, "Group"}, {11, 7, "BGroup"}, {7, 4, "Chat"}};
    for (const Case& c : cases) {
        tabs_.configOutputChannel = c.channel;
        window_->FillChatChannelConfig();
        EXPECT_EQ(window_->GetOutputIndex(), c.index) << c.channel;
        EXPECT_EQ(Text("chat_config_current_output"), c.name) << c.channel;
    }
    tabs_.configOutputChannel = 0;
    window_->FillChatChannelConfig();
    // Going back from index 0 wraps to the last output, 7, and going on from there returns to 0.
    Click(ChatConfigWindow::kPreviousOutput);
    EXPECT_EQ(window_->GetOutputIndex(), 7);
    EXPECT_EQ(Text("chat_config_current_output"), "BGroup");
    Click(ChatConfigWindow::kNextOutput);
    EXPECT_EQ(window_->GetOutputIndex(), 0);
}

// Colour indices run from 0 to 25 and wrap at both ends. Row 5 starts at 0, so one step back gives
// 25, and two steps forward pass through 0 and end at 1.
TEST_F(ChatConfigWindowTest, RowSelectionAndColoursWrap) {
    window_->FillChatChannelConfig();
    Click(3000);
    Click(3014);
    EXPECT_EQ(window_->GetSelectedRow(), 1) << "rows 0 and 14 are not selectable in chat mode";
    Click(3005);
    EXPECT_EQ(window_->GetSelectedRow(), 5);
    Click(ChatConfigWindow::kPreviousColour);
    EXPECT_EQ(window_->GetRowColour(5), 25);
    Click(ChatConfigWindow::kNextColour);
    Click(ChatConfigWindow::kNextColour);
    EXPECT_EQ(window_->GetRowColour(5), 1);
    window_->FillSystemChannelConfig();
    Click(3014);
    EXPECT_EQ(window_->GetSelectedRow(), 14);
    // The colour click that follows must leave row 15 at 0, although row 14 could be selected in
    // this mode.
    Click(3015);
    Click(ChatConfigWindow::kNextColour);
    EXPECT_EQ(window_->GetRowColour(15), 0) << "row 15 has no check box here";
}

TEST_F(ChatConfigWindowTest, ApplyInChatModeKeepsKindsZeroAndFifteen) {
    // Channel 3 is Guild. One step to the next output gives Broadcast, channel 4, which Apply is
    // expected to store.
    tabs_.configOutputChannel = 3;
    window_->FillChatChannelConfig();
    Box(2)->SetChecked(false);
    Click(3005);
    Click(ChatConfigWindow::kNextColour);
    Click(ChatConfigWindow::kNextOutput);
    // Changed after the fill, so the 1 expected after Apply cannot have come from the tab's
    // current value.
    tabs_.tabFilters[0] = 0;
    Click(ChatConfigWindow::kApply);
    const RecordingChatTabs& calls = tabs_;
    EXPECT_EQ(calls.tabFilters[0], 1);
    EXPECT_EQ(calls.tabFilters[15], 1);
    EXPECT_EQ(calls.tabFilters[2], 0);
    EXPECT_EQ(calls.tabFilters[14], 0) << "a hidden check box gives its own state";
    EXPECT_EQ(calls.configOutputChannel, 4) << "Guild, then the next output: Broadcast";
    // The window passes -1 in place of a tab number when it sets the output.
    EXPECT_EQ(calls.lastOutputTab, -1);
    EXPECT_EQ(calls.paneRefreshes, 1);
    // Row 5 went one step from colour 0 to 1, and Apply puts that into the store under the row's
    // own key.
    EXPECT_EQ(host_.store.FindColor("chat5_color")->paletteIndex, 1);
    EXPECT_EQ(host_.calls.back(), "hide " + std::to_string(kWindowChatConfig));
}

// System mode has no output: its label is empty, its buttons are hidden, and a click on one that
// reaches the handler anyway leaves the index at 0. Row 0 can be used here, and its cleared box
// becomes filter 0.
TEST_F(ChatConfigWindowTest, ApplyInSystemModeSetsTheSystemPane) {
    tabs_.systemFilters[3] = 0;
    window_->FillSystemChannelConfig();
    EXPECT_EQ(Text("chat_config_title"), "Chat Configuration:  System Channels");
    EXPECT_EQ(Text("chat_config_output_label"), "");
    EXPECT_FALSE(window_->FindControlById(ChatConfigWindow::kNextOutput)->IsVisible());
    EXPECT_EQ(window_->GetRowColour(4), 7);
    EXPECT_FALSE(Box(3)->IsChecked());
    Box(0)->SetChecked(false);
    Click(ChatConfigWindow::kPreviousOutput);
    EXPECT_EQ(window_->GetOutputIndex(), 0) << "no output in system mode";
    Click(ChatConfigWindow::kApply);
    const RecordingChatTabs& calls = tabs_;
    EXPECT_EQ(calls.systemFilters[0], 0);
    EXPECT_EQ(calls.systemFilters[3], 0);
    EXPECT_EQ(calls.systemFilters[15], 1) << "an absent check box counts as checked";
    // Apply leaves the colour of a row that was not changed at its earlier value.
    EXPECT_EQ(host_.store.FindColor("system20_color")->paletteIndex, 7);
}

// The window is hidden just as after Apply, but the cleared box never reaches the tab, whose
// filter 2 stays 1.
TEST_F(ChatConfigWindowTest, CloseDoesNotApply) {
    window_->FillChatChannelConfig();
    Box(2)->SetChecked(false);
    Click(ChatConfigWindow::kClose);
    EXPECT_EQ(tabs_.tabFilters[2], 1);
    EXPECT_EQ(host_.calls.back(), "hide " + std::to_string(kWindowChatConfig));
}

}  // namespace
