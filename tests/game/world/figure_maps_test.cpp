// The newer figures' catalogue tables read from gamedata.mpk at start-up.

#include <gtest/gtest.h>

#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/state/settings/character_versions.h"
#include "game/world/tables/figure_maps.h"
#include "tests/game/world/zone_install.h"

namespace {

class FigureMaps : public ::testing::Test {
protected:
    void SetUp() override { ClearFigureCatalogueTables(); }
    void TearDown() override {
        ClearFigureCatalogueTables();
        SetSkellmoorFigures(0);
    }
};

TEST_F(FigureMaps, AMissingFileEndsTheChain) {
    // The eye colour map is missing: the two tables before it are read, the
    // hair colours after it are not, although their file is there.
    ZoneInstall install;
    install.Archive("gamedata.mpk", {{"fig3facemap.csv", ZoneInstall::Text("h\nh\n5,x,11,12,13,14,15,16,17,18\n")},
                                     {"fig3skincolormap.csv", ZoneInstall::Text("h\nh\n6,x,21,22\n")},
                                     {"fig3haircolormap.csv", ZoneInstall::Text("h\nh\n7,1,9,9,9\n")}});
    EXPECT_EQ(LoadFig3Tables(), 2);
    EXPECT_EQ(GetFaceMapValue(0, 5), 11);
    EXPECT_EQ(GetFaceMapValue(7, 5), 18);
    EXPECT_EQ(GetSkinColorMapValue(1, 6), 22);
    EXPECT_EQ(GetHairColorValue(7, 0, 1, 0), 0);
}

TEST_F(FigureMaps, TheFigureMapIsReadOnlyForTheNewerFigures) {
    ZoneInstall install;
    install.Archive("gamedata.mpk", {{"fig3map.csv", ZoneInstall::Text("h\nh\n3,2,x,101,102,103\n")}});
    SetSkellmoorFigures(0);
    LoadFig3MapAndParts();
    EXPECT_EQ(GetFig3MapValue(3, 2, 0), 0);
    SetSkellmoorFigures(1);
    LoadFig3MapAndParts();
    EXPECT_EQ(GetFig3MapValue(3, 2, 0), 101);
    EXPECT_EQ(GetFig3MapValue(3, 2, 2), 103);
    EXPECT_EQ(LoadFig3Tables(), 0) << "no face map: nothing further is read";
}

}  // namespace
