// The newer figures' catalogue tables read from gamedata.mpk at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/templates/partial_models.h"
#include "game/state/records/game_records.h"
#include "game/state/settings/character_versions.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/figure_maps.h"
#include "tests/game/world/nif_bytes.h"
#include "tests/game/world/zone_install.h"

namespace {

// The catalogue tables and the figure setting are global, so they are reset around each test to
// keep one test's rows out of the next.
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
    // Two heading lines come before the data. In the face row 5 is the key, the second column is
    // passed over, and the eight values after it are numbered 0 to 7, so value 0 is 11 and value 7
    // is 18.
    install.Archive("gamedata.mpk", {{"fig3facemap.csv", ZoneInstall::Text("h\nh\n5,x,11,12,13,14,15,16,17,18\n")},
                                     {"fig3skincolormap.csv", ZoneInstall::Text("h\nh\n6,x,21,22\n")},
                                     {"fig3haircolormap.csv", ZoneInstall::Text("h\nh\n7,1,9,9,9\n")}});
    // The result is the number of tables read before the chain stopped.
    EXPECT_EQ(LoadFig3Tables(), 2);
    EXPECT_EQ(GetFaceMapValue(0, 5), 11);
    EXPECT_EQ(GetFaceMapValue(7, 5), 18);
    EXPECT_EQ(GetSkinColorMapValue(1, 6), 22);
    // A row that was never loaded reads as 0, not as an error.
    EXPECT_EQ(GetHairColorValue(7, 0, 1, 0), 0);
}

TEST_F(FigureMaps, TheFigureMapIsReadOnlyForTheNewerFigures) {
    ZoneInstall install;
    install.Archive("gamedata.mpk", {{"fig3map.csv", ZoneInstall::Text("h\nh\n3,2,x,101,102,103\n")}});
    // With the setting at 0 the same call leaves the table empty, so the later 101 can only come
    // from the second load.
    SetSkellmoorFigures(0);
    LoadFig3MapAndParts();
    EXPECT_EQ(GetFig3MapValue(3, 2, 0), 0);
    SetSkellmoorFigures(1);
    LoadFig3MapAndParts();
    EXPECT_EQ(GetFig3MapValue(3, 2, 0), 101);
    EXPECT_EQ(GetFig3MapValue(3, 2, 2), 103);
    EXPECT_EQ(LoadFig3Tables(), 0) << "no face map: nothing further is read";
}

// A function-local static, because the log writer is a lambda without captures and has no other
// place to store lines. It outlives each test, so the fixture empties it.
std::vector<std::string>& LogLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Compares whole lines, including their line breaks.
bool Logged(const std::string& line) {
    for (const std::string& logged : LogLines()) {
        if (logged == line) return true;
    }
    return false;
}

// Race 0 gender 0 plays creature 20, whose alternate model (monnifs row 30)
// has model id 5; race 1 gender 0 plays creature 21 (row 31, model id 6).
// The figure map gives model id 5 the partials 11 and 12, model id 6 the
// partials 12 and 13, and row 7, which no player model has, partial 14.
class PartialFigureNifs : public FigureMaps {
protected:
    void SetUp() override {
        // The base SetUp runs first to clear the tables, then the newer figures are switched on,
        // without which the figure map is not read.
        FigureMaps::SetUp();
        SetSkellmoorFigures(1);
        SetPlayerModelSource([](int race, int gender) { return gender == 0 && race < 2 ? 20 + race : 0; });
        // Creature, its monnifs row, and the model id stored in that row.
        const int models[][3] = {{20, 30, 5}, {21, 31, 6}};
        for (const auto& model : models) {
            MonsterRecordTable()[model[0]].column[MonsterRecord::kAlternateModelColumn] = model[1];
            MonNifRecordTable()[model[1]].column[14] = model[2];
        }
        // Race 0 starts on the classic figure and race 1 on the newer one, so at first only race
        // 1's row asks for partials on behalf of a player.
        SetCharacterVersion(0, 0, 0);
        SetCharacterVersion(1, 0, 1);
        install_.Archive("gamedata.mpk",
                         {{"fig3map.csv", ZoneInstall::Text("h\nh\n5,0,x,11,12\n6,1,x,12,13\n7,4,x,0,14\n")},
                          {"fig3parts.csv",
                           ZoneInstall::Text("h\nh\n11,x,p11,0,x,0,4\n12,x,p12,0,x,0,4\n13,x,p13,0,x,0,4\n"
                                             "14,x,missing,0,x,0,4\n15,x,p15,0,x,0,4\n0,x,p11,0,x,0,4\n"
                                             "16,x,,0,x,0,4\n")}});
        // Partial 14's model, named missing, gets no file on purpose, to provoke the load failure.
        for (const char* name : {"p11", "p12", "p13", "p15"}) {
            ObjectRef<NiNode> node = new NiNode();
            node->SetName(name);
            const std::vector<std::uint8_t> bytes = NifBytes(node);
            install_.Write(std::string("Figures/fig3/") + name + ".nif", std::string(bytes.begin(), bytes.end()));
        }
        LogLines().clear();
        SetWorldLogWriters([](const char* line) { LogLines().emplace_back(line); }, nullptr);
    }
    void TearDown() override {
        // Detaching the writer first keeps anything the cleanup logs out of LogLines. The base
        // TearDown comes last, mirroring SetUp.
        SetWorldLogWriters(nullptr, nullptr);
        SetPlayerModelSource(nullptr);
        FreePartialModels();
        ClearGameRecords();
        ClearCharacterVersions();
        FigureMaps::TearDown();
    }

    ZoneInstall install_;
};

TEST_F(PartialFigureNifs, NewerFiguresLoadTheirPartialsAndTheRestAreUnloaded) {
    // Both are loaded beforehand so that unloading can be seen: 11 belongs only to race 0, still
    // classic, and 15 is in no figure map row.
    ASSERT_EQ(LoadPartialModel(11, "p11", 0, 4), 1);
    ASSERT_EQ(LoadPartialModel(15, "p15", 0, 4), 1);
    LoadFig3MapAndParts();
    const struct {
        int index;
        bool loaded;
    } cases[] = {{11, false}, {12, true}, {13, true}, {14, false}, {15, false}};
    // 14 is attempted even though no player model has row 7, and fails for want of a file. The use
    // count goes by map rows: 12 stands in rows 5 and 6, hence 2, although race 0 is classic.
    for (const auto& c : cases) EXPECT_EQ(IsPartialModelLoaded(c.index), c.loaded) << c.index;
    for (const char* line :
         {"\nBegin Loading Partial Nifs\n", "Unloaded Partial Nif 11: p11[0]\n", "Partial Nif 12 used 2 times\n",
          "Loaded Partial Nif 12: p12[0]\n", "ERROR - FAILED TO LOAD: Partial Nif 14: missing\n",
          "Partial Nif 15 used 0 times\n", "Unloaded Partial Nif 15: p15[0]\n"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    // Counts of exactly 1 are not logged.
    EXPECT_FALSE(Logged("Partial Nif 13 used 1 times\n"));
    EXPECT_FALSE(Logged("Partial Nif 0 used 0 times\n")) << "index 0 is skipped";
    EXPECT_FALSE(Logged("Partial Nif 16 used 0 times\n")) << "an empty name is skipped";
    EXPECT_EQ(GetPartialModelValue(12), 4);

    // Swapping the versions and running only the partial step, with the map still loaded, must
    // load 11 and drop 13. 12 stays because row 5 names it too.
    SetCharacterVersion(0, 0, 1);
    SetCharacterVersion(1, 0, 0);
    LoadPartialFigureNifs();
    EXPECT_TRUE(IsPartialModelLoaded(11)) << "race 0 now uses the newer figure";
    EXPECT_TRUE(IsPartialModelLoaded(12)) << "still wanted by race 0";
    EXPECT_FALSE(IsPartialModelLoaded(13)) << "only race 1's classic figure names it";
}

TEST_F(PartialFigureNifs, WithoutThePartListNothingChanges) {
    ASSERT_EQ(LoadPartialModel(15, "p15", 0, 4), 1);
    // This archive has no fig3parts.csv, so the step ends after its opening line. 15, which a full
    // pass would unload as unused, stays. The exact log comparison also shows that the direct
    // LoadPartialModel call writes nothing.
    ZoneInstall empty;
    empty.Archive("gamedata.mpk", {});
    LoadPartialFigureNifs();
    EXPECT_TRUE(IsPartialModelLoaded(15));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"\nBegin Loading Partial Nifs\n"});
}

}  // namespace
