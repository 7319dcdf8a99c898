/*
 * Checks the realm war map from its fixed tables to its changing state. The layout and number
 * tests call free functions that turn a map index into icon positions, zone images and keep
 * numbers. The RealmWarMap tests feed records, relics, flags and markers in and read the result
 * back as info lines, lamp frames and shown parts. Each map picks its own entries out of the data,
 * so the same arrays can be given to several maps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/state/relations/object_relations.h"
#include "ui/framework/core/money_text.h"
#include "ui/windows/frontier/realm_war_layout.h"
#include "ui/windows/frontier/realm_war_map.h"

namespace {

// Map indices, not realm numbers. MapRealmNumber turns them into 3, 2, 1 and 4, and records carry
// the realm number.
constexpr int kDizazaze = 0, kZazired = 1, kRuroro = 2, kRoruzer = 3;

RealmWarKeepStatus Record(int realm, int keep, int tower, int flags, const char* claimant = "") {
    RealmWarKeepStatus record;
    // The realm takes the top two bits, the keep the next three and the tower the last three, with
    // tower 0 for the keep itself. Realm 3, keep 2 gives 192 + 16 = 208.
    record.id = static_cast<std::uint8_t>(realm << 6 | keep << 3 | tower);
    record.flags = static_cast<std::uint8_t>(flags);
    std::strncpy(record.claimant, claimant, sizeof record.claimant);
    return record;
}

RealmWarMarker Marker(int map, int list, int weight, int icon = 1) {
    // The map index sits in the upper four bits of the first byte. Lists are numbered from 1, so a
    // marker of list 2 is read back at list index 1.
    return RealmWarMarker{static_cast<std::uint8_t>(map << 4 | 2), 0x13, static_cast<std::uint8_t>(list),
                          static_cast<std::uint8_t>(icon), weight};
}

TEST(RealmWarLayout, TowersCrowdingTheirKeepArePushedAway) {
    // The push leads away from the keep on both axes. Tower 0 has the larger x and smaller y, so
    // it goes from 101 to 108 and from 16 to 15; tower 1 lies on the other side and goes from 87
    // to 86 and from 25 to 29.
    const RealmWarLayout layout = LoadMapLayout(kDizazaze);
    // Keep 0 at (92, 19): tower 0 from (101, 16), tower 1 from (87, 25).
    EXPECT_EQ(layout.towers[0].x, 108);
    EXPECT_EQ(layout.towers[0].y, 15);
    EXPECT_EQ(layout.towers[1].x, 86);
    EXPECT_EQ(layout.towers[1].y, 29);
    EXPECT_EQ(layout.towers[2].x, 87) << "far from its keep";
    EXPECT_EQ(layout.towers[2].y, 55);
    EXPECT_EQ(layout.keeps[6].image, 0);
    EXPECT_EQ(layout.borderKeeps[1].y, 125);
    // Ruroro keep 6 (9, 100) on image 2 and its tower 24 (4, 109), 10.3 away.
    EXPECT_EQ(LoadMapLayout(kRuroro).towers[24].x, 4 - static_cast<int>(5 * (1 - 5 / 12.0) * 0.5));
    const RealmWarLayout none = LoadMapLayout(kRoruzer);
    EXPECT_EQ(none.towers[5].x, 0) << "the Roruzer map has no icons";
}

TEST(RealmWarLayout, ATowerOnAnotherImageStays) {
    // Zazired tower 10 (1, 102) lies on image 3, its keep 2 on image 2.
    EXPECT_EQ(LoadMapLayout(kZazired).towers[10].x, 1);
    EXPECT_EQ(LoadMapLayout(kZazired).towers[10].y, 102);
}

TEST(RealmWarLayout, ZoneImages) {
    // The image index does not follow the zone number: on this map 173 is image 0, but 174 is
    // image 3.
    EXPECT_EQ(ZoneImageIndex(kDizazaze, 173), 0);
    EXPECT_EQ(ZoneImageIndex(kDizazaze, 174), 3);
    EXPECT_EQ(ZoneImageIndex(kZazired, 170), 1);
    EXPECT_EQ(ZoneImageIndex(kRuroro, 175), 3);
    EXPECT_EQ(ZoneImageIndex(kRoruzer, 163), 0);
    EXPECT_EQ(ZoneImageIndex(kRoruzer, -1), -1);
    EXPECT_EQ(ZoneImageIndex(kRuroro, 173), -1) << "another realm's zone";
    EXPECT_EQ(ZoneImageIndex(7, 173), -1);
}

TEST(RealmWarNumbers, RealmsKeepBasesBorderKeepsAndOwnerFrames) {
    EXPECT_EQ(MapRealmNumber(kDizazaze), 3);
    EXPECT_EQ(MapRealmNumber(kZazired), 2);
    EXPECT_EQ(MapRealmNumber(kRuroro), 1);
    EXPECT_EQ(MapRealmNumber(kRoruzer), 4);
    EXPECT_EQ(MapRealmNumber(4), 0);
    EXPECT_EQ(KeepNumberBase(kZazired), 75);
    // These numbers equal twice the realm number less the index: 3 * 2 - 0 = 6 here, 1 * 2 - 1 = 1
    // below. An index past the second border keep gives 0.
    EXPECT_EQ(BorderKeepNumber(kDizazaze, 0), 6);
    EXPECT_EQ(BorderKeepNumber(kRuroro, 1), 1);
    EXPECT_EQ(BorderKeepNumber(kRuroro, 2), 0);
    // Realms 1 and 3 swap places, since the frames follow the order of the maps.
    const int frames[] = {0, 3, 2, 1};
    for (int owner = 0; owner < 4; ++owner) EXPECT_EQ(OwnerIconFrame(owner), frames[owner]);
}

class RealmWarMapTest : public ::testing::Test {
protected:
    // The tests replace the player's realm in the global relations, so the sources are kept here
    // and put back in TearDown.
    void SetUp() override { saved_ = Relations(); }
    void TearDown() override { Relations() = saved_; }

private:
    RelationSources saved_;
};

TEST_F(RealmWarMapTest, EachMapKeepsOnlyItsRealmsRecordsInRange) {
    RealmWarMap dizazaze(kDizazaze), zazired(kZazired);
    RealmWarKeepStatus records[] = {
        Record(3, 2, 0, 3 | kWarClaimed, "Wardens"),
        Record(2, 4, 0, 2),
        Record(3, 7, 0, 1),  // no keep 7
        Record(3, 1, 2, 1),  // a tower
    };
    // Fills the whole field and leaves no terminator, so the map has to end its own copy; the
    // expected length is one less than the field.
    std::memset(records[0].claimant, 'x', sizeof records[0].claimant);
    for (RealmWarMap* map : {&dizazaze, &zazired}) map->SetKeepStatus(records, 4);
    EXPECT_EQ(dizazaze.Keep(2).flags, 3 | kWarClaimed);
    EXPECT_EQ(std::strlen(dizazaze.Keep(2).claimant), sizeof records[0].claimant - 1) << "always terminated";
    EXPECT_EQ(dizazaze.Keep(4).flags, 0) << "Zazired's record";
    EXPECT_EQ(zazired.Keep(4).flags, 2);
    EXPECT_EQ(dizazaze.Keep(1).flags, 0) << "tower records are not keeps";

    // A tower's index is keep * 4 + tower - 1, so the first two land at 5 and 27. The other four
    // are out of range. Tower 5 of keep 1 would otherwise fall on index 8, which belongs to keep
    // 2.
    RealmWarKeepStatus towers[] = {Record(3, 1, 2, kWarUnderSiege), Record(3, 6, 4, 1), Record(3, 1, 5, 2),
                                   Record(3, 1, 7, 2), Record(3, 7, 1, 2), Record(3, 0, 0, 2)};
    dizazaze.SetTowerStatus(towers, 6);
    EXPECT_EQ(dizazaze.Tower(1 * 4 + 1).flags, kWarUnderSiege);
    EXPECT_EQ(dizazaze.Tower(27).flags, 1);
    for (int t = 0; t < kWarMapTowers; ++t) {
        if (t == 5 || t == 27) continue;
        EXPECT_EQ(dizazaze.Tower(t).flags, 0) << "tower " << t;
    }
    // A null array with a count and a negative count are both accepted without reading a record.
    dizazaze.SetKeepStatus(nullptr, 3);
    dizazaze.SetTowerStatus(records, -1);
}

TEST_F(RealmWarMapTest, TheKeepMarkAllowsTheKeepAction) {
    RealmWarMap map(kZazired);
    map.SelectKeep(3);
    EXPECT_FALSE(map.KeepActionShown());
    // The record carries a claimant name but not the claimed flag, so the keep must still read as
    // unclaimed. Keep 3 of this map is number 75 + 3 = 78.
    const RealmWarKeepStatus marked[] = {Record(2, 3, 0, 1 | kWarKeepMark | kWarUnderSiege, "Oaks")};
    map.SetKeepStatus(marked, 1);
    EXPECT_TRUE(map.KeepActionShown()) << "the selected keep's info runs again";
    EXPECT_EQ(map.InfoLine(0), KeepNameById(78));
    EXPECT_EQ(map.InfoLine(1), "Central Keep");
    EXPECT_EQ(map.InfoLine(2), "Unclaimed");
    EXPECT_EQ(map.InfoLine(4), "Under Siege");
    const RealmWarKeepStatus claimed[] = {Record(2, 3, 0, 1 | kWarClaimed, "Oaks")};
    map.SetKeepStatus(claimed, 1);
    EXPECT_FALSE(map.KeepActionShown());
    EXPECT_EQ(map.InfoLine(2), "Claimed by:");
    EXPECT_EQ(map.InfoLine(3), "Oaks");
    EXPECT_EQ(map.InfoLine(4), "");
    EXPECT_EQ(map.SelectedKeepNumber(), 78);
    map.ClearSelection();
    EXPECT_FALSE(map.HighlightShown());
    for (int line = 0; line < kWarMapInfoLines; ++line) EXPECT_EQ(map.InfoLine(line), "");
}

TEST_F(RealmWarMapTest, RelicsInKeepsAndTemples) {
    RealmWarMap map(kDizazaze);
    map.SelectKeep(3);
    // Three strength relics, then three power relics, each in the order of the maps. A small value
    // is the realm whose temple holds the relic, 103 is the number of keep 3 on this map.
    // Dizazaze's strength relic is therefore with realm 1 and its power relic at home.
    const std::int32_t relics[kWarRelicValues] = {1, 103, 1, 3, 103, 1};
    map.SetRelicLocations(relics);
    EXPECT_EQ(map.InfoLine(5), "Horn of the High Hall") << "Zazired's power relic before its strength relic";
    map.SelectKeep(kWarMapPowerTemple);
    EXPECT_EQ(map.InfoLine(0), "Dun Dargan");
    EXPECT_EQ(map.InfoLine(1), "Power Relic Temple");
    EXPECT_EQ(map.InfoLine(3), "Cauldron of Plenty") << "at home";
    map.SelectKeep(kWarMapStrengthTemple);
    EXPECT_EQ(map.InfoLine(1), "Strength Relic Temple");
    EXPECT_EQ(map.InfoLine(3), "") << "held by Ruroro";
    EXPECT_FALSE(map.KeepActionShown());
}

TEST_F(RealmWarMapTest, TowersAndBorderKeeps) {
    RealmWarMap map(kRuroro);
    // 13 is 3 * 4 + 1: keep 3, number 53, and its second tower.
    map.SelectTower(13);
    EXPECT_EQ(map.InfoLine(0), KeepNameById(53));
    EXPECT_EQ(map.InfoLine(1), "Guardtower (tower 2)");
    EXPECT_EQ(map.SelectedKeep(), kWarMapNoSelection);
    EXPECT_TRUE(map.HighlightShown());
    Relations().playerRealm = [] { return 2; };
    // Choosing a keep drops the chosen tower, just as SelectTower left no keep selected above.
    map.SelectKeep(kWarMapFirstBorderKeep);
    EXPECT_EQ(map.SelectedTower(), kWarMapNoSelection);
    EXPECT_EQ(map.InfoLine(0), "Snowdonia Fortress");
    EXPECT_EQ(map.InfoLine(1), "Border Keep");
    EXPECT_FALSE(map.KeepActionShown()) << "another realm's border keep";
    // Border keep numbers run down within a realm, so Ruroro's first is 2 and its last is 1.
    EXPECT_EQ(map.SelectedKeepNumber(), 2);
    Relations().playerRealm = [] { return 1; };
    map.SelectKeep(kWarMapLastBorderKeep);
    EXPECT_EQ(map.InfoLine(0), "Castle Sauvage");
    EXPECT_TRUE(map.KeepActionShown());
    // A bad index clears the selection instead of leaving the earlier keep highlighted.
    for (int bad : {-2, 11, 200}) {
        map.SelectKeep(bad);
        EXPECT_FALSE(map.HighlightShown()) << bad;
    }
    // The last tower index is 27, so 28 is the first refused.
    map.SelectTower(28);
    EXPECT_FALSE(map.HighlightShown());
    RealmWarMap roruzer(kRoruzer);
    roruzer.SelectKeep(0);
    EXPECT_FALSE(roruzer.HighlightShown()) << "no icons to select";
}

TEST_F(RealmWarMapTest, LampsAndTempleIndicators) {
    RealmWarMap dizazaze(kDizazaze), zazired(kZazired), ruroro(kRuroro), roruzer(kRoruzer);
    // All four maps get the same flags, and each reads only its own bits. Lamps 2 and 3 of
    // Dizazaze take theirs in reverse order, 11 and 10.
    for (RealmWarMap* map : {&dizazaze, &zazired, &ruroro, &roruzer}) map->SetRealmFlags(1u << 11 | 1u << 5 | 1u);
    EXPECT_EQ(dizazaze.LampFrame(2), 1) << "lamp 2 follows bit 11";
    EXPECT_EQ(dizazaze.LampFrame(3), 0);
    EXPECT_TRUE(dizazaze.PowerIndicatorShown());
    EXPECT_FALSE(dizazaze.StrengthIndicatorShown());
    EXPECT_EQ(zazired.LampFrame(1), 1);
    EXPECT_TRUE(zazired.StrengthIndicatorShown());
    EXPECT_FALSE(zazired.PowerIndicatorShown());
    EXPECT_EQ(ruroro.LampFrame(0), 1);
    EXPECT_TRUE(ruroro.StrengthIndicatorShown());
    EXPECT_FALSE(roruzer.PowerIndicatorShown());
    EXPECT_FALSE(roruzer.StrengthIndicatorShown());
    // The new flags replace the old ones, so lamp 2 goes dark.
    dizazaze.SetRealmFlags(1u << 10);
    EXPECT_EQ(dizazaze.LampFrame(3), 1) << "lamp 3 follows bit 10";
    EXPECT_EQ(dizazaze.LampFrame(2), 0);
}

TEST_F(RealmWarMapTest, MarkersOfTheMapFillTheirListsUpToTen) {
    RealmWarMap map(kZazired);
    std::vector<RealmWarMarker> markers;
    for (int i = 0; i < 11; ++i) markers.push_back(Marker(kZazired, 2, 100 + i));
    map.SetMarkers(WarMarkerKind::Activity, markers.data(), static_cast<int>(markers.size()));
    int used = 0;
    // A list value of 0 marks a free entry, so this counts the entries in use.
    for (int slot = 0; slot < kWarMarkersPerList; ++slot) used += map.Marker(WarMarkerKind::Activity, 1, slot).list != 0;
    EXPECT_EQ(used, 10);
    EXPECT_EQ(map.Marker(WarMarkerKind::Activity, 1, 9).weight, 109) << "the eleventh does not count";
    EXPECT_EQ(map.Marker(WarMarkerKind::Presence, 1, 0).list, 0) << "presence markers are another set";

    // Only the last one is taken: the first belongs to another map, and lists 0 and 4 do not
    // exist. List 3 is read at index 2.
    const RealmWarMarker mixed[] = {Marker(kDizazaze, 1, 5), Marker(kZazired, 0, 5), Marker(kZazired, 4, 5),
                                    Marker(kZazired, 3, 7, 9)};
    map.SetMarkers(WarMarkerKind::Activity, mixed, 4);
    EXPECT_EQ(map.Marker(WarMarkerKind::Activity, 1, 0).list, 0) << "every entry is freed first";
    EXPECT_EQ(map.Marker(WarMarkerKind::Activity, 0, 0).list, 0) << "another map's marker";
    EXPECT_EQ(map.Marker(WarMarkerKind::Activity, 2, 0).weight, 7);
    EXPECT_EQ(map.Marker(WarMarkerKind::Activity, 2, 1).list, 0);
    map.SetMarkers(WarMarkerKind::Presence, nullptr, 5);

    // Activity icons go through a table in which icons 4 and 5 share frame 3 with icon 0; presence
    // icons are their own frame.
    const int activity[] = {3, 2, 0, 1, 3, 3};
    for (int icon = 0; icon < 6; ++icon) EXPECT_EQ(RealmWarMap::MarkerFrame(WarMarkerKind::Activity, icon), activity[icon]);
    EXPECT_EQ(RealmWarMap::MarkerFrame(WarMarkerKind::Presence, 4), 4);
}

}  // namespace
