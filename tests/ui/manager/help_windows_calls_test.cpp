/*
 * Follows the help calls from IFM_SetHelpText to the windows that show the text, and from a click
 * in them back to IFM_GetSelectionInfo. The second argument of IFM_SetHelpText picks the target: 0
 * and 1 open the message dialog with one or two buttons, and 2 opens the topic window. The clicks
 * go through the manager's mouse handling where a region has a size, and straight to the window
 * where it has none.
 */
#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/windows/help/help_topic_window.h"
#include "ui/windows/help/message_dialog_window.h"
#include "ui/windows/window_registry.h"

namespace {

// The help calls reach the game's code-drawn help windows in a built
// interface.
class HelpWindowsCallsTest : public DemoInterfaceTest {
protected:
    // Takes the first child of the layer, so the layer must exist and have one; a child of another
    // type gives null.
    HelpTopicWindow* Topics() {
        return dynamic_cast<HelpTopicWindow*>(manager->GetLayer(kWindowHelpTopics)->GetChildren().front().get());
    }

    // A left press in the middle of the panel's first region of that kind
    // and id.
    bool Click(HotRegionPanel& panel, int type, int id) {
        // Regions are relative to the panel's origin, so the origin is added to the midpoint: a
        // region from 10 to 30 is pressed at origin + 20.
        for (const HotRegion& region : panel.GetRegions())
            if (region.cellType == type && region.cellId == id)
                return manager->OnMouseButtonDown(panel.originX + (region.x0 + region.x1) / 2,
                                                  panel.originY + (region.y0 + region.y1) / 2, kMouseLeftDown);
        ADD_FAILURE() << "no region " << type << "/" << id;
        return false;
    }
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
    // Opening a topic also closes the dialog that was showing the question.
    EXPECT_FALSE(manager->IsWindowShown(kWindowHelpText));

    IFM_SetHelpText("You cannot use this item.", 0, 0);
    EXPECT_EQ(dialog->GetMode(), MessageDialogWindow::kOneButton);
}

TEST_F(HelpWindowsCallsTest, TheDialogsButtonsAreReportedAsTheConfirmationSelection) {
    IFM_SetHelpText("Send your appeal?", 1, 0);
    auto* dialog = dynamic_cast<MessageDialogWindow*>(manager->GetWindowByIndex(kWindowHelpText));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Click(*dialog, kCellTypeButton, 1008));
    int kind = -1, fromQuickbar = -1, dropped = -1;
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped), 1008);
    // The dialog answers as slot kind 16, with the button's id as the index.
    EXPECT_EQ(kind, 16);
    EXPECT_EQ(fromQuickbar, 0);
    // Clears the first answer, so the next one has to come from the second click.
    dialog->selection.index = -1;

    IFM_SetHelpText("Send your appeal?", 0, 0);
    EXPECT_TRUE(Click(*dialog, kCellTypeButton, 1027));
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, &fromQuickbar, &dropped), 1027);
}

TEST_F(HelpWindowsCallsTest, ALinkOfTheTopicWindowOpensItsTopicAndAMissingTopicChangesNothing) {
    IFM_SetHelpText("Help", 2, 0);
    HelpTopicWindow* topics = Topics();
    ASSERT_NE(topics, nullptr);
    ASSERT_EQ(topics->GetLinkCount(), 3);
    ASSERT_EQ(topics->GetLinkText(1), "[Quickbar]");
    // The test installation has no pixel fonts, so the links have no width
    // to press; the click goes to the window itself.
    const HotRegion link{0, 0, 0, 0, HelpTopicWindow::kLinkRegionType, 1, 0, 0};
    topics->OnRegionClick(link, 0, 0, *manager->GetLayer(kWindowHelpTopics), manager);
    EXPECT_EQ(topics->GetTitle(), "Quickbar");
    EXPECT_EQ(topics->GetParagraphCount(), 2);
    int kind = -1;
    EXPECT_EQ(IFM_GetSelectionInfo(&kind, nullptr, nullptr), 1) << "the link's index is the window's last click";
    EXPECT_EQ(kind, 37);

    // A failed lookup must keep the topic already showing, with its title and both paragraphs.
    EXPECT_FALSE(topics->ShowTopic("No such topic"));
    EXPECT_EQ(topics->GetTitle(), "Quickbar");
    EXPECT_EQ(topics->GetParagraphCount(), 2);
}

}  // namespace
