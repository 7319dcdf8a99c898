/*
 * Calls the IFM functions for timers, the timed marker, flashing, window lookup, summary modes and
 * interact text, and checks what they leave in the data store, the manager and its windows. The
 * fixture supplies an interface with its store; the summary test swaps in its own mode functions,
 * and TearDown connects the usual ones again. The final test uses no fixture and makes its calls
 * with no interface present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/calls/ifm_frame.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/interact_window.h"
#include "ui/windows/character/summary_mode_calls.h"

namespace {

class LifeCallsTest : public DemoInterfaceTest {
protected:
    void TearDown() override {
        // Done before the base teardown, so that replacements set by a test do not stay for later
        // ones.
        ConnectSummaryModeCalls();
        DemoInterfaceTest::TearDown();
    }
    InterfaceDataStore& Store() { return *manager->GetDataStore(); }
};

TEST_F(LifeCallsTest, TimersRestartTheCountdownAndOnlyTheTitledOneOpensItsWindow) {
    ProgressValue* timer = Store().FindNumber("timer_time");
    ASSERT_NE(timer, nullptr);
    timer->value = 12.0f;
    IFM_StartTimer(30, "Smelting");
    EXPECT_EQ(timer->maximum, 30.0f);
    EXPECT_LT(timer->value, 0.5f) << "the countdown starts again (opening the window runs one frame)";
    EXPECT_EQ(Store().FindText("timer_text")->text, "Smelting");
    EXPECT_TRUE(manager->IsWindowShown(kWindowTimer));

    // Hidden again, so that a second opening would show. With no window opened no frame runs
    // either, and the value can be compared with exactly 0.
    manager->ShowWindow(kWindowTimer, false);
    timer->value = 5.0f;
    IFM_StartProductTimer(8);
    EXPECT_EQ(timer->maximum, 8.0f);
    EXPECT_EQ(timer->value, 0.0f);
    EXPECT_EQ(Store().FindText("timer_text")->text, "Product");
    EXPECT_FALSE(manager->IsWindowShown(kWindowTimer));
}

TEST_F(LifeCallsTest, TheTimedMarkerKeepsItsValueAndCountdown) {
    IFM_SetTimedMarker(4, 2500);
    EXPECT_EQ(manager->timedMarkerValue, 4);
    EXPECT_EQ(manager->countdown, 2500);
}

TEST_F(LifeCallsTest, FlashCodesReachTheirWindowsAndControls) {
    struct Case {
        int code;
        int window;
        int control;  // -1 the window itself
    };
    const Case cases[] = {
        {0, kWindowCommand, -1}, {11, kWindowSummary, -1}, {24, kWindowCompass, -1}, {12, kWindowChat, 1002}};
    for (const Case& c : cases) {
        UIWindowBase* window = manager->GetTemplateWindow(c.window);
        ASSERT_NE(window, nullptr) << c.code;
        IFM_FlashInterfaceElement(c.code);
        if (c.control < 0) {
            EXPECT_TRUE(window->IsFlashing()) << c.code;
        } else {
            ASSERT_NE(window->FindControlById(c.control), nullptr) << c.code;
            EXPECT_TRUE(window->FindControlById(c.control)->IsFlashing()) << c.code;
            EXPECT_FALSE(window->IsFlashing()) << c.code;
        }
    }
    UIWindowBase* info = manager->GetTemplateWindow(kWindowStatsIndex);
    // These codes must start no flash in the watched window, which may be missing, hence the null
    // check.
    for (int refused : {-1, 25, 100}) IFM_FlashInterfaceElement(refused);
    if (info != nullptr) {
        EXPECT_FALSE(info->IsFlashing());
    }
}

TEST_F(LifeCallsTest, GetWindowGivesTheListedKindsMarkedForRedraw) {
    for (int kind : {4, 13}) {
        GridPanel* expected = manager->GetWindowByIndex(IFM_WindowKindToIndex(kind));
        ASSERT_NE(expected, nullptr) << kind;
        // Cleared first, so a set mark can only be the work of IFM_GetWindow.
        expected->redraw = false;
        EXPECT_EQ(IFM_GetWindow(kind), expected) << kind;
        EXPECT_TRUE(expected->redraw) << kind;
    }
    for (int unlisted : {1, 5, 6, 35, 62, -1}) EXPECT_EQ(IFM_GetWindow(unlisted), nullptr) << unlisted;
}

// Records the modes that were set, the last being the current one. As a function's static it is
// reached by the lambdas without a capture, and it outlives a test, which is why the test clears
// it first.
std::vector<int>& Modes() {
    static std::vector<int> modes;
    return modes;
}

TEST_F(LifeCallsTest, SummaryModesCycleZeroTwoOne) {
    Modes().clear();
    SummaryModeCalls calls;
    calls.mode = [](const UIWindowBase&) { return Modes().empty() ? 0 : Modes().back(); };
    calls.setMode = [](UIWindowBase&, int mode) { Modes().push_back(mode); };
    SetSummaryModeCalls(calls);
    // Starting from the empty record, read as 0, four steps give 2, 1, 0 and 2 again.
    for (int i = 0; i < 4; ++i) IFM_CycleSummaryMode();
    EXPECT_EQ(Modes(), (std::vector<int>{2, 1, 0, 2}));
    Modes().push_back(7);
    IFM_CycleSummaryMode();
    EXPECT_EQ(Modes().back(), 0) << "an unknown mode goes back to 0";
}

TEST_F(LifeCallsTest, InteractTextScrollsToALineOrKeepsItsOwn) {
    UIWindowBase* window = manager->GetTemplateWindow(kWindowInteract);
    ASSERT_NE(window, nullptr);
    auto* text = dynamic_cast<TextArea*>(window->FindControlById(InteractWindow::kTextControl));
    ASSERT_NE(text, nullptr);
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "Line " + std::to_string(i) + "\n";
    DataStoreText* value = Store().FindText("interact_text");
    value->text = lines;
    // Marked as changed and followed by one frame of no length, so that the control has the sixty
    // lines before it is asked to scroll.
    value->changed = true;
    manager->ShowWindow(kWindowInteract, true);
    manager->Update(0.0f);
    IFM_ScrollInteractText(3);
    const int top = text->GetScrollTop();
    // Without a scrollbar there is nothing to scroll, and the top line stays at 0.
    EXPECT_EQ(top, text->GetScrollbar() != nullptr ? 3 : 0);
    IFM_ScrollInteractText(-1);
    EXPECT_EQ(text->GetScrollTop(), top) << "-1 keeps the current line";
    IFM_ScrollInteractText(0);
    EXPECT_EQ(text->GetScrollTop(), 0);
}

TEST(LifeCallsWithoutAnInterface, DoNothing) {
    // The calls below must return quietly without an interface; kind 4, which gives a window in
    // the fixture test, has to give null here.
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    IFM_StartTimer(3, "Title");
    IFM_StartProductTimer(3);
    IFM_SetTimedMarker(1, 1);
    IFM_FlashInterfaceElement(0);
    IFM_CycleSummaryMode();
    IFM_ScrollInteractText(2);
    IFM_ClearCharacterWindowState();
    EXPECT_EQ(IFM_GetWindow(4), nullptr);
}

}  // namespace
