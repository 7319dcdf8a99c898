#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/relations/object_relations.h"
#include "tests/support/game_interface.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/map_window.h"

namespace {

// The demo interface with a region of one zone 8192 units square, its maps
// and three areas: "West" (x 0..4096), an unnamed one of realm 1 and
// "Foreign" of realm 2; the player is of realm 1.
class MapWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string kData = std::string(GAME_SOURCE_DIR) + "/tests/ui/manager/windows/data/";
        s_pkInstall = new DemoInstallation(kData + "map_zone.toml " + kData + "map_data.toml");
    }
    static void TearDownTestSuite()
    {
        delete s_pkInstall;
        s_pkInstall = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_pkInstall->built);
        Relations().playerRealm = [] { return 1; };
        manager = MakeGameInterface();
        map = dynamic_cast<MapWindow*>(manager->GetTemplateWindow(kWindowMap));
        ASSERT_NE(map, nullptr);
        DrainEvents();
    }
    void TearDown() override { Relations().playerRealm = [] { return 0; }; }

    // The map-changed events posted since the last call.
    int DrainEvents()
    {
        int iChanged = 0;
        UIEvent kEvent;
        while (GetUIEventQueue() && GetUIEventQueue()->GetCount() > 0) {
            GetUIEventQueue()->PopFront(kEvent);
            iChanged += kEvent.eventId == MapWindow::kMapChangedEvent ? 1 : 0;
        }
        return iChanged;
    }
    std::string MapInfo() { return manager->GetDataStore()->FindText("map_info")->text; }
    UIPoint MarkerAt(int iId) { return map->FindControlById(iId)->GetPosition(); }

    static inline DemoInstallation* s_pkInstall = nullptr;
    std::unique_ptr<InterfaceManager> manager;
    MapWindow* map = nullptr;
};

TEST(MapFiles, NamesOfZonesAreasAndRegions)
{
    EXPECT_EQ(MapWindow::ZoneMapName(131, -1), "z031.dds");
    EXPECT_EQ(MapWindow::ZoneMapName(131, 2), "z031_02.dds");
    EXPECT_EQ(MapWindow::ZoneMapName(144, 11), "z044_11.dds");
    EXPECT_EQ(MapWindow::ZoneMapName(5, -1), "z005.dds");
    EXPECT_EQ(MapWindow::RegionMapName(130), "r030.dds");
    EXPECT_EQ(MapWindow::RegionMapName(1), "r001.dds");
}

TEST_F(MapWindowTest, CustomSkinUsesItsOwnFileOnlyWhenThere)
{
    EXPECT_EQ(MapWindow::MapImagePath("z001.dds", MapWindow::kCustomSkinSet), "ui/maps/z001.dds");
    std::filesystem::create_directories("ui/custom/maps");
    std::ofstream("ui/custom/maps/z001.dds") << "x";
    EXPECT_EQ(MapWindow::MapImagePath("z001.dds", MapWindow::kCustomSkinSet), "ui/custom/maps/z001.dds");
    EXPECT_EQ(MapWindow::MapImagePath("z001.dds", 0), "ui/maps/z001.dds");
    std::filesystem::remove_all("ui/custom");
}

TEST_F(MapWindowTest, AreaEdgesAndOpenHeights)
{
    EXPECT_EQ(map->FindArea(1, 0, 10, 0), -1);      // on the left edge: outside
    EXPECT_EQ(map->FindArea(1, 1, 10, 0), 0);
    EXPECT_EQ(map->FindArea(1, 4096, 10, 99999), 0);  // on the right edge: inside; no height range
    EXPECT_EQ(map->FindArea(1, 4097, 10, 0), 1);
    EXPECT_EQ(map->FindArea(1, 6000, 6000, 0), 2);
    EXPECT_EQ(map->FindArea(2, 10, 10, 0), -1);
}

TEST_F(MapWindowTest, FollowingThePlayerSwitchesMapsOncePerChange)
{
    map->Update(1, 1000, 1000, 0);
    EXPECT_EQ(map->GetShownZone(), 1);
    EXPECT_EQ(map->GetShownArea(), 0);
    EXPECT_EQ(map->GetShownImage(), "ui/maps/z001_00.dds");
    EXPECT_EQ(MapInfo(), "West");
    EXPECT_EQ(DrainEvents(), 1);
    map->Update(1, 2000, 3000, 0);
    EXPECT_EQ(DrainEvents(), 0);
    map->Update(1, 6000, 1000, 0);
    EXPECT_EQ(map->GetShownImage(), "ui/maps/z001_01.dds");
    EXPECT_EQ(DrainEvents(), 1);
    map->SetFollow(false);
    map->Update(1, 1000, 1000, 0);
    EXPECT_EQ(map->GetShownArea(), 1);
    EXPECT_EQ(DrainEvents(), 0);
    map->SetFollow(true);
    EXPECT_EQ(map->GetShownArea(), 0);
    EXPECT_EQ(DrainEvents(), 1);
}

TEST_F(MapWindowTest, ListsOnlyTheAreasOfThePlayersRealm)
{
    map->SetFollow(false);
    map->Update(1, 10, 10, 0);
    EXPECT_EQ(map->GetListedZoneCount(), 1);
    EXPECT_EQ(map->GetListedAreaCount(), 2);
    auto* pkAreas = dynamic_cast<ComboBox*>(map->FindControlById(MapWindow::kAreaList));
    ASSERT_NE(pkAreas, nullptr);
    ASSERT_EQ(pkAreas->GetEntryCount(), 3);
    EXPECT_TRUE(pkAreas->IsVisible());
    // A zone without areas hides the list and its caption.
    map->ShowZoneMap(-1, 2);
    EXPECT_EQ(map->GetListedAreaCount(), 0);
    EXPECT_FALSE(pkAreas->IsVisible());
    EXPECT_FALSE(map->FindControlById(MapWindow::kAreaCaption)->IsVisible());
    EXPECT_EQ(map->GetShownImage(), "");  // no such file: the fallback picture
    EXPECT_EQ(MapInfo(), "No description available.");
}

TEST_F(MapWindowTest, MarkersOnZoneAndRegionMaps)
{
    map->SetFollow(false);
    map->Update(1, 4096, 2048, 0);
    ASSERT_EQ(map->GetShownArea(), -1);
    // The 128-pixel zone map at (22, 60) less half the 8-pixel marker.
    EXPECT_EQ(MarkerAt(MapWindow::kPlayerMarker), (UIPoint{22 + 64 - 4, 60 + 32 - 4}));
    EXPECT_TRUE(map->FindControlById(MapWindow::kPlayerMarker)->IsVisible());
    map->ShowRegionMap(1);
    EXPECT_EQ(map->GetShownImage(), "ui/maps/r001.dds");
    EXPECT_FALSE(map->FindControlById(MapWindow::kZoneCaption)->IsVisible());
    map->PlaceMarker(map->FindControlById(MapWindow::kPlayerMarker), 1, 4096, 2048, 0, false);
    // The zone sits at (16, 32) of the region map, 64 pixels for 8192 units.
    EXPECT_EQ(MarkerAt(MapWindow::kPlayerMarker), (UIPoint{22 + 16 + 32 - 4, 60 + 32 + 16 - 4}));
    // Not on the shown map: hidden.
    map->ShowZoneMap(0, 1);
    map->PlaceMarker(map->FindControlById(MapWindow::kPlayerMarker), 1, 6000, 100, 0, false);
    EXPECT_FALSE(map->FindControlById(MapWindow::kPlayerMarker)->IsVisible());
}

// A player standing where two areas meet is in the area whose right edge he
// is on: following him shows that area's 128-pixel map with the mark at its
// right edge; one unit on, the next area's map with the mark at its left edge.
TEST_F(MapWindowTest, PlayerMarkOnTheBorderOfTwoAreas)
{
    UIControl* pkMarker = map->FindControlById(MapWindow::kPlayerMarker);
    struct Step {
        int x;
        int area;
        UIPoint mark;
    };
    const Step kSteps[] = {{4096, 0, UIPoint{22 + 128 - 4, 60 + 32 - 4}}, {4097, 1, UIPoint{22 + 0 - 4, 60 + 64 - 4}}};
    for (const Step& kStep : kSteps) {
        map->Update(1, kStep.x, 2048, 0);  // follows into the area
        map->Update(1, kStep.x, 2048, 0);  // marks the player on its map
        EXPECT_EQ(map->GetShownArea(), kStep.area) << kStep.x;
        EXPECT_TRUE(pkMarker->IsVisible()) << kStep.x;
        EXPECT_EQ(pkMarker->GetPosition(), kStep.mark) << kStep.x;
    }
}

TEST_F(MapWindowTest, ObjectMarkersAreMadeOnceAndRemoved)
{
    map->SetFollow(false);
    map->Update(1, 10, 10, 0);
    // Region coordinates: the zone starts at cell 60.
    const int iOrigin = 60 * 8192;
    map->PlaceObjectMarker(MapWindow::kSecondKindBit | 7, 1, iOrigin + 4096, iOrigin + 4096, 0);
    UIControl* pkMarker = map->FindObjectMarker(MapWindow::kSecondKindBit | 7);
    ASSERT_NE(pkMarker, nullptr);
    EXPECT_EQ(pkMarker->GetPosition(), (UIPoint{22 + 64 - 4, 60 + 64 - 4}));
    map->PlaceObjectMarker(MapWindow::kSecondKindBit | 7, 1, iOrigin + 2048, iOrigin + 4096, 0);
    EXPECT_EQ(map->FindObjectMarker(MapWindow::kSecondKindBit | 7), pkMarker);
    EXPECT_EQ(pkMarker->GetPosition().x, 22 + 32 - 4);
    map->RemoveObjectMarker(MapWindow::kSecondKindBit | 7);
    EXPECT_EQ(map->FindObjectMarker(MapWindow::kSecondKindBit | 7), nullptr);
    EXPECT_FALSE(map->ContainsControl(pkMarker));
}

TEST_F(MapWindowTest, DetailsToggleFoldsTheDescription)
{
    const int iFull = map->GetHeight();
    map->SetExpanded(false);
    EXPECT_EQ(map->GetHeight(), iFull - map->FindControlById(MapWindow::kDescription)->GetHeight());
    EXPECT_FALSE(map->FindControlById(MapWindow::kDescription)->IsVisible());
    map->SetExpanded(true);
    EXPECT_EQ(map->GetHeight(), iFull);
    EXPECT_TRUE(map->FindControlById(MapWindow::kDescription)->IsVisible());
}

}  // namespace
