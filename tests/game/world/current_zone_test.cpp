// The flags of the region the player is in, as the sound system reads them.
// (The housing and marchfall flags load their region's data as well; the
// tutorial flag alone shows the record follows the load.)

#include <gtest/gtest.h>

#include <string>

#include "game/world/zones/current_zone.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/zone_install.h"

namespace {

TEST(CurrentZone, FlagsFollowTheLoadedRegion) {
    ZoneInstall install;
    const std::string zonesDat =
        "[region005]\ntutorial=1\n\n[region006]\ntutorial=0\n\n"
        "[zone002]\nenabled=1\nregion=5\nname=Five\ntype=2\n\n"
        "[zone003]\nenabled=1\nregion=6\nname=Six\ntype=2\n";
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(zonesDat)}});
    struct Case {
        int region;
        bool housing, marchfall, tutorial;
    };
    for (const Case c : {Case{5, false, false, true}, Case{6, false, false, false}}) {
        ASSERT_TRUE(LoadRegionZones(c.region)) << c.region;
        const CurrentZoneFlags flags = CurrentZoneRecord();
        EXPECT_EQ(flags.housing, c.housing) << c.region;
        EXPECT_EQ(flags.marchfall, c.marchfall) << c.region;
        EXPECT_EQ(flags.tutorial, c.tutorial) << c.region;
    }
    FreeZoneCells();
}

}  // namespace
