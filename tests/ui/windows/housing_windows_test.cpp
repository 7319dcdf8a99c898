/*
 * Drives the housing windows with clicks, pointer moves and draws, then reads back
 * selection.index, cell states, pixels and permission records. Many checks first set
 * selection.index to -1, so that an action left from an earlier click cannot pass for a new one.
 * The garden tests share one geometry: 18 x 18 cells of 20 pixels, counted from the bottom-right
 * corner, with a border ring around 16 x 16 points, so that point = (row - 1) * 16 + (column - 1).
 * A garden drag has to be tracked before a click can place it. Message hooks, window links and the
 * clock are state outside the windows, which the tests set up themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_message_hooks.h"
#include "ui/windows/housing/house_permissions_window.h"
#include "ui/windows/housing/rotate_object_window.h"

namespace {

UIImageElement* Skin(int width, int height) { return new UIImageElement(NiPixelLayout::LAYOUT_RGB, width, height); }

// Clicks the centre of the first region with that id.
void ClickRegion(HotRegionPanel& panel, int32_t id, UILayer& layer) {
    for (const HotRegion& r : panel.GetRegions()) {
        if (r.cellId == id) {
            // Regions are stored relative to the panel, while OnClick takes screen coordinates, so
            // the origin is added. Returning straight after the click means the region list is not
            // walked further once a handler has run.
            panel.OnClick(panel.originX + (r.x0 + r.x1) / 2, panel.originY + (r.y0 + r.y1) / 2, layer, nullptr);
            return;
        }
    }
    // An unknown id fails the test; otherwise a check that nothing happened would pass without any
    // click.
    ADD_FAILURE() << "no region " << id;
}

// The time in seconds that the garden windows read through Now. It moves only when a test sets it,
// and the fixture does not reset it.
double gNow = 0.0;
double Now() { return gNow; }

// Text received by the systemLine hook, emptied before each test of the fixture.
std::vector<std::string> gLines;

class HousingWindows : public ::testing::Test {
protected:
    void SetUp() override {
        gLines.clear();
        HouseMessageHooks hooks;
        hooks.systemLine = [](const char* text) { gLines.emplace_back(text); };
        SetHouseMessageHooks(hooks);
    }
    // Default hooks go back in, so later tests no longer write into gLines.
    void TearDown() override { SetHouseMessageHooks(HouseMessageHooks{}); }
    UILayer layer_;
};

}  // namespace

TEST_F(HousingWindows, RotateButtonsAskForTheirTurnsAndCloseHides) {
    RotateObjectWindow window(Skin(200, 80));
    window.SetOrigin(100, 100);
    struct Case {
        int32_t event;
        int32_t action;
    };
    const Case cases[] = {{RotateObjectWindow::kSmallLeft, 15},
                          {RotateObjectWindow::kSmallRight, 14},
                          {RotateObjectWindow::kWideLeft, 17},
                          {RotateObjectWindow::kWideRight, 16}};
    for (const Case& c : cases) {
        // Reset on each turn of the loop, so a button that sends nothing cannot pass on the action
        // of the one before.
        window.selection.index = -1;
        ClickRegion(window, c.event, layer_);
        EXPECT_EQ(window.selection.index, c.action) << c.event;
        EXPECT_EQ(window.selection.value, c.action) << c.event;
    }
    // Buttons 0, 1 and 3 stand at x 82, 48 and 120: button 1 is 34 further left than button 0, and
    // 38 pixels lie between the left edges of buttons 0 and 3.
    EXPECT_EQ(window.GetButton(0).x, 100 - 18);
    EXPECT_EQ(window.GetButton(1).x, 100 - 18 - 34);
    EXPECT_EQ(window.GetButton(3).x, 100 + 2 + 18);
    window.selection.index = -1;
    // The middle of the 200 x 80 skin, at (200, 140) on the screen.
    window.OnClick(100 + 100, 100 + 40, layer_, nullptr);
    EXPECT_EQ(window.selection.index, -1) << "between the buttons nothing happens";
    // Shown first, so that the close click has something to hide.
    layer_.SetVisible(true);
    ClickRegion(window, RotateObjectWindow::kClose, layer_);
    EXPECT_FALSE(layer_.IsVisible());
    EXPECT_EQ(window.selection.index, -1);
    EXPECT_TRUE(window.GetButton(4).pressed);
    // DrawAfter counts the pressed frames down: after three calls the button is still down, and by
    // the fifth it is up again.
    for (int frame = 0; frame < 3; ++frame) window.DrawAfter();
    EXPECT_TRUE(window.GetButton(4).pressed) << "the pressed look lasts four frames";
    window.DrawAfter();
    window.DrawAfter();
    EXPECT_FALSE(window.GetButton(4).pressed);
}

// Each cell shows the picture of its state, counted from the bottom-right
// corner; a free point shows the skin.
TEST_F(HousingWindows, GardenCellsShowThePictureOfTheirState) {
    GardenPlacementWindow window(Skin(374, 400), nullptr, Now);
    GardenPlacementWindow::CellImages images;
    for (size_t i = 0; i < images.size(); ++i) {
        images[i] = Skin(20, 20);
        for (uint32_t y = 0; y < 20; ++y) {
            // Image i is filled with 50 + i in its first channel, so one pixel read from the
            // picture tells which image was drawn there.
            for (uint32_t x = 0; x < 20; ++x) images[i]->PixelAt(x, y)[0] = static_cast<uint8_t>(50 + i);
        }
    }
    window.SetCellImages(images);
    int32_t states[GardenPlacementWindow::kPoints] = {};
    for (int32_t& s : states) s = GardenPlacementWindow::kFreePoint;
    // Index 2 is row 1, column 3, by (1 - 1) * 16 + (3 - 1).
    states[2] = GardenPlacementWindow::kNoPoint;
    window.SetGardenPointStates(states);
    GardenPlacementWindow::Entry entries[GardenPlacementWindow::kEntries];
    // Point 1 is row 1, column 2 and will lie under the dragged footprint. Point 20 = 1 * 16 + 4
    // is row 2, column 5 and stays clear of it.
    entries[0].point = 1;
    entries[0].orientation = 3;
    entries[1].point = 20;
    entries[1].orientation = 3;
    window.SetGardenEntries(entries);
    // Placing a 1 x 3 footprint reaching one to the left of the cursor at
    // row 1, column 1: the border cell, the cursor's free point, the covered
    // point beside it.
    GardenPlacementWindow::Drag drag;
    drag.active = true;
    drag.itemType = GardenPlacementWindow::kGardenItemType;
    drag.values[0] = 1;
    drag.values[1] = 3;
    drag.values[2] = 1;
    // 16 whole cells from the left edge of the grid is column 17 - 16 = 1, and the extra 5 pixels
    // put the pointer inside the cell rather than on its edge. The row works the same way from y
    // 24.
    window.lastMouseX = 7 + 16 * 20 + 5;
    window.lastMouseY = 24 + 16 * 20 + 5;
    window.Track(true, drag);
    // One call is enough to start placing; the cell states are read after a further call with the
    // same drag.
    window.Track(true, drag);
    window.Draw();
    struct Case {
        int32_t row, column, image;
    };
    // In the footprint, 55 is the border, 51 a free point and 53 a covered one. Outside it, 52 is
    // a covered point and 54 a border cell or a missing point. An image of -1 stands for the bare
    // skin, whose first channel reads 0 here.
    const Case cases[] = {{1, 0, 55}, {1, 1, 51}, {1, 2, 53}, {2, 5, 52}, {1, 3, 54}, {0, 9, 54}, {17, 17, 54},
                          {1, 4, -1}, {16, 16, -1}};
    for (const Case& c : cases) {
        // Column 0 starts at 7 + 17 * 20 = 347 and row 0 at 24 + 17 * 20 = 364; higher numbers go
        // left and up.
        const uint32_t x = static_cast<uint32_t>(347 - 20 * c.column);
        const uint32_t y = static_cast<uint32_t>(364 - 20 * c.row);
        // Two opposite corners of the 20 x 20 cell are read, so a picture that is shifted or too
        // small shows up.
        for (const auto& [dx, dy] : {std::pair{0u, 0u}, std::pair{19u, 19u}}) {
            const int expected = c.image < 0 ? 0 : c.image;
            EXPECT_EQ(window.picture->PixelAt(x + dx, y + dy)[0], expected) << c.row << "," << c.column;
        }
    }
}

TEST_F(HousingWindows, GardenCursorCellsCountFromTheBottomRight) {
    GardenPlacementWindow window(Skin(374, 400), nullptr, Now);
    window.SetOrigin(50, 60);
    struct Case {
        int32_t dx, dy;
        int32_t column, row;
    };
    // Offsets 7 to 26 share column 17, and 27 starts column 16. Offset 366 is the last pixel of
    // column 0, and 367 gives (367 - 7) / 20 = 18, so 17 - 18 = -1, which callers must not use as
    // a cell index.
    const Case cases[] = {{7, 24, 17, 17}, {26, 43, 17, 17}, {27, 44, 16, 16}, {366, 383, 0, 0}, {367, 384, -1, -1}};
    for (const Case& c : cases) {
        int32_t column = 0;
        int32_t row = 0;
        window.CursorCell(50 + c.dx, 60 + c.dy, column, row);
        EXPECT_EQ(column, c.column) << c.dx;
        EXPECT_EQ(row, c.row) << c.dy;
    }
}

namespace {

// A garden of free points with a placing drag over cell (row, column).
struct GardenFixture {
    // All points start free, so only the border or entries set by a test can block a footprint.
    GardenFixture() : window(Skin(374, 400), nullptr, Now) {
        int32_t states[GardenPlacementWindow::kPoints];
        for (int32_t& s : states) s = GardenPlacementWindow::kFreePoint;
        window.SetGardenPointStates(states);
        drag.active = true;
        drag.itemType = GardenPlacementWindow::kGardenItemType;
        drag.itemSlot = 42;
        // The window dims the icon through this pointer. It points into this very fixture, so a
        // copied fixture would still write to the original's alpha.
        drag.iconAlpha = &alpha;
    }
    // Turns a cell back into a pointer position: (5, 6) gives x = 7 + 11 * 20 + 5 = 232 and y = 24
    // + 12 * 20 + 5 = 269. It tracks once, so tests that look at the marked cells call Track
    // again.
    void MoveTo(int32_t row, int32_t column) {
        window.lastMouseX = 7 + (17 - column) * 20 + 5;
        window.lastMouseY = 24 + (17 - row) * 20 + 5;
        window.Track(true, drag);
    }
    GardenPlacementWindow window;
    GardenPlacementWindow::Drag drag;
    float alpha = 1.0f;
};

}  // namespace

TEST_F(HousingWindows, GardenPlacementSendsItsPointAndOrientation) {
    GardenFixture g;
    // Two rows by one column. From (5, 6) the second cell is (4, 6), towards the bottom of the
    // window.
    g.drag.values[0] = 2;
    g.drag.values[1] = 1;
    g.MoveTo(5, 6);
    ASSERT_TRUE(g.window.IsPlacing());
    g.window.Track(true, g.drag);
    // Tracking a placeable drag over the grid halves the icon's opacity from 1.0.
    EXPECT_FLOAT_EQ(g.alpha, 0.5f);
    EXPECT_EQ(g.window.CellAt(5, 6).state, GardenPlacementWindow::kFreePoint + GardenPlacementWindow::kPlaceable);
    EXPECT_EQ(g.window.CellAt(4, 6).state, GardenPlacementWindow::kFreePoint + GardenPlacementWindow::kPlaceable);
    // The click lands at the centre of the grid region, yet the point sent is that of the tracked
    // cell (5, 6). The last tracked position decides, not the click.
    ClickRegion(g.window, GardenPlacementWindow::kGridRegionId, layer_);
    EXPECT_EQ(g.window.selection.index, 4);
    EXPECT_TRUE(g.window.TakeDragEnd());
    const GardenPlacementWindow::Placement p = g.window.GetGardenPlacement();
    // Row 5 and column 6 count the border as 0, so both lose one: 4 * 16 + 5 = 69.
    EXPECT_EQ(p.point, 4 * 16 + 5);
    EXPECT_EQ(p.itemSlot, 42);
    EXPECT_EQ(p.orientation, 3) << "an unrotated item is sent with orientation 3";
}

TEST_F(HousingWindows, GardenFootprintOnTheBorderIsRefused) {
    GardenFixture g;
    // From (1, 1) a 2 x 2 footprint reaches row 0, which is border, so the whole placement is
    // refused although the cell under the pointer is free.
    g.drag.values[0] = 2;
    g.drag.values[1] = 2;
    g.MoveTo(1, 1);
    g.window.Track(true, g.drag);
    ClickRegion(g.window, GardenPlacementWindow::kGridRegionId, layer_);
    EXPECT_NE(g.window.selection.index, 4);
    EXPECT_EQ(gLines, std::vector<std::string>{"You may not place that here."});
    // kBlocked is tested as a bit, because the state also carries what the cell itself is.
    EXPECT_NE(g.window.CellAt(0, 1).state & GardenPlacementWindow::kBlocked, 0);
}

TEST_F(HousingWindows, FourTurnsRestoreTheFootprint) {
    GardenFixture g;
    g.drag.values[0] = 3;
    g.drag.values[1] = 1;
    g.drag.values[2] = 0;
    g.drag.values[3] = 1;
    g.MoveTo(8, 8);
    // The shape before any turn, kept to compare with the one after the fourth.
    int32_t first[4];
    g.window.GetFootprint(first[0], first[1], first[2], first[3]);
    std::vector<std::vector<int32_t>> shapes;
    for (int turn = 0; turn < 4; ++turn) {
        // Turning works with the pointer away from the tracked cell; the position only has to be
        // inside the window.
        g.window.OnShiftRightClick(g.window.originX + 10, g.window.originY + 10, layer_, nullptr);
        int32_t f[4];
        g.window.GetFootprint(f[0], f[1], f[2], f[3]);
        shapes.push_back({f[0], f[1], f[2], f[3]});
    }
    // A quarter turn swaps the sizes 3 and 1, and in this case the offsets 0 and 1 as well.
    // Comparing the offsets too catches a turn that restores the size but shifts the footprint.
    EXPECT_EQ(shapes[0], (std::vector<int32_t>{1, 3, 1, 0}));
    EXPECT_EQ(shapes[3], (std::vector<int32_t>{first[0], first[1], first[2], first[3]}));
    EXPECT_EQ(g.window.GetRotation(), 0);
}

TEST_F(HousingWindows, StoredEntriesAreMarkedWithThePlacementsTurn) {
    // An item placed after one turn is sent with orientation 0 and must come
    // back with the same cells covered.
    GardenFixture g;
    g.drag.values[0] = 3;
    g.drag.values[1] = 1;
    g.MoveTo(8, 8);
    g.window.OnShiftRightClick(g.window.originX + 10, g.window.originY + 10, layer_, nullptr);
    g.window.Track(true, g.drag);
    // Both scans go row by row, then column by column, so the two lists can be compared directly,
    // order included.
    std::vector<std::pair<int, int>> marked;
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c)
            if ((g.window.CellAt(r, c).state & GardenPlacementWindow::kPlaceable) != 0) marked.emplace_back(r, c);
    // Read without a click: the placement already follows from the tracked cell and the current
    // turn.
    const GardenPlacementWindow::Placement p = g.window.GetGardenPlacement();
    GardenPlacementWindow::Entry entries[GardenPlacementWindow::kEntries];
    // The entry gives its sizes as 1 and 3 where the drag gave 3 and 1, and takes point and
    // orientation from the placement, so a disagreement between the two paths about turning shows
    // as different cells.
    entries[0] = {p.point, 1, 3, 0, 0, p.orientation, 0};
    // A second window without a tracked drag, so that only the stored entry can mark its cells.
    GardenFixture stored;
    stored.window.SetGardenEntries(entries);
    std::vector<std::pair<int, int>> covered;
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c)
            if (stored.window.CellAt(r, c).state == GardenPlacementWindow::kCovered) covered.emplace_back(r, c);
    EXPECT_EQ(covered, marked);
}

TEST_F(HousingWindows, RemovalClicksAreArmedForThreeSeconds) {
    GardenFixture g;
    GardenPlacementWindow::Entry entries[GardenPlacementWindow::kEntries];
    // Point 3 * 16 + 2 = 50 is row 4, column 3, the cell that x and y below aim at.
    entries[0] = {3 * 16 + 2, 1, 1, 0, 0, 3, 0};
    g.window.SetGardenEntries(entries);
    const int32_t x = g.window.originX + 7 + (17 - 3) * 20 + 5;
    const int32_t y = g.window.originY + 24 + (17 - 4) * 20 + 5;
    gNow = 100.0;
    g.window.OnClick(x, y, layer_, nullptr);
    EXPECT_EQ(g.window.selection.index, 13);
    // The clicked entry is reported by its point, 50, and not by its place in the array. Taking it
    // clears it, so the second call gives -1.
    EXPECT_EQ(g.window.TakeClickedEntry(), 3 * 16 + 2);
    EXPECT_EQ(g.window.TakeClickedEntry(), -1);
    g.window.selection.index = -1;
    // Two seconds after the first click, still inside the wait of three.
    gNow = 102.0;
    g.window.OnClick(x, y, layer_, nullptr);
    EXPECT_EQ(g.window.selection.index, -1) << "a second click within 3 seconds sends nothing";
    // New entries from the garden end the wait. The clock stays at 102, so time alone cannot
    // explain the next removal.
    g.window.SetGardenEntries(entries);
    g.window.OnClick(x, y, layer_, nullptr);
    EXPECT_EQ(g.window.selection.index, 13) << "a refreshed garden removes again at once";
}

// Box ids are grouped: the 5000s here change vault rights, the 5100s decorations and the 5200s the
// general rights. The edits go to the level selected in the list, and GetLevelPermissions packs
// them into bytes.
TEST_F(HousingWindows, PermissionBoxesToggleTheSelectedLevelOnly) {
    HousePermissionsWindow window(Skin(380, 420));
    EXPECT_EQ(window.GetList().GetSelected(), 1) << "Guest starts selected";
    ClickRegion(window, 5000, layer_);
    ClickRegion(window, 5004, layer_);
    ClickRegion(window, 5103, layer_);
    ClickRegion(window, 5207, layer_);
    ClickRegion(window, 5208, layer_);
    const HousePermissionsWindow::Level& guest = window.GetLevel(1);
    EXPECT_EQ(guest.vaults[0], HousePermissionsWindow::kViewBit);
    EXPECT_EQ(guest.vaults[1], HousePermissionsWindow::kAddBit);
    EXPECT_EQ(guest.decorations[1], HousePermissionsWindow::kRemoveBit);
    // Saving sends action 20 and fixes which level the record is built from.
    ClickRegion(window, 5300, layer_);
    EXPECT_EQ(window.selection.index, 20);
    EXPECT_EQ(window.GetSavingLevel(), 1);
    uint8_t record[HousePermissionsWindow::kRecordSize];
    window.GetLevelPermissions(record);
    // Bytes 1 and 2 belong to the first two vaults and byte 7 to the second decoration group, so
    // view packs as 4, add as 1 and remove as 2.
    EXPECT_EQ(record[1], 4);
    EXPECT_EQ(record[2], 1);
    EXPECT_EQ(record[7], 2);
    // Two boxes share this byte: 5207 gives 3 and 5208 gives 0x10. The clicks below take them
    // apart, first leaving 3 alone and then 0x10 alone.
    EXPECT_EQ(record[12], 0x13) << "both consignment rights";
    ClickRegion(window, 5208, layer_);
    window.GetLevelPermissions(record);
    EXPECT_EQ(record[12], 3);
    ClickRegion(window, 5207, layer_);
    ClickRegion(window, 5208, layer_);
    window.GetLevelPermissions(record);
    EXPECT_EQ(record[12], 0x10);
    EXPECT_EQ(record[14], 0);
}

TEST_F(HousingWindows, PickingALevelSavesTheOneBefore) {
    HousePermissionsWindow window(Skin(380, 420));
    ClickRegion(window, HousePermissionsWindow::kListEvent, layer_);
    ASSERT_TRUE(window.GetList().IsOpen());
    window.selection.index = -1;
    // Level 1 is still the selected one, so a click that got through to the boxes would show up in
    // its rights.
    ClickRegion(window, 5202, layer_);
    EXPECT_EQ(window.GetLevel(1).rights[HousePermissionsWindow::kEnterHouse], 0) << "boxes do nothing while open";
    DropDownList& list = window.GetList();
    list.mouseX = 10;
    // List rows are 20 high and row 0 is the closed head, so y 185 falls in row 9, which is entry
    // 8 counted from zero.
    list.mouseY = 20 * 9 + 5;  // the ninth entry, Partner
    // Draw works out the hovered entry from the mouse position, so it has to run before the hover
    // is read.
    window.Draw();
    EXPECT_EQ(list.GetHovered(), 8);
    // The same spot in screen coordinates; the list's corner is at (225, 27) in the window.
    window.OnClick(window.originX + 225 + 10, window.originY + 27 + 20 * 9 + 5, layer_, nullptr);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(list.GetSelected(), 8);
    // The level being saved is kept apart from the selected one. The selection has already moved
    // to 8 while the save still concerns level 1.
    EXPECT_EQ(window.GetSavingLevel(), 1) << "Guest's edits are saved";
    EXPECT_EQ(window.selection.index, 20);
}

TEST_F(HousingWindows, IncomingLevelsAreMappedAndBadLevelsIgnored) {
    HousePermissionsWindow window(Skin(380, 420));
    const int32_t values[HousePermissionsWindow::kIncomingValues] = {1, 4, 5, 6, 7, 1, 3, 2, 1, 0, 1, 0, 0x11, 1};
    // Levels 9 and -1 lie outside the valid indexes. Had either been stored, the loop below would
    // find the incoming vault value 4 in some level.
    window.SetLevelPermissions(values, 9);
    window.SetLevelPermissions(values, -1);
    for (int l = 0; l < HousePermissionsWindow::kLevels; ++l) EXPECT_EQ(window.GetLevel(l).vaults[0], 0);
    window.SetLevelPermissions(values, 1);
    // This click goes by position instead of region id: x = 190 - 59 + 5 = 136 on the 380 wide
    // skin.
    window.OnClick(window.originX + window.width / 2 - 59 + 5, window.originY + 400, layer_, nullptr);
    uint8_t record[HousePermissionsWindow::kRecordSize];
    window.GetLevelPermissions(record);
    // The record repeats the incoming values except for byte 12: 0x11 sets both consignment
    // rights, and these are written back as 0x13. A zero byte follows at the end.
    const uint8_t expected[HousePermissionsWindow::kRecordSize] = {1, 4, 5, 6, 7, 1, 3, 2, 1, 0, 1, 0, 0x13, 1, 0};
    for (int i = 0; i < HousePermissionsWindow::kRecordSize; ++i) EXPECT_EQ(record[i], expected[i]) << i;
    window.ClearPermissions();
    window.GetLevelPermissions(record);
    EXPECT_EQ(record[0], 0);
}

TEST_F(HousingWindows, InternalOptionsEnableFloorsByModelAndMapButtons) {
    HouseInternalOptionsWindow window(Skin(320, 420));
    struct Case {
        int32_t model;
        bool tabs[4];
    };
    // The tabs follow from the model number, not from its size: models 1 and 5 open one tab, 2
    // opens two, 4 and 12 open all four.
    const Case cases[] = {{1, {true, false, false, false}},
                          {5, {true, false, false, false}},
                          {2, {true, true, false, false}},
                          {4, {true, true, true, true}},
                          {12, {true, true, true, true}}};
    const int32_t values[HouseInternalOptionsWindow::kTabs] = {};
    for (const Case& c : cases) {
        window.SetHouseFloors(HouseInternalOptionsWindow::FloorsOfModel(c.model), values);
        for (int t = 0; t < 4; ++t) EXPECT_EQ(window.IsTabEnabled(t), c.tabs[t]) << c.model << " tab " << t;
    }
    const int32_t base = HouseInternalOptionsWindow::kEventBase;
    // Pairs of region id and the action it must send. The actions do not follow the order of the
    // ids, so a button cannot be mapped by adding an offset.
    const int32_t actions[][2] = {{base + 1, 10}, {base + 2, 11}, {base + 3, 7}, {base + 4, 6},
                                  {base + 6, 9},  {base + 7, 18}, {base + 8, 19}};
    for (const auto& a : actions) {
        window.selection.index = -1;
        ClickRegion(window, a[0], layer_);
        EXPECT_EQ(window.selection.index, a[1]) << a[0];
    }
    // Back to one floor: tab 0 still takes a choice and sends action 12, while tab 2 is off.
    window.SetHouseFloors(1, values);
    window.selection.index = -1;
    window.ChooseTabValue(2, 5);
    EXPECT_EQ(window.selection.index, -1) << "a disabled tab takes no choice";
    window.ChooseTabValue(0, 5);
    EXPECT_EQ(window.selection.index, 12);
}

TEST_F(HousingWindows, InternalOptionTabsStepTheirChoicesAndNameTheChangedOnes) {
    HouseInternalOptionsWindow window(Skin(320, 420));
    using Choice = HouseInternalOptionsWindow::TabChoice;
    // Each choice holds the value a tab stores, the list index reported when it is bought, and the
    // name shown. Values and indexes differ on purpose here (4 and 1, 7 and 2), so mixing them up
    // fails.
    const std::vector<Choice> carpets = {{0, 0, "none"}, {4, 1, "Red"}, {7, 2, "Blue"}};
    for (int32_t tab = 0; tab < 4; ++tab) window.SetTabChoices(tab, carpets);
    window.SetTabChoices(4, {{0, 3, "No banner"}, {1, 4, "Banner"}});
    // The bought state: tab 0 has Red (value 4), tab 4 has the banner (value 1), the rest 0.
    // Changes are measured against these values.
    const int32_t bought[HouseInternalOptionsWindow::kTabs] = {4, 0, 0, 0, 1, 0};
    window.SetHouseFloors(2, bought);
    EXPECT_STREQ(window.GetTabChoiceName(0), "Red");
    EXPECT_STREQ(window.GetTabChoiceName(5), "") << "a tab without choices names none";
    uint16_t words[HouseInternalOptionsWindow::kChoiceWords];
    window.GetChangedListIndexes(words);
    EXPECT_EQ(words[0], HouseInternalOptionsWindow::kNoChoice) << "nothing changed, nothing bought";

    struct Step {
        int32_t arrow;  // region id: 2 x tab, + 1 for the right arrow
        int32_t tab;
        int32_t value;
    };
    // Choices wrap at both ends. Tab 0 starts at 4 and goes right to 7, right to 0, then left back
    // to 7. Tab 1 goes left from 0 to 7, and tab 4 swings between its two values, ending at 0.
    const Step steps[] = {{1, 0, 7}, {1, 0, 0}, {0, 0, 7}, {2, 1, 7}, {9, 4, 0}, {9, 4, 1}, {9, 4, 0}};
    for (const Step& s : steps) {
        window.selection.index = -1;
        ClickRegion(window, s.arrow, layer_);
        EXPECT_EQ(window.GetTabValue(s.tab), s.value) << "arrow " << s.arrow;
        EXPECT_EQ(window.selection.index, 12) << "each step is previewed";
    }
    window.selection.index = -1;
    // Region 5 is 2 * 2 + 1, the right arrow of tab 2.
    ClickRegion(window, 5, layer_);
    EXPECT_EQ(window.GetTabValue(2), 0) << "the third floor's tab is off in a two-floor house";
    EXPECT_EQ(window.selection.index, -1);
    // Changed tabs are packed in tab order without gaps, so words[2] belongs to tab 4 and not to
    // tab 2. It holds 3, the list index of "No banner", and the unused words after it stay
    // kNoChoice.
    window.GetChangedListIndexes(words);
    EXPECT_EQ(words[0], 2) << "first floor: Blue";
    EXPECT_EQ(words[1], 2) << "second floor: Blue";
    EXPECT_EQ(words[2], 3) << "banners: none";
    EXPECT_EQ(words[3], HouseInternalOptionsWindow::kNoChoice);
    EXPECT_EQ(words[9], HouseInternalOptionsWindow::kNoChoice);

    ClickRegion(window, HouseInternalOptionsWindow::kEventBase + 2, layer_);
    EXPECT_EQ(window.selection.index, 11);
    EXPECT_EQ(window.GetTabValue(0), 4) << "cancel brings the bought choices back";
    EXPECT_EQ(window.GetTabValue(4), 1);
    window.GetChangedListIndexes(words);
    EXPECT_EQ(words[0], HouseInternalOptionsWindow::kNoChoice);
}

namespace {

// What the garden window's links report and receive while it draws.
GardenPlacementWindow::Drag gLinkedDrag;
// What isWindowShown answers for the garden window; the test starts with it hidden.
bool gGardenShown = true;
// Counts the endDrag calls, to show that a placement ends its drag exactly once.
int gDragEnds = 0;

}  // namespace

TEST_F(HousingWindows, EachFrameTheGardenWindowFollowsThePointerAndTheLinkedDrag) {
    HouseWindowLinks& links = CurrentHouseWindowLinks();
    // The links are shared by the program, so they are copied here and put back at the end.
    const HouseWindowLinks saved = links;
    links.gardenDrag = [](GardenPlacementWindow::Drag& out) { out = gLinkedDrag; };
    // The garden window has to ask for itself as kind 31; with another kind it would count as
    // hidden.
    links.isWindowShown = [](int kind) { return kind == 31 && gGardenShown; };
    links.endDrag = [] { ++gDragEnds; };
    gDragEnds = 0;
    gGardenShown = false;
    gLinkedDrag = GardenPlacementWindow::Drag{};
    gLinkedDrag.active = true;
    gLinkedDrag.itemType = GardenPlacementWindow::kGardenItemType;
    gLinkedDrag.itemSlot = 43;
    // Two columns wide, so with the pointer at row 3, column 4 the cells (3, 4) and (3, 3) are
    // marked.
    gLinkedDrag.values[1] = 2;

    GardenPlacementWindow window(Skin(374, 400), nullptr, Now);
    window.SetOrigin(100, 50);
    int32_t states[GardenPlacementWindow::kPoints];
    for (int32_t& s : states) s = GardenPlacementWindow::kFreePoint;
    window.SetGardenPointStates(states);
    // Screen coordinates, with the window's origin (100, 50) included.
    window.OnPointerMove(100 + 7 + (17 - 4) * 20 + 5, 50 + 24 + (17 - 3) * 20 + 5);
    window.Draw();
    EXPECT_FALSE(window.IsPlacing()) << "a hidden window does not take the drag";
    gGardenShown = true;
    // The first draw after the window is shown takes up the drag, and the cells are checked after
    // the next one.
    window.Draw();
    ASSERT_TRUE(window.IsPlacing());
    window.Draw();
    EXPECT_EQ(window.CellAt(3, 3).state, GardenPlacementWindow::kFreePoint + GardenPlacementWindow::kPlaceable);
    EXPECT_EQ(window.CellAt(3, 4).state, GardenPlacementWindow::kFreePoint + GardenPlacementWindow::kPlaceable);
    window.OnClick(100 + 7 + (17 - 4) * 20 + 5, 50 + 24 + (17 - 3) * 20 + 5, layer_, nullptr);
    EXPECT_EQ(gDragEnds, 0) << "the drag ends when the window draws next";
    window.Draw();
    EXPECT_EQ(gDragEnds, 1);
    // A further draw must not report the end again, even though the link still hands out an active
    // drag.
    window.Draw();
    EXPECT_EQ(gDragEnds, 1);
    const GardenPlacementWindow::Placement p = window.GetGardenPlacement();
    // Row 3, column 4 gives 2 * 16 + 3 = 35, and the point can still be read after the drag has
    // ended.
    EXPECT_EQ(p.point, 2 * 16 + 3);
    EXPECT_EQ(p.itemSlot, 43);
    links = saved;
}
