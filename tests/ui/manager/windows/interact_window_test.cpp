/*
 * Clicks on the keywords and controls of the interact window and checks which events come out. The
 * fixture makes its own queue the target for posted events and gives the window a text with two
 * links. Posted() drains that queue, so each check sees just what was posted since the drain
 * before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/interact_window.h"

namespace {

// The interact window of the demo interface speaking a text with two
// keywords.
class InteractWindowTest : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        queue.Init();
        SetUIEventQueue(&queue);
        window = dynamic_cast<InteractWindow*>(manager->GetTemplateWindow(kWindowInteract));
        ASSERT_NE(window, nullptr);
        text = ControlCast::AsTextArea(window->FindControlById(InteractWindow::kTextControl));
        ASSERT_NE(text, nullptr);
        // Each bracketed phrase becomes one link. The count is asserted here because the keyword
        // test clicks link 1.
        text->SetText("Speak to the [smith] about [the old sword].");
        ASSERT_EQ(text->GetLinkCount(), 2);
        window->SetVisible(true);
    }
    // The queue is a member of the fixture and dies with it, so the global pointer must be cleared
    // first.
    void TearDown() override { SetUIEventQueue(nullptr); }

    std::vector<UIEvent> Posted()
    {
        return DrainedEvents(queue);
    }

    UIEventQueue queue;
    InteractWindow* window = nullptr;
    TextArea* text = nullptr;
};

TEST_F(InteractWindowTest, AClickedKeywordPostsItsNumber)
{
    text->OnLinkClicked(1);
    const std::vector<UIEvent> kEvents = Posted();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].eventId, InteractWindow::kKeywordEvent);
    EXPECT_EQ(kEvents[0].windowId, window->GetWindowId());
    EXPECT_EQ(kEvents[0].controlId, InteractWindow::kTextControl);
    EXPECT_EQ(kEvents[0].param1, 1);
    EXPECT_EQ(kEvents[0].param2, 0);
    // A press on the text between the keywords is no keyword.
    window->OnControlClick(text);
    EXPECT_TRUE(Posted().empty());
}

// A control that only carries an id and a click event.
class IdOnlyControl : public UIControl {
public:
    IdOnlyControl(int iId, UIWindowBase* pkWindow) : UIControl({0, 0}, iId, 10, 10, 0, pkWindow)
    {
        SetClickEvent(102);
    }
    int GetControlType() const override { return 0; }
};

TEST_F(InteractWindowTest, ControlsFifteenHundredToFifteenHundredFourPostNothing)
{
    // The ids sit on both sides of each end of the silent range: 1500 and 1504 post nothing, while
    // their neighbours 1499 and 1505 post one event each.
    const struct {
        int id;
        bool posts;
    } kCases[] = {{1499, true}, {1500, false}, {1504, false}, {1505, true}};
    for (const auto& kCase : kCases) {
        IdOnlyControl kControl(kCase.id, window);
        window->OnControlClick(&kControl);
        EXPECT_EQ(Posted().size(), kCase.posts ? 1u : 0u) << kCase.id;
    }
}

}  // namespace
