// The demo interface's templates give the group, group finder and small game
// windows every control their classes look up, of the type each class
// expects, with the events their buttons must post.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/small/small_windows.h"

namespace {

// Means that a run says nothing about events. Such controls may still post one; the check is
// skipped, not reversed.
constexpr int kNoEvent = -1;

// Controls first, first + 1 ... of one type; with a first event, control
// first + i posts event firstEvent + i.
struct ControlRun {
    // The run includes this id: {1000, 6, ...} covers 1000 to 1005. A gap in the ids or a change
    // of type needs a new run.
    int first;
    int count;
    // Compared for equality, so an invisible button does not pass where a plain button is listed.
    int type;
    // The default lets most rows stop after three values. Give it just where the events rise in
    // step with the ids.
    int firstEvent = kNoEvent;
};

struct WindowControls {
    // Used for the failure trace; the lookup goes by index.
    const char* name;
    int index;
    std::vector<ControlRun> runs;
};

// Checks one window against its runs. The function returns void because ASSERT needs that, and a
// missing control ends this call alone: the rest of the window is skipped, but the caller goes on
// with the next one.
void ExpectControls(const UIWindowBase& kWindow, const std::vector<ControlRun>& kRuns)
{
    for (const ControlRun& kRun : kRuns)
        for (int i = 0; i < kRun.count; ++i) {
            const int iId = kRun.first + i;
            // The trace lasts for one pass of the loop, so a failure names the control id next to
            // the window name set by the caller.
            SCOPED_TRACE("control " + std::to_string(iId));
            const UIControl* pkControl = kWindow.FindControlById(iId);
            ASSERT_NE(pkControl, nullptr);
            EXPECT_EQ(pkControl->GetControlType(), kRun.type);
            if (kRun.firstEvent != kNoEvent) {
                // For {1100, 8, CONTROL_TYPE_INVISIBLE_BUTTON, 122}, control 1103 is i = 3 and
                // must post event 125.
                EXPECT_EQ(pkControl->GetClickEvent(), kRun.firstEvent + i);
            }
        }
}

// The table to extend when a window class starts looking up another control. Ids left out of it,
// such as 1001 of looking_for_group, are not checked.
const std::vector<WindowControls>& GroupAndSmallWindows()
{
    // Built on the first call and kept, so the returned reference stays valid. Single-control runs
    // occur where events do not follow the ids: in value_chooser, 1003 posts 184 but 1004 posts
    // 187, as 185 and 186 are the shift-click events tested further down.
    static const std::vector<WindowControls> kWindows = {
        {"stats_group", kWindowStatsGroup,
         {{1000, 6, CONTROL_TYPE_BUTTON}, {2000, 8, CONTROL_TYPE_LABEL}, {3000, 6, CONTROL_TYPE_CHECK_BOX}}},
        {"mini_group", kWindowMiniGroup,
         {{1000, 8, CONTROL_TYPE_LABEL},
          {3000, 8, CONTROL_TYPE_STATUS_ICON},
          {1100, 8, CONTROL_TYPE_INVISIBLE_BUTTON, 122}}},
        {"concentration", kWindowConcentration, {{2000, 1, CONTROL_TYPE_LIST_BOX}}},
        {"mini_friends", kWindowMiniFriends, {{1009, 1, CONTROL_TYPE_TEXT_AREA}}},
        {"group_buffs", kWindowGroupBuffs, {{1000, 8, CONTROL_TYPE_LABEL}, {2000, 8, CONTROL_TYPE_ICON_SET}}},
        {"looking_for_group", kWindowLookingForGroup,
         {{1000, 1, CONTROL_TYPE_BUTTON},
          {1002, 1, CONTROL_TYPE_BUTTON},
          {1004, 5, CONTROL_TYPE_BUTTON},
          {1009, 2, CONTROL_TYPE_COMBO_BOX},
          {1011, 6, CONTROL_TYPE_BUTTON},
          {1017, 3, CONTROL_TYPE_CHECK_BOX},
          {1022, 1, CONTROL_TYPE_SCALAR_LABEL},
          {1024, 1, CONTROL_TYPE_SCALAR_LABEL},
          {1100, 11, CONTROL_TYPE_CHECK_BOX},
          {1200, 65, CONTROL_TYPE_CHECK_BOX}}},
        {"timer", kWindowTimer, {{1000, 1, CONTROL_TYPE_LABEL}, {1001, 1, CONTROL_TYPE_SCALAR_LABEL}}},
        {"performance", kWindowPerformance, {{1000, 3, CONTROL_TYPE_STATUS_ICON}}},
        {"mount", kWindowMount,
         {{1000, 1, CONTROL_TYPE_BUTTON},
          {1001, 3, CONTROL_TYPE_DOCKABLE_ICON},
          {1005, 1, CONTROL_TYPE_RENDER_AREA},
          {1006, 4, CONTROL_TYPE_DOCKABLE_ICON},
          {1010, 4, CONTROL_TYPE_BUTTON},
          {1014, 4, CONTROL_TYPE_LABEL}}},
        {"quiver", kWindowQuiver,
         {{1000, 4, CONTROL_TYPE_ICON, 175},
          {5000, 1, CONTROL_TYPE_FULL_RESIZE_IMAGE},
          {1010, 4, CONTROL_TYPE_BUTTON, 170},
          {1030, 1, CONTROL_TYPE_BUTTON, 179}}},
        {"value_chooser", kWindowValueChooser,
         {{1001, 1, CONTROL_TYPE_SCALAR_LABEL},
          {1002, 1, CONTROL_TYPE_BUTTON, 183},
          {1003, 1, CONTROL_TYPE_BUTTON, 184},
          {1004, 1, CONTROL_TYPE_BUTTON, 187},
          {1005, 1, CONTROL_TYPE_BUTTON, 188}}},
        {"train", kWindowTrain, {{1002, 2, CONTROL_TYPE_LIST_BOX}, {1006, 1, CONTROL_TYPE_BUTTON, 135}}},
        {"master_level", kWindowMasterLevel,
         {{1000, 1, CONTROL_TYPE_LABEL},
          {1001, 1, CONTROL_TYPE_SCALAR_LABEL},
          {1002, 2, CONTROL_TYPE_STATUS_BAR},
          {1004, 1, CONTROL_TYPE_TEXT_AREA},
          {1005, 1, CONTROL_TYPE_BUTTON, 291},
          {1006, 1, CONTROL_TYPE_BUTTON, 290}}},
        {"realm_bonuses", kWindowRealmBonuses,
         {{1000, 4, CONTROL_TYPE_LABEL},
          {1010, 3, CONTROL_TYPE_LABEL},
          {1020, 3, CONTROL_TYPE_LABEL},
          {1100, 14, CONTROL_TYPE_LABEL}}},
    };
    return kWindows;
}

using GroupAndSmallWindowControls = DemoManagerTest;

TEST_F(GroupAndSmallWindowControls, EveryWindowHasTheControlsOfItsClass)
{
    for (const WindowControls& kWindowControls : GroupAndSmallWindows()) {
        SCOPED_TRACE(kWindowControls.name);
        const UIWindowBase* pkWindow = manager->GetTemplateWindow(kWindowControls.index);
        // Unlike a missing control, a missing window ends the whole test, because the pointer is
        // used right after; windows later in the table then go unchecked.
        ASSERT_NE(pkWindow, nullptr);
        ExpectControls(*pkWindow, kWindowControls.runs);
    }
}

TEST_F(GroupAndSmallWindowControls, TheValueChooserStepsByTenWithShift)
{
    const UIWindowBase* pkWindow = manager->GetTemplateWindow(kWindowValueChooser);
    ASSERT_NE(pkWindow, nullptr);
    const UIControl* pkDown = pkWindow->FindControlById(1002);
    const UIControl* pkUp = pkWindow->FindControlById(1003);
    ASSERT_NE(pkDown, nullptr);
    ASSERT_NE(pkUp, nullptr);
    // The plain clicks, 183 and 184, are covered by the table. This checks the event numbers
    // alone; the size of the step is decided by whoever handles them.
    EXPECT_EQ(pkDown->GetShiftClickEvent(), 185);
    EXPECT_EQ(pkUp->GetShiftClickEvent(), 186);
}

TEST_F(GroupAndSmallWindowControls, TheSmallLagMeterHasItsOwnLights)
{
    // SetLarge belongs to PerformanceWindow and not to the base class, so the cast also proves
    // that the manager created the right class for this index.
    auto* pkMeter = dynamic_cast<PerformanceWindow*>(manager->GetTemplateWindow(kWindowPerformance));
    ASSERT_NE(pkMeter, nullptr);
    // Must come before the lookups: it swaps the set of controls. The table test finds lights 1000
    // to 1002 without this call, so the window starts out large.
    pkMeter->SetLarge(false);
    ExpectControls(*pkMeter, {{2000, 3, CONTROL_TYPE_STATUS_ICON}});
    // The large lights have to be gone, not just hidden, so that the window cannot update both
    // sets.
    for (int iLarge = 1000; iLarge < 1003; ++iLarge)
        EXPECT_EQ(pkMeter->FindControlById(iLarge), nullptr);
}

}  // namespace
