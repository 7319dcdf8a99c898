/*
 * Checks how a texture name leads the loader to a loose file, a search folder or an entry in an
 * archive. The images within a test differ in width, so the width that comes back tells which one
 * was read, and 0 means none. The names are relative, so the fixture moves the process's working
 * folder to a temporary one and puts it back afterwards. It also starts and stops the shared
 * archive cache around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/render/textures/archive_cache.h"
#include "game/render/textures/archive_image_loader.h"
#include "tests/game/render/texture_files.h"
#include "tests/util/testing/temp_folder.h"
#include "util/archive/archive_file.h"

namespace {

// The loader reads relative names from a temporary working folder.
class ArchiveImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        ArchiveCacheInit();
        loader_ = new ArchiveImageLoader;
    }
    void TearDown() override {
        // The cache closes first, while the folder its relative names refer to is still the
        // working folder.
        ArchiveCacheShutdown();
        std::filesystem::current_path(previous_);
    }
    // The width of the image read, 0 when none was.
    std::uint32_t WidthOf(const char* name) {
        ObjectRef<NiPixelData> pixels = loader_->ReadImageFile(name, nullptr);
        return pixels ? pixels->GetWidth() : 0;
    }

    TempFolder folder_;
    std::filesystem::path previous_;
    ObjectRef<ArchiveImageLoader> loader_;
};

TEST_F(ArchiveImageLoaderTest, LooseTgaIsReplacedByTheDdsBesideIt) {
    folder_.WriteBytes("rock.tga", TgaRow(2));
    EXPECT_EQ(WidthOf("rock.tga"), 2u);
    // The name asked for stays rock.tga, yet the width goes from 2 to 4: the disk is looked at
    // again on each read, and an earlier result is not reused.
    folder_.WriteBytes("rock.dds", DdsRow(4));
    EXPECT_EQ(WidthOf("rock.tga"), 4u);
    EXPECT_EQ(WidthOf("missing.tga"), 0u);
}

TEST_F(ArchiveImageLoaderTest, SearchFolderServesNamesMissingLocally) {
    folder_.WriteBytes("zones/nifs/tree.tga", TgaRow(3));
    EXPECT_EQ(WidthOf("tree.tga"), 0u);
    // The doubled slash is accepted as a single one.
    loader_->SetSearchFolder("zones//nifs");
    EXPECT_EQ(WidthOf("tree.tga"), 3u);
    // The DDS also replaces the TGA inside the search folder.
    folder_.WriteBytes("zones/nifs/tree.dds", DdsRow(5));
    EXPECT_EQ(WidthOf("tree.tga"), 5u);
    // A name present locally is not looked for in the folder.
    folder_.WriteBytes("tree.tga", TgaRow(6));
    // The local TGA wins even over the folder's DDS of width 5, so the place is settled before the
    // format.
    EXPECT_EQ(WidthOf("tree.tga"), 6u);
}

TEST_F(ArchiveImageLoaderTest, ArchiveNamesReadTheirEntryAndCloseTheArchive) {
    folder_.WriteBytes("skins.mpk", Archive("skins.mpk", {{"face.tga", TgaRow(7)}, {"hands.dds", DdsRow(8)}}));
    EXPECT_EQ(WidthOf("archive://skins.mpk:face.tga"), 7u);
    // The prefix matches without case.
    EXPECT_EQ(WidthOf("ARCHIVE://skins.mpk:hands.dds"), 8u);
    // This form of name leaves no archive open after the read, unlike the *acache form.
    EXPECT_EQ(CachedArchiveCount(), 0);
    // Three ways to fail, all giving no image: an entry the archive lacks, a name without an entry
    // part, and an archive that does not exist.
    EXPECT_EQ(WidthOf("archive://skins.mpk:nothing.tga"), 0u);
    EXPECT_EQ(WidthOf("archive://skins.mpk"), 0u);
    EXPECT_EQ(WidthOf("archive://none.mpk:face.tga"), 0u);
    NiPixelLayout layout;
    bool mipmapped = true;
    // Both start at 0, so the 7 and 1 below must have been written by the call.
    std::uint32_t width = 0, height = 0;
    EXPECT_TRUE(loader_->ReadImageFileInfo("archive://skins.mpk:face.tga", layout, mipmapped, width, height));
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(height, 1u);
}

TEST_F(ArchiveImageLoaderTest, CacheNamesKeepTheirArchiveOpenByKind) {
    folder_.WriteBytes("zone.mpk", Archive("zone.mpk", {{"grass.tga", TgaRow(9)}}));
    // The fields between the & signs are the kind, the archive and the entry. Kind 3 acts as the
    // zone kind, since CloseZoneArchives closes this archive below.
    EXPECT_EQ(WidthOf("*acache&3&zone.mpk&grass.tga"), 9u);
    ASSERT_EQ(CachedArchiveCount(), 1);
    EXPECT_NE(GetCachedArchive("zone.mpk"), nullptr);
    CloseZoneArchives();
    EXPECT_EQ(GetCachedArchive("zone.mpk"), nullptr);
    // An empty entry, an empty kind and a missing entry field each give no image, though the
    // archive and its entry exist.
    for (const char* broken : {"*acache&3&zone.mpk&", "*acache&&zone.mpk&grass.tga", "*acache&3&zone.mpk"})
        EXPECT_EQ(WidthOf(broken), 0u) << broken;
}

TEST_F(ArchiveImageLoaderTest, DefaultArchiveTakesPlainNamesAndAliasesRename) {
    folder_.WriteBytes("patch.mpk", Archive("patch.mpk", {{"cell01.tga", TgaRow(10)}, {"snow.tga", TgaRow(12)}}));
    folder_.WriteBytes("cell01.tga", TgaRow(11));
    loader_->SetDefaultArchive("patch.mpk");
    // The default archive comes before the loose file, which would give 11.
    EXPECT_EQ(WidthOf("cell01.tga"), 10u);
    ArchiveImageLoader::Alias alias{};
    std::strcpy(alias.from, "CELL01");
    std::strcpy(alias.to, "snow");
    loader_->SetAliasTable(1, &alias);
    // Just the stem is replaced, matched without case; the folder and the extension stay.
    EXPECT_EQ(loader_->MapName("textures\\cell01.tga"), "textures\\snow.tga");
    // The alias applies before the default archive is searched: cell01.tga becomes snow.tga, whose
    // width is 12.
    EXPECT_EQ(WidthOf("cell01.tga"), 12u);
    loader_->ClearAliasTable();
    loader_->ClearDefaultArchive();
    EXPECT_EQ(WidthOf("cell01.tga"), 11u);
}

TEST_F(ArchiveImageLoaderTest, DamagedArchivesAndFilesGiveNoImage) {
    std::vector<std::uint8_t> archive = Archive("bad.mpk", {{"a.tga", TgaRow(3)}});
    // Flipping bits keeps the archive's length, so this case differs from a file cut short.
    archive[archive.size() - 3] ^= 0x5A;  // the entry's bytes no longer match their checksum
    folder_.WriteBytes("bad.mpk", archive);
    EXPECT_EQ(WidthOf("archive://bad.mpk:a.tga"), 0u);
    EXPECT_EQ(WidthOf("*acache&1&bad.mpk&a.tga"), 0u);
    std::vector<std::uint8_t> cut = TgaRow(40);
    // 30 bytes cover the 18-byte TGA header but leave too little for a row of 40 pixels.
    cut.resize(30);
    folder_.WriteBytes("cut.tga", cut);
    EXPECT_EQ(WidthOf("cut.tga"), 0u);
    EXPECT_EQ(loader_->ReadImageFile(nullptr, nullptr), nullptr);
}

}  // namespace
