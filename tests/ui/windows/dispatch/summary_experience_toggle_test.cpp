#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/character/summary_mode_calls.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/interface_event_ids.h"

namespace {

// The demo's summary window has no mode button, so the modes it is given
// are recorded instead.
class SummaryExperienceToggle : public DemoInterfaceTest {
protected:
    void SetUp() override {
        DemoInterfaceTest::SetUp();
        Modes().clear();
        SummaryModeCalls calls;
        calls.mode = [](const UIWindowBase&) { return Modes().empty() ? 0 : Modes().back(); };
        calls.setMode = [](UIWindowBase&, int mode) { Modes().push_back(mode); };
        SetSummaryModeCalls(calls);
    }
    void TearDown() override {
        ConnectSummaryModeCalls();
        DemoInterfaceTest::TearDown();
    }
    static std::vector<int>& Modes() {
        static std::vector<int> modes;
        return modes;
    }
};

// The summary window's experience button steps experience -> realm points
// -> experience, and passes through the champion experience only while the
// interface's second experience flag is set.
TEST_F(SummaryExperienceToggle, StepsThroughTheChampionModeOnlyWithTheSecondFlag) {
    struct Case {
        bool secondExperience;
        std::vector<int> modes;  // after each press, starting from mode 0
    };
    const Case cases[] = {{false, {2, 0, 2, 0}}, {true, {2, 1, 0, 2}}};
    for (const Case& c : cases) {
        Modes().clear();
        manager->secondExperience = c.secondExperience;
        for (std::size_t i = 0; i < c.modes.size(); ++i)
            DispatchInterfaceEvent(UIEvent{kWindowSummary, 1001, kEventSummaryToggleExp, 0, 0});
        EXPECT_EQ(Modes(), c.modes) << "second experience flag " << c.secondExperience;
    }
}

}  // namespace
