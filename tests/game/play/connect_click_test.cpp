// A click on the login screen while the client waits there counts as its
// Escape.

#include <gtest/gtest.h>

#include "game/play/input/connect_click.h"
#include "game/play/input/mouse_input.h"

namespace {

TEST(ConnectClick, OnlyALeftClickInTheConnectRegionCountsAsEscape) {
    struct Case {
        int region;
        int down, up;  // mouse event codes
        int escape;
    };
    const Case cases[] = {
        {kConnectClickRegion, 0, 1, 1},  // left click
        {kConnectClickRegion, 3, 4, 0},  // right click
        {30, 0, 1, 0},                   // the world's region
    };
    for (const Case& c : cases) {
        MouseInput::ClearEvents();
        ClearMouseButtons();
        AddClickRegion(0, 0, 800, 600, c.region, 0);
        MouseInput::OnButtonEvent(POINT{100, 100}, 1000, c.down);
        MouseInput::OnButtonEvent(POINT{100, 100}, 1100, c.up);
        InputRecord record;
        MarkClickKind11(record);
        EXPECT_EQ(record[kCellWaitEscape], c.escape) << c.region << " " << c.down;
        ClickRecord left;
        EXPECT_EQ(TakeClick(left), -1) << "the click was taken";
    }
    InputRecord record;
    MarkClickKind11(record);
    EXPECT_EQ(record[kCellWaitEscape], 0) << "no click pending";
    MouseInput::ClearEvents();
}

}  // namespace
