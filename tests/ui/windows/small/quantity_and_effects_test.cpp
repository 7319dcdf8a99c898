/*
 * Tests a quantity chooser's limits and click regions, and a grid of effect icons that is filled
 * from raw line bytes. The grid never reads a clock: the tests pass the time in to SetEffects,
 * StartCountdown and Expire, which makes expiry exact to the millisecond. Effect lines come from
 * two builders, one that writes the time left into the entry and one whose effects end only
 * through StartCountdown. A recording host shows which tooltip regions are live.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/small/effect_icon_grid.h"
#include "ui/windows/small/quantity_chooser_window.h"

namespace {

using Click = QuantityChooserWindow::ClickResult;

TEST(QuantityChooser, StaysWithinItsBounds) {
    QuantityChooserWindow chooser(nullptr);
    EXPECT_EQ(chooser.GetValue(), 1);
    chooser.SetRange(1, 20, 15);
    EXPECT_EQ(chooser.OnControlClick(QuantityChooserWindow::kRegionUp, true), Click::Changed);
    EXPECT_EQ(chooser.GetValue(), 20) << "one shift-click up from 15 stops at the maximum";
    chooser.OnControlClick(QuantityChooserWindow::kRegionUp, false);
    EXPECT_EQ(chooser.GetValue(), 20);
    chooser.OnControlClick(QuantityChooserWindow::kRegionDown, false);
    EXPECT_EQ(chooser.GetValue(), 19);
    // Two shift-clicks take 19 down to 1, so a shift-click moves by at least 9.
    chooser.OnControlClick(QuantityChooserWindow::kRegionDown, true);
    chooser.OnControlClick(QuantityChooserWindow::kRegionDown, true);
    EXPECT_EQ(chooser.GetValue(), 1) << "down stops at the minimum";
    EXPECT_EQ(chooser.OnControlClick(QuantityChooserWindow::kRegionOk, false), Click::Accepted);
    EXPECT_EQ(chooser.OnControlClick(QuantityChooserWindow::kRegionCancel, false), Click::Cancelled);
    EXPECT_EQ(chooser.OnControlClick(QuantityChooserWindow::kRegionMove, false), Click::None);
    chooser.SetTitle("Arrows");
    // Cleared by hand so that the check below sees Reset itself ask for a redraw.
    chooser.redraw = false;
    chooser.Reset();
    EXPECT_TRUE(chooser.redraw);
    EXPECT_EQ(chooser.GetTitle(), "");
    EXPECT_EQ(chooser.GetValue(), 1);
    EXPECT_EQ(chooser.GetMaximum(), 0);
    // Reset leaves the value 1 above the maximum 0, and the next step clamps it down to 0. A range
    // has to be set before the chooser is of use again.
    chooser.Increase(1);
    EXPECT_EQ(chooser.GetValue(), 0) << "after a reset the maximum is 0";
}

TEST(QuantityChooser, RegionsAnswerClicks) {
    QuantityChooserWindow chooser(nullptr);
    const struct {
        int x, y, region;
    } cases[] = {{35, 30, QuantityChooserWindow::kRegionDown}, {50, 45, QuantityChooserWindow::kRegionDown},
                 {83, 30, QuantityChooserWindow::kRegionUp},   {98, 60, QuantityChooserWindow::kRegionOk},
                 {35, 89, QuantityChooserWindow::kRegionCancel}, {0, 0, QuantityChooserWindow::kRegionMove}};
    for (const auto& c : cases) {
        const HotRegion* region = chooser.HitTestCell(c.x, c.y);
        ASSERT_NE(region, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(region->cellId, c.region);
    }
    // This point lies in the gap between the down region, hit at x 50, and the up region, hit at x
    // 83.
    EXPECT_EQ(chooser.HitTestCell(60, 40), nullptr);
}

class RegionHost : public RecordingHost {
public:
    void AddTooltipRegion(int id, const UIRect& rect, UIWindowBase*) override { enabled[id] = rect; }
    void DisableTooltipRegion(int id) override { enabled.erase(id); }
    std::map<int, UIRect> enabled;
};

struct EffectEntry {
    int icon;
    int state;
    int milliseconds;
};

// Builds the bytes of an effects line. The key of each pair is the entry's index and must be below
// kIcons, as it is turned into an offset unchecked.
std::vector<std::uint8_t> EffectList(std::initializer_list<std::pair<int, EffectEntry>> entries) {
    std::vector<std::uint8_t> list(kLineSize);
    std::memcpy(list.data(), "EFFECTS", 7);
    // The buffer starts zeroed, which would give unused entries icon 0, so they are all marked -1
    // before the given ones are written.
    for (int k = 0; k < EffectIconGrid::kIcons; ++k) {
        const std::int16_t none = -1;
        std::memcpy(list.data() + kLineEntryBase + k * kLineEntrySize + kEntryIcon, &none, 2);
    }
    for (const auto& [k, entry] : entries) {
        std::uint8_t* at = list.data() + kLineEntryBase + k * kLineEntrySize;
        const std::int16_t icon = static_cast<std::int16_t>(entry.icon);
        const std::int16_t state = static_cast<std::int16_t>(entry.state);
        std::memcpy(at + kEntryIcon, &icon, 2);
        std::memcpy(at + kEntrySortValue, &state, 2);
        std::memcpy(at + kEntryTimer, &entry.milliseconds, 4);
    }
    return list;
}

TEST(EffectIconGrid, IconsTintsAndTooltips) {
    RegionHost host;
    EffectIconGrid grid(&host, nullptr);
    grid.SetOrigin(100, 200);
    EXPECT_TRUE(host.enabled.empty());
    const std::vector<std::uint8_t> list = EffectList({{0, {55, 0, 0}}, {8, {66, 1, 0}}});
    grid.SetEffects(list.data(), 1000);
    EXPECT_EQ(grid.GetSlot(0).icon, 55);
    EXPECT_EQ(grid.GetSlot(0).tint, EffectIconGrid::kWhite);
    EXPECT_EQ(grid.GetSlot(8).tint, EffectIconGrid::kTinted);
    EXPECT_EQ(grid.GetSlot(1).icon, EffectIconGrid::kNoIcon);
    EXPECT_FALSE(grid.GetSlot(1).tooltipEnabled) << "an empty entry's tooltip region is off";
    ASSERT_EQ(host.enabled.size(), 2u);
    // Cells are 32 pixels wide and high: top 200 + 32, left 100 + 32. Entry 8 opens the second
    // column of the second row, so a row holds seven icons, and region ids are 10000 plus the
    // index.
    EXPECT_EQ(host.enabled.at(10008), (UIRect{232, 132, 264, 164})) << "row 1, column 1";
    const std::vector<std::uint8_t> cleared = EffectList({{8, {66, 1, 0}}});
    grid.SetEffects(cleared.data(), 1000);
    EXPECT_EQ(host.enabled.count(10000), 0u);
    EXPECT_EQ(host.enabled.count(10008), 1u);
}

TEST(EffectIconGrid, EffectsExpireOnTheClock) {
    RegionHost host;
    EffectIconGrid grid(&host, nullptr);
    const std::vector<std::uint8_t> list =
        EffectList({{0, {10, 0, 5000}}, {1, {11, 0, 0}}, {2, {12, 0, 1500}}, {3, {13, 0, -20}}});
    // The start is 4096 ms before the wrap, so the 5000 ms effect ends at clock value 904, which
    // is numerically below the start. A plain comparison of the two times would end it at once.
    const std::uint32_t start = 0xFFFFF000u;  // the clock wraps during the effects
    grid.SetEffects(list.data(), start);
    EXPECT_FALSE(grid.Expire(start + 1499));
    EXPECT_EQ(grid.GetSlot(2).icon, 12);
    // The end is inclusive: nothing goes at 1499 ms, and the effect goes at 1500.
    EXPECT_TRUE(grid.Expire(start + 1500));
    EXPECT_EQ(grid.GetSlot(2).icon, EffectIconGrid::kNoIcon);
    EXPECT_FALSE(grid.GetSlot(2).tooltipEnabled);
    EXPECT_EQ(grid.GetSlot(0).icon, 10);
    EXPECT_TRUE(grid.Expire(start + 6000));
    EXPECT_EQ(grid.GetSlot(0).icon, EffectIconGrid::kNoIcon);
    EXPECT_EQ(grid.GetSlot(1).icon, 11) << "an effect without an end stays";
    EXPECT_EQ(grid.GetSlot(3).icon, 13) << "a negative time left has no end";
    EXPECT_FALSE(grid.Expire(start + 100000));
    EXPECT_EQ(host.enabled.size(), 2u);
}

}  // namespace

#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/records/line_conversion.h"

namespace {

// Callers pass the data of a temporary, which lives until the end of the SetEffects call, so the
// grid can't keep a pointer into it.
std::vector<std::uint8_t> BarLine(const EffectsBar& bar) {
    std::vector<std::uint8_t> line(kLineSize);
    WriteEffectsBarBytes(bar, line.data());
    return line;
}

TEST(EffectIconGrid, TheCharacterListsEffectsBarCountsDownOnItsOwn) {
    EffectIconGrid grid(nullptr, nullptr);
    EffectsBar bar;
    std::snprintf(bar.entries[2].name, sizeof bar.entries[2].name, "Strength");
    bar.entries[2].icon = 120;
    bar.entries[2].order = 1;
    bar.entries[2].duration = 30;  // not a time left: only a countdown ends an effect
    bar.entries[3].icon = 77;      // no name: an empty entry
    grid.SetEffects(BarLine(bar).data(), 500);
    EXPECT_EQ(grid.GetSlot(2).icon, 120);
    EXPECT_EQ(grid.GetSlot(2).tint, EffectIconGrid::kTinted);
    EXPECT_EQ(grid.GetSlot(3).icon, EffectIconGrid::kNoIcon);
    EXPECT_FALSE(grid.Expire(100000)) << "without a countdown the effect stays";

    grid.StartCountdown(2, 30000, 1000);
    grid.StartCountdown(3, 30000, 1000);
    EXPECT_EQ(grid.GetSlot(3).endsAt, 0u) << "an empty entry gets no countdown";
    // The countdown ends at 1000 + 30000 = 31000. Had this second bar restarted it, the icon would
    // last until 32000.
    grid.SetEffects(BarLine(bar).data(), 2000);
    EXPECT_FALSE(grid.Expire(30999)) << "the same bar again keeps the countdown";
    EXPECT_TRUE(grid.Expire(31000));
    EXPECT_EQ(grid.GetSlot(2).icon, EffectIconGrid::kNoIcon);

    // The expired slot fills again from the same bar. Its new countdown would end at 45000, but
    // the 0 given at 41000 cancels it.
    grid.SetEffects(BarLine(bar).data(), 40000);
    grid.StartCountdown(2, 5000, 40000);
    grid.StartCountdown(2, 0, 41000);
    EXPECT_FALSE(grid.Expire(50000)) << "a countdown of 0 stops it";
    grid.StartCountdown(2, 5000, 50000);
    bar.entries[2].icon = 121;
    grid.SetEffects(BarLine(bar).data(), 51000);
    EXPECT_FALSE(grid.Expire(60000)) << "another effect in the slot ends the old countdown";
    EXPECT_EQ(grid.GetSlot(2).icon, 121);
    // Indices just outside the entries at both ends; the calls merely have to return.
    grid.StartCountdown(-1, 5000, 0);
    grid.StartCountdown(EffectIconGrid::kIcons, 5000, 0);
}

TEST(EffectIconGrid, PictureIsClearWhereNoIconIs) {
    EffectIconGrid grid(nullptr, nullptr);
    EXPECT_EQ(grid.width, EffectIconGrid::kColumns * EffectIconGrid::kIconSize);
    EXPECT_EQ(grid.height, 3 * EffectIconGrid::kIconSize);
    EffectsBar bar;
    std::snprintf(bar.entries[0].name, sizeof bar.entries[0].name, "Stoneskin");
    bar.entries[0].icon = 121;
    grid.SetEffects(BarLine(bar).data(), 0);
    grid.Draw();
    EXPECT_FALSE(grid.redraw) << "the drawing took the new picture";
    // Samples every seventh pixel. As 7 and the icon size of 32 share no factor, the samples fall
    // on differing places within the icons. The fourth byte is the alpha.
    for (std::uint32_t y = 0; y < grid.picture->GetHeight(); y += 7)
        for (std::uint32_t x = 0; x < grid.picture->GetWidth(); x += 7)
            ASSERT_EQ(grid.picture->PixelAt(x, y)[3], 0) << "no icon sheets: nothing drawn at " << x << "," << y;
}

}  // namespace
