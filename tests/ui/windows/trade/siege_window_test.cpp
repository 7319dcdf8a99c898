/*
 * Presses the move and fire buttons of the manager's own SiegeWindow in different states and reads
 * the posted events back from a local queue. The window's state comes from its setters and from
 * two timers in the data store, so both must be in place before the click they affect.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/siege_window.h"

namespace {

class DemoSiegeWindow : public DemoManagerTest {};

// The move button reports whether the weapon moves (the service then stops
// it); a ram's swing reports how closely the helper's bar follows the
// weapon's.
TEST_F(DemoSiegeWindow, MoveCarriesTheMovingFlagAndASwingItsPower)
{
    auto* pkSiege = dynamic_cast<SiegeWindow*>(manager->GetTemplateWindow(kWindowSiege));
    ASSERT_NE(pkSiege, nullptr);
    UIControl* pkMove = pkSiege->FindControlById(SiegeWindow::kModeButton);
    UIControl* pkFire = pkSiege->FindControlById(SiegeWindow::kFireButton);
    ASSERT_NE(pkMove, nullptr);
    ASSERT_NE(pkFire, nullptr);
    ASSERT_EQ(pkMove->GetClickEvent(), SiegeWindow::kEventMove);
    ASSERT_EQ(pkFire->GetClickEvent(), SiegeWindow::kEventFire);
    UIEventQueue kQueue;
    kQueue.Init();
    SetUIEventQueue(&kQueue);
    InterfaceDataStore* pkStore = manager->GetDataStore();
    // The pairs stand at 3 to 4 and 1 to 2, a quarter apart, which agrees with the power of 75
    // expected for the swing.
    pkStore->AddNumber("siege_timer", 4.0f, 3.0f);
    pkStore->AddNumber("siege_helper_timer", 2.0f, 1.0f);

    pkSiege->OnControlClick(pkMove);
    pkSiege->SetSiegeMoving(true);
    pkSiege->OnControlClick(pkMove);
    // Weapon 19 fires with event 158 and no power; weapon 38 below swings with event 159.
    pkSiege->SetSiegeWeapon(1, 19);
    pkSiege->OnControlClick(pkFire);
    pkSiege->SetSiegeWeapon(1, 38);
    pkSiege->OnControlClick(pkFire);
    // The queue is a local, so the shared pointer is dropped before an assertion can leave the
    // test.
    SetUIEventQueue(nullptr);

    struct Posted {
        int event, param2;
    };
    const Posted kExpected[] = {{163, 0}, {163, 1}, {158, 0}, {159, 75}};
    const std::vector<UIEvent> kEvents = DrainedEvents(kQueue);
    ASSERT_EQ(kEvents.size(), std::size(kExpected));
    for (std::size_t i = 0; i < kEvents.size(); ++i) {
        EXPECT_EQ(kEvents[i].eventId, kExpected[i].event) << i;
        EXPECT_EQ(kEvents[i].param2, kExpected[i].param2) << i;
    }
}

}  // namespace
