/*
 * Checks the skin tables from CSV row to texture: which table a row lands in, the path built for
 * it, and when its texture is loaded, queued and released. The fixture packs three CSV files into
 * an archive, writes a few small textures as loose files and loads the tables from there. Loading
 * happens on first use, on entry to the preload zone, or later through a queue when a frame has
 * already loaded its share. ReleaseIdleSkins and ProcessDeferredSkins stand in for passing frames,
 * so the number and order of those calls is what the timing tests measure.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/skins/figure_skins.h"
#include "game/state/player/player_session.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/game/render/texture_files.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Sixty characters, nine more than a record keeps, so the cut at 51 shows.
const std::string kLongName(60, 'n');

std::vector<std::uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Three small skin tables: plain, multi, housing, material-bound and
// archived rows, a number beyond the table and a name too long to keep.
class FigureSkins : public DemoFigureSet {
protected:
    // The base fixture goes first because it provides the folder written to here. Player and
    // material rows have fewer columns than plain ones, with no housing column, so the same field
    // sits at a different position in each file.
    void SetUp() override
    {
        DemoFigureSet::SetUp();
        const std::string kSkins = "# skins\nid,x,name,multi,archive,u,i,housing,material,channel,flag\n"
                                   "1,a,plain.tga,0,0,0,0,0,0,r,0\n"
                                   "2,a,dark.tga,2,0,0,0,0,0,r,0\n"
                                   "3,a," + kLongName + ",0,0,0,0,0,0,r,0\n"
                                   "8000,a,beyond.tga,0,0,0,0,0,0,r,0\n"
                                   "4,a,house.tga,0,0,0,0,1,0,r,0\n"
                                   "5,a,bound.tga,0,0,0,0,0,7,g,1\n"
                                   "6,a,archived.tga,0,3,0,0,0,0,r,0\n"
                                   "10,a,missing.tga,0,0,0,0,0,0,r,0\n";
        const std::string kPlayerSkins = "# pskins\nid,x,name,multi,archive,u,material,channel,flag\n"
                                         "9,a,player.tga,0,0,0,0,a,0\n";
        // The multi kind of 5 is there to be ignored: a material skin's record must end up with 0.
        const std::string kMaterialSkins = "# mskins\nid,x,name,multi,archive,u,material,channel,flag\n"
                                           "7,a,material.tga,5,0,0,0,n,0\n";
        archive_ = folder_->WriteBytes("install/skins_gamedata.mpk",
                                       Archive("skins_gamedata.mpk", {{"skins.csv", Text(kSkins)},
                                                                      {"pskins.csv", Text(kPlayerSkins)},
                                                                      {"mskins.csv", Text(kMaterialSkins)}}));
        // Only skins 1, 2 and 7 get files. The missing texture for skin 10 is what makes its load
        // fail.
        for (const char* pcName : {"plain.tga", "dark.tga"})
            folder_->WriteBytes(std::string("install/Figures/skins/") + pcName, TgaRow(4));
        folder_->WriteBytes("install/Figures/mskins/material.tga", TgaRow(4));
        // The first flag turns loose files on and the last one allows housing skins. Tests that
        // need other settings load the tables again.
        LoadSkinTablesFrom(archive_.c_str(), true, true, false);
    }
    void TearDown() override
    {
        // Zone 0 ends a preload a test may have left on, and the session pointer is cleared
        // because it can point to a test's local player state. The tables are freed before the
        // base class takes its set down.
        PreloadMarkedSkins(0);
        Session().records.state = nullptr;
        FreeSkinTables();
        DemoFigureSet::TearDown();
    }
    std::string archive_;
};

TEST_F(FigureSkins, RowsGoToTheirTablesAndKeepFiftyOneCharactersOfTheirName)
{
    ASSERT_NE(GetSkinRecord(1, kPlainSkins), nullptr);
    EXPECT_STREQ(GetSkinRecord(1, kPlainSkins)->acName, "plain.tga");
    // The row's multi kind decides the table, so number 2 has a named record in the multi table
    // and an unnamed one in the plain table.
    EXPECT_EQ(GetSkinRecord(2, kMultiSkins)->iMultiKind, 2) << "a multi kind goes to table 1";
    EXPECT_EQ(GetSkinRecord(2, kPlainSkins)->acName[0], '\0');
    EXPECT_EQ(std::string(GetSkinRecord(3, kPlainSkins)->acName), kLongName.substr(0, 51));
    EXPECT_EQ(GetSkinRecord(8000, kPlainSkins), nullptr) << "numbers end at 7999";
    EXPECT_EQ(GetSkinRecord(4, kPlainSkins)->acName[0], '\0') << "housing rows only when housing skins are allowed";
    const SkinRecord& kBound = *GetSkinRecord(5, kPlainSkins);
    EXPECT_TRUE(kBound.bMaterialBound);
    EXPECT_EQ(kBound.iMaterialSkin, 7);
    // The channel letter becomes a number: g gives 1 here, r gives 0 and n gives 4 for the
    // material skin below.
    EXPECT_EQ(kBound.iChannel, 1);
    EXPECT_STREQ(GetSkinRecord(9, kPlainSkins)->acName, "player.tga");
    // Player skins share the plain table with ordinary ones; the source number tells them apart
    // and later selects their folder.
    EXPECT_EQ(GetSkinRecord(9, kPlainSkins)->iSource, 1);
    EXPECT_EQ(GetSkinRecord(7, kMaterialSkins)->iMultiKind, 0) << "material skins are never multi";
    EXPECT_EQ(GetSkinRecord(7, kMaterialSkins)->iChannel, 4);
}

TEST_F(FigureSkins, PathsNameTheSkinArchiveUnlessLooseFilesAreOn)
{
    char acPath[256];
    LoadSkinTablesFrom(archive_.c_str(), false, true, true);
    SkinPath(*GetSkinRecord(6, kPlainSkins), acPath, sizeof acPath);
    // Archive number 3 becomes skin003.mpk, padded to three digits. With loose files on, the same
    // record gives the plain folder path instead.
    EXPECT_STREQ(acPath, "archive://Figures\\skins/skin003.mpk:archived.tga");
    SkinPath(*GetSkinRecord(9, kPlainSkins), acPath, sizeof acPath);
    EXPECT_STREQ(acPath, "Items\\PSkins/player.tga");
    SkinPath(*GetSkinRecord(4, kPlainSkins), acPath, sizeof acPath);
    EXPECT_STREQ(acPath, "zirodova/nifs/house.tga") << "housing skins are always loose";
    LoadSkinTablesFrom(archive_.c_str(), true, true, true);
    SkinPath(*GetSkinRecord(6, kPlainSkins), acPath, sizeof acPath);
    EXPECT_STREQ(acPath, "Figures\\skins/archived.tga");
}

TEST_F(FigureSkins, SkinsLoadOnceApplyToTheirMapAndAreReleasedWhenIdle)
{
    // The counts below are relative to this, since the demo set may have loaded skins of its own.
    const int iLoaded = CountLoadedSkins();
    EXPECT_FALSE(IsSkinSettled(1, kPlainSkins, false)) << "named and not tried";
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    ApplySkin(spProperty, 1, kPlainSkins, false);
    ASSERT_NE(spProperty->GetBaseMap(), nullptr);
    EXPECT_EQ(CountLoadedSkins(), iLoaded + 1);
    ApplySkin(spProperty, 2, kMultiSkins, false);
    EXPECT_NE(spProperty->GetMap(NiTexturingProperty::DARK_INDEX), nullptr) << "multi kind 2 fills the dark map";

    EXPECT_EQ(GetSkinTexture(10, kPlainSkins), nullptr);
    EXPECT_TRUE(IsSkinSettled(10, kPlainSkins, false)) << "a failed load is not retried";
    // Skins 1 and 2 make two; the failed load of skin 10 adds nothing.
    EXPECT_EQ(CountLoadedSkins(), iLoaded + 2);

    // Well past the release limit of 201 calls, but the property still refers to the texture, so
    // these calls do not count as idle.
    for (int i = 0; i < 300; ++i)
        ReleaseIdleSkins();
    EXPECT_NE(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr) << "a skin a figure holds stays";
    // Dropping the property gives up its reference, and the idle count starts from here: 200 calls
    // leave the texture in place and the next one frees it.
    spProperty = nullptr;
    for (int i = 0; i < 200; ++i)
        ReleaseIdleSkins();
    EXPECT_NE(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr);
    ReleaseIdleSkins();
    EXPECT_EQ(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr) << "released on the 201st idle call";
}

TEST_F(FigureSkins, MarkedSkinsLoadAtEntryToThePreloadZoneAndStayWhileInIt)
{
    MarkSkinUsed(1);
    MarkSkinUsed(5);
    // Number 0 and number 8000, one past the table, must be ignored without harm.
    MarkSkinUsed(0);
    MarkSkinUsed(8000);
    EXPECT_EQ(GetSkinRecord(1, kPlainSkins)->iPreload, 1);
    EXPECT_EQ(GetSkinRecord(5, kPlainSkins)->iPreload, 0) << "a material-bound skin marks its material skin";
    EXPECT_EQ(GetSkinRecord(7, kMaterialSkins)->iPreload, 1);

    PreloadMarkedSkins(162);
    EXPECT_EQ(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr) << "only one zone preloads";

    PreloadMarkedSkins(163);
    EXPECT_NE(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr);
    EXPECT_NE(GetSkinRecord(7, kMaterialSkins)->spTexture, nullptr);
    EXPECT_EQ(GetSkinRecord(9, kPlainSkins)->spTexture, nullptr) << "unmarked skins wait for their first use";
    // Loaded by hand and unmarked, to set beside skin 1: both sit idle for the same 300 calls, and
    // only this one is released.
    ASSERT_NE(GetSkinTexture(2, kMultiSkins), nullptr);
    for (int i = 0; i < 300; ++i)
        ReleaseIdleSkins();
    EXPECT_NE(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr) << "kept while the zone is entered";
    EXPECT_EQ(GetSkinRecord(2, kMultiSkins)->spTexture, nullptr) << "unmarked skins are still released";

    PreloadMarkedSkins(5);
    for (int i = 0; i < 201; ++i)
        ReleaseIdleSkins();
    EXPECT_EQ(GetSkinRecord(1, kPlainSkins)->spTexture, nullptr) << "another zone ends the keeping";
}

TEST_F(FigureSkins, ABusyFrameQueuesSkinsForALaterFrameAndZoneEntryDropsTheQueue)
{
    // Six rows beyond the ones SetUp loaded, with the name as their last field. Each has a texture
    // file, so a skin that is not loaded was held back and did not fail.
    const std::string kRows = "h\nh\n20,a,s20.tga\n21,a,s21.tga\n22,a,s22.tga\n23,a,s23.tga\n24,a,s24.tga\n"
                              "25,a,s25.tga\n";
    for (int i = 20; i <= 25; ++i)
        folder_->WriteBytes("install/Figures/skins/s" + std::to_string(i) + ".tga", TgaRow(4));
    MemoryStream kStream;
    kStream.InitCopy(reinterpret_cast<const std::uint8_t*>(kRows.data()), static_cast<std::int32_t>(kRows.size()));
    CsvReader kReader(kStream, 2);
    ReadSkinTableRows(kReader, 0, true);
    PlayerState kPlayer;
    // The state lives on this test's stack; TearDown sets the pointer back to null.
    Session().records.state = &kPlayer;
    constexpr int kFigure = 5;

    // Four loads use up what one frame may do, so skin 24 is the first to be queued.
    for (int i = 20; i <= 23; ++i)
        ASSERT_NE(GetSkinTexture(i, kPlainSkins), nullptr);
    ObjectRef<NiTexturingProperty> spQueued = CreateSkinProperty(24, kFigure);
    EXPECT_EQ(spQueued->GetBaseMap(), nullptr) << "a fifth load in one frame waits";
    EXPECT_EQ(PendingSkinCount(kFigure), 1);
    // This call closes the busy frame, so the one after it counts as quiet.
    ProcessDeferredSkins();
    EXPECT_EQ(spQueued->GetBaseMap(), nullptr) << "a frame that loaded skins applies none";
    ProcessDeferredSkins();
    EXPECT_NE(spQueued->GetBaseMap(), nullptr) << "the next quiet frame applies it";
    EXPECT_EQ(PendingSkinCount(kFigure), 0);

    // Without this, skins 20 to 23 would still be loaded, asking for them would load nothing, and
    // skin 25 would not be queued.
    ReleaseAllSkins();
    for (int i = 20; i <= 23; ++i)
        ASSERT_NE(GetSkinTexture(i, kPlainSkins), nullptr);
    ObjectRef<NiTexturingProperty> spDropped = CreateSkinProperty(25, kFigure);
    EXPECT_EQ(PendingSkinCount(kFigure), 1);
    PreloadMarkedSkins(163);
    EXPECT_EQ(PendingSkinCount(kFigure), 0);
    // Two calls, since the second is the one that would have applied a skin still waiting.
    ProcessDeferredSkins();
    ProcessDeferredSkins();
    EXPECT_EQ(spDropped->GetBaseMap(), nullptr) << "entering a zone empties the queue";
}

TEST_F(FigureSkins, MalformedRowsAreSkippedOrReadWithDefaults)
{
    // The negative number and the row without a number come first, so the later rows also show
    // that reading carries on past them. Row 14 has a multi kind that is no number and a negative
    // archive, yet lands in the plain table.
    const std::string kRows = "h\nh\n"
                              "-4,a,negative.tga\n"
                              "x,y,z\n"
                              "12\n"
                              "13,a,short.tga\n"
                              "14,a,odd.tga,zz,-9,0,0,0,0,,\n";
    MemoryStream kStream;
    kStream.InitCopy(reinterpret_cast<const std::uint8_t*>(kRows.data()), static_cast<std::int32_t>(kRows.size()));
    CsvReader kReader(kStream, 2);
    ReadSkinTableRows(kReader, 0, true);
    EXPECT_EQ(GetSkinRecord(12, kPlainSkins)->acName[0], '\0') << "a row with a number only names nothing";
    EXPECT_STREQ(GetSkinRecord(13, kPlainSkins)->acName, "short.tga") << "missing fields read as their defaults";
    EXPECT_EQ(GetSkinRecord(13, kPlainSkins)->iChannel, 0);
    // A record without a name has nothing to load, so it counts as settled without a try.
    EXPECT_TRUE(IsSkinSettled(12, kPlainSkins, true));
    char acPath[256];
    SkinPath(*GetSkinRecord(14, kPlainSkins), acPath, sizeof acPath);
    EXPECT_STREQ(acPath, "Figures\\skins/odd.tga") << "loose files are on in this fixture";
}

}  // namespace
