/*
 * Builds a cut-down war map template, loads it through the template store and drives a real
 * RealmWarMapWindow by calling its setters and click handler directly. The results are read back
 * from the controls (position, visibility, frame, checked state), from the map object behind the
 * window and from a UI event queue owned by the fixture. The relation hooks and the current event
 * queue are globals, so the fixture installs them before the window is built and puts them back
 * after it is gone. Expected positions are written as zone image origin plus a point on that
 * image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/support/template_folder.h"
#include "game/state/relations/object_relations.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/gauges/status_icon.h"
#include "ui/windows/frontier/realm_war_map_window.h"

namespace {

// Position defaults to 0, 0 because the dots that are tested for place get it from the window; the
// zone images need real origins, since the other positions are measured from them.
std::string ImageDef(const char* templ, int id, int x = 0, int y = 0) {
    return "<ImageAreaDef><Templatename>" + std::string(templ) + "</Templatename><Controlid>" + std::to_string(id) +
           "</Controlid><Position><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
           "</Y></Position></ImageAreaDef>";
}

std::string IconDef(int id) {
    return "<StatusIconDef><Templatename>owner</Templatename><Controlid>" + std::to_string(id) +
           "</Controlid></StatusIconDef>";
}

// The 8 by 8 size is even, so Centre() finds the exact middle, 4 pixels in from each edge.
std::string ButtonDef(int id, int event) {
    return "<InvisibleButtonDef><Controlid>" + std::to_string(id) + "</Controlid><Width>8</Width><Height>8</Height>" +
           "<Onclickevent>" + std::to_string(event) + "</Onclickevent></InvisibleButtonDef>";
}

// A Dizazaze map with its zone images 128 pixels square, the icons of keep 2
// and tower 1, the four tabs and the highlight; everything else is missing.
std::string MapTemplate() {
    std::string window = "<WindowTemplate><Name>realmwar_hib</Name><Width>400</Width><Height>400</Height>";
    // The four zones form a two by two grid with different origins. A control placed on the wrong
    // image is therefore off by 140 pixels on an axis and cannot pass by chance.
    window += ImageDef("zone", 1000, 10, 20) + ImageDef("zone", 1001, 150, 20) + ImageDef("zone", 1002, 10, 160) +
              ImageDef("zone", 1003, 150, 160);
    window += IconDef(1402) + IconDef(1301) + ImageDef("dot", 1202) + ImageDef("dot", 1102) + ImageDef("dot", 1107);
    window += IconDef(1502) + ImageDef("dot", 1207) + IconDef(1700) + ImageDef("dot", 2013, 5, 5);
    window += ButtonDef(3402, 369) + ButtonDef(3301, 340) + ButtonDef(3409, 376);
    for (int tab = 0; tab < 4; ++tab)
        window += "<CheckBoxDef><Templatename>tab</Templatename><Controlid>" + std::to_string(2000 + tab) +
                  "</Controlid></CheckBoxDef>";
    window += "</WindowTemplate>";
    return R"(<Root>
      <ImageAreaTemplate><Name>zone</Name><TextureName>none</TextureName><Size><X>128</X><Y>128</Y></Size></ImageAreaTemplate>
      <ImageAreaTemplate><Name>dot</Name><TextureName>none</TextureName><Size><X>10</X><Y>6</Y></Size></ImageAreaTemplate>
      <StatusIconTemplate><Name>owner</Name><TextureName>none</TextureName><Width>12</Width><Height>12</Height>
        <MaxLevels>4</MaxLevels></StatusIconTemplate>
      <CheckBoxTemplate><Name>tab</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>)" +
           window + "</Root>";
}

class RealmWarWindowTest : public ::testing::Test {
protected:
    // The template has to be on disk and loaded before the lookup, and the queue registered before
    // the window exists. A failed ASSERT here keeps the test body from running, so no test reaches
    // a null window.
    void SetUp() override {
        folder.Write("ui/uimain.xml", MapTemplate());
        store.LoadTemplateFile("uimain.xml", folder.Path("ui").c_str(), folder.Path("ui").c_str(), "", 1);
        const WindowDef* def = store.FindWindowTemplate("realmwar_hib");
        ASSERT_NE(def, nullptr);
        // Copied because a test replaces the playerRealm hook, which would otherwise leak into
        // later tests of the same process.
        saved = Relations();
        SetUIEventQueue(&queue);
        window = std::make_unique<RealmWarMapWindow>(*def, store, 0);
    }
    // The window goes first, while the queue and hooks it was built with are still installed. The
    // queue is a fixture member, so the global pointer to it must be cleared before the fixture is
    // destroyed.
    void TearDown() override {
        window.reset();
        SetUIEventQueue(nullptr);
        Relations() = saved;
    }
    UIControl* Control(int id) const { return window->FindControlById(id); }
    // Halves the size with integer division: a 12 wide icon at x 243 has its centre at 243 + 6 =
    // 249. The control must exist, as the pointer is not checked.
    UIPoint Centre(int id) const {
        const UIControl* control = Control(id);
        return UIPoint{control->GetPosition().x + control->GetWidth() / 2,
                       control->GetPosition().y + control->GetHeight() / 2};
    }
    // Empties the queue from the front, so the result is in queue order. Calling it and dropping
    // the result discards what earlier steps posted.
    std::vector<UIEvent> Events() {
        std::vector<UIEvent> events;
        UIEvent event;
        while (queue.GetCount() > 0) {
            queue.PopFront(event);
            events.push_back(event);
        }
        return events;
    }

    // The order matters on destruction: members go in reverse, so the window is released before
    // the store that holds its definition and before the queue.
    TemplateFolder folder;
    UITemplateStore store;
    UIEventQueue queue;
    RelationSources saved;
    std::unique_ptr<RealmWarMapWindow> window;
};

TEST_F(RealmWarWindowTest, IconsAreCentredOnTheirZoneImagePoints) {
    // Keep 2 of Dizazaze: (99, 103) on image 1 at (150, 20).
    EXPECT_EQ(Centre(1402).x, 150 + 99);
    // The expected centre is (249, 123), which puts the 12 by 12 icon's top-left at (243, 117).
    // The button of the same keep has another size but shares the centre.
    EXPECT_EQ(Centre(1402).y, 20 + 103);
    EXPECT_EQ(Centre(3402).x, 150 + 99);
    // A dot is 10 by 6, so half its size is 5 and 3 and its top-left lands on (244, 120).
    EXPECT_EQ(Control(1202)->GetPosition().x, 150 + 99 - 5) << "the icon's top-left less half its size";
    EXPECT_EQ(Control(1202)->GetPosition().y, 20 + 103 - 3);
    // Tower 1 (87, 25) on image 1, pushed from keep 0 to (86, 29).
    EXPECT_EQ(Centre(1301).x, 150 + 86);
    EXPECT_EQ(Centre(1301).y, 20 + 29);
    auto* owner = dynamic_cast<StatusIcon*>(Control(1402));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetFrame(), 2) << "keep k starts on frame k mod 5";
}

TEST_F(RealmWarWindowTest, RecordsSelectionAndEvents) {
    // The first byte is 3 << 6 | 2 << 3 = 208, with the keep number 2 in bits 3 to 5. The second
    // holds the owner, 2, with the siege flag combined into it.
    const RealmWarKeepStatus records[] = {{static_cast<std::uint8_t>(3 << 6 | 2 << 3), 2 | kWarUnderSiege, "Oaks"}};
    window->SetKeepStatus(records, 1);
    EXPECT_TRUE(Control(1202)->IsVisible()) << "under siege";
    EXPECT_FALSE(Control(1102)->IsVisible()) << "no keep mark";
    EXPECT_EQ(dynamic_cast<StatusIcon*>(Control(1402))->GetFrame(), 2) << "owned by Zazired";

    // Two bits are set, 11 and 9, giving 2560. Together they must put icon 1502 on frame 1 and
    // show dot 1207.
    window->SetRealmFlags(1u << 11 | 1u << 9);
    EXPECT_EQ(dynamic_cast<StatusIcon*>(Control(1502))->GetFrame(), 1);
    EXPECT_TRUE(Control(1207)->IsVisible());

    ASSERT_EQ(Control(3402)->GetClickEvent(), 369);
    // The handler is called directly instead of going through the queue. Asserting the button's
    // event first shows that the number in the template reached the control.
    window->OnControlClick(Control(3402));
    EXPECT_EQ(window->GetMap().SelectedKeep(), 2);
    EXPECT_TRUE(Control(1107)->IsVisible());
    EXPECT_EQ(Centre(1107).x, 150 + 99) << "the highlight sits on the selection";
    // The text comes from the record set at the start of the test, so the siege state has to
    // outlast the realm flags and the click.
    EXPECT_EQ(window->GetMap().InfoLine(4), "Under Siege");

    // Keep and tower selection exclude each other: choosing tower 1 resets the keep to
    // kWarMapNoSelection.
    window->OnControlClick(Control(3301));
    EXPECT_EQ(window->GetMap().SelectedTower(), 1);
    EXPECT_EQ(window->GetMap().SelectedKeep(), kWarMapNoSelection);

    // Drops anything posted so far, so the count below covers just what showing the window posts.
    Events();
    window->SetVisible(true);
    const std::vector<UIEvent> shown = Events();
    // A fatal check, because the lines below index both events. Their order is part of what is
    // tested: 378 first, then 379.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].windowId, window->GetWindowId());
    EXPECT_EQ(shown[0].eventId, 378);
    EXPECT_EQ(shown[0].param1, 0);
    EXPECT_EQ(shown[1].eventId, 379);
    EXPECT_EQ(shown[1].param1, 0);
    EXPECT_EQ(window->GetMap().SelectedTower(), kWarMapNoSelection) << "showing clears the selection";
    EXPECT_FALSE(Control(1107)->IsVisible());
    EXPECT_TRUE(dynamic_cast<CheckBox*>(Control(2000))->IsChecked());
    EXPECT_FALSE(dynamic_cast<CheckBox*>(Control(2002))->IsChecked());
}

TEST_F(RealmWarWindowTest, MarkersSitOnTheirGridCells) {
    // The low half of 0x01 picks image 1 and the high half the map, here 0. In 0x21 the high half
    // is column 2 and the low half row 1.
    const RealmWarMarker markers[] = {{0x01, 0x21, 1, 1, 100}};
    window->SetActivityMarkers(markers, 1);
    UIControl* marker = Control(1700);
    ASSERT_TRUE(marker->IsVisible());
    // Column 2, row 1 of image 1 (150, 20), 128 square.
    EXPECT_EQ(Centre(1700).x, 150 + 2 * 128 / 4 + 128 / 8);
    // A cell is 128 / 4 = 32 pixels and half a cell 16, so the marker's centre is (150 + 64 + 16,
    // 20 + 32 + 16) = (230, 68).
    EXPECT_EQ(Centre(1700).y, 20 + 1 * 128 / 4 + 128 / 8);
    EXPECT_EQ(dynamic_cast<StatusIcon*>(marker)->GetFrame(), 2);
    // Same image and cell, but 0x11 names map 1. The new list replaces the old one, so the icon
    // shown before must be hidden again.
    const RealmWarMarker otherMap[] = {{0x11, 0x21, 1, 1, 100}};
    window->SetActivityMarkers(otherMap, 1);
    EXPECT_FALSE(marker->IsVisible());
}

TEST_F(RealmWarWindowTest, BorderKeepActionFollowsThePlayersRealm) {
    // The realm is read through this hook; with realm 3 the first border keep must resolve to keep
    // number 6. TearDown restores the hook.
    Relations().playerRealm = [] { return 3; };
    window->OnControlClick(Control(3409));
    EXPECT_EQ(window->GetMap().SelectedKeep(), kWarMapFirstBorderKeep);
    EXPECT_TRUE(window->GetMap().KeepActionShown());
    EXPECT_EQ(window->GetMap().SelectedKeepNumber(), 6);
}

TEST_F(RealmWarWindowTest, ThePlayerMarkerShowsOnlyOnTheMapsZones) {
    EXPECT_FALSE(Control(2013)->IsVisible()) << "no place yet";
    // Having a location is not enough to show the marker: its zone must also belong to the map.
    window->SetPlayerLocation(4, 100, 100);
    EXPECT_FALSE(Control(2013)->IsVisible()) << "zone 4 is on no war map";
}

}  // namespace
