#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/help/help_topic_window.h"
#include "ui/windows/help/message_dialog_window.h"
#include "ui/windows/window_registry.h"

namespace {

// The help calls reach the game's code-drawn help windows in a built
// interface.
class HelpWindowsCallsTest : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        InterfaceStart start;
        start.characterName = "Tester";
        ASSERT_EQ(IFM_Create(start), 1);
        manager = InterfaceManager::Current();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { IFM_Destroy(); }

    InterfaceManager* manager = nullptr;
};

TEST_F(HelpWindowsCallsTest, QuestionGoesToTheMessageDialogAndTopicsToTheTopicWindow) {
    IFM_SetHelpText("Do you really wish to\ndrop this item?", 1, 0);
    auto* dialog = dynamic_cast<MessageDialogWindow*>(manager->GetWindowByIndex(kWindowHelpText));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLines()[0], "Do you really wish to");
    EXPECT_EQ(dialog->GetLines()[1], "drop this item?");
    EXPECT_EQ(dialog->GetMode(), MessageDialogWindow::kTwoButtons);
    EXPECT_TRUE(manager->IsWindowShown(kWindowHelpText));
    EXPECT_FALSE(manager->IsWindowShown(kWindowHelpTopics));

    IFM_SetHelpText("Quickbar", 2, 0);
    UILayer* layer = manager->GetLayer(kWindowHelpTopics);
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->GetChildren().empty());
    auto* topics = dynamic_cast<HelpTopicWindow*>(layer->GetChildren().front().get());
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->GetTitle(), "Quickbar");
    EXPECT_EQ(topics->GetParagraphCount(), 2);
    EXPECT_TRUE(manager->IsWindowShown(kWindowHelpTopics));
    EXPECT_FALSE(manager->IsWindowShown(kWindowHelpText));

    IFM_SetHelpText("You cannot use this item.", 0, 0);
    EXPECT_EQ(dialog->GetMode(), MessageDialogWindow::kOneButton);
}

}  // namespace
