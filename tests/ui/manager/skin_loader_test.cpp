/*
 * Follows SkinLoader from a chosen set to its result: the set decides which folders are searched
 * and in what order, the first file found is loaded, a missing or tiny image is replaced by a
 * blank one, and settings are read for the set. ApplyColourKey, checked on images built in memory,
 * turns key green into transparency. The loader's state is static and its folders are relative to
 * the working directory, so SkinFolder moves into a scratch folder and puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "tests/ui/framework/support/bmp_writer.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/util/testing/saved_user_folders.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/skins/skin_loader.h"

namespace {

// A scratch installation folder the tests work in.
class SkinFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("skins_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
        // Both user folders point at the scratch folder, which is where the image test looks for
        // ui.log.
        SetUserFolders(root.c_str(), root.c_str());
        NiImageLoader::SetCurrent(new NiImageConverter);
    }
    void TearDown() override
    {
        SkinLoader::Shutdown();
        SkinLoader::SelectSkin(0);
        // Leaves the scratch folder before removing it, but after the loader has been shut down,
        // while its relative paths still hold.
        std::filesystem::current_path(previous);
        savedFolders.Restore();
        std::filesystem::remove_all(root);
    }
    static void Touch(const std::string& kPath)
    {
        std::filesystem::create_directories(std::filesystem::path(kPath).parent_path());
        std::ofstream(kPath) << "x";
    }

    std::filesystem::path root;
    std::filesystem::path previous;
    // Built with the fixture, before SetUp replaces the folders, so that Restore can bring back
    // the earlier ones.
    SavedUserFolders savedFolders;
};

TEST_F(SkinFolder, EachSetSearchesItsFolders)
{
    // Sets 9 and -1 are not kept as given but fall back to 8, which the current column shows. Set
    // 7 puts its own folder before those of set 3 and so borrows the images it lacks.
    const struct {
        int set;
        int current;
        std::vector<std::string> images;
        std::string templates;
    } kCases[] = {
        {0, 0, {"data/skin1", "zirodova/data/skin1", "data", "zirodova/data"}, "ui/nerewyn"},
        {2, 2, {"data", "zirodova/data"}, "ui/classic"},
        {7, 7, {"ui/custom/oldstyle", "data/sundrift", "zirodova/data/sundrift", "data", "zirodova/data"}, "ui/custom"},
        {8, 8, {"data/default", "zirodova/data/default", "data", "zirodova/data"}, "ui/nerewyn"},
        {9, 8, {"data/default", "zirodova/data/default", "data", "zirodova/data"}, "ui/nerewyn"},
        {-1, 8, {"data/default", "zirodova/data/default", "data", "zirodova/data"}, "ui/nerewyn"},
        {3, 3, {"data/sundrift", "zirodova/data/sundrift", "data", "zirodova/data"}, "ui/sundrift"},
    };
    for (const auto& kCase : kCases) {
        SkinLoader::SelectSkin(kCase.set);
        EXPECT_EQ(SkinLoader::CurrentSkinSet(), kCase.current) << kCase.set;
        EXPECT_EQ(SkinLoader::ImageFolders().names, kCase.images) << kCase.set;
        EXPECT_EQ(SkinLoader::TemplateFolder(), kCase.templates) << kCase.set;
    }
    SkinLoader::SelectSkin(7);
    EXPECT_EQ(SkinLoader::IconFolders().names, (std::vector<std::string>{"ui/custom", "Icons"}));
}

TEST_F(SkinFolder, TheFirstFolderHoldingAFileWins)
{
    SkinLoader::SelectSkin(7);
    // The file is added to the later folders first, and the answer changes with each new copy, so
    // a result must not be remembered between calls.
    Touch("data/buttons.bmp");
    EXPECT_EQ(SkinLoader::FindFile(SkinLoader::ImageFolders(), "buttons.bmp"), "data/buttons.bmp");
    Touch("data/sundrift/buttons.bmp");
    EXPECT_EQ(SkinLoader::FindFile(SkinLoader::ImageFolders(), "buttons.bmp"), "data/sundrift/buttons.bmp");
    Touch("ui/custom/oldstyle/buttons.bmp");
    EXPECT_EQ(SkinLoader::FindFile(SkinLoader::ImageFolders(), "buttons.bmp"), "ui/custom/oldstyle/buttons.bmp");
    EXPECT_EQ(SkinLoader::FindFile(SkinLoader::ImageFolders(), "missing.bmp"), "");
}

TEST_F(SkinFolder, MissingAndTinyImagesBecomeBlankOnes)
{
    SkinLoader::SelectSkin(0);
    std::filesystem::create_directories("data");
    WriteBmp24("data/tiny.bmp", 2, 2, std::vector<uint8_t>(2 * 2 * 3, 90));
    WriteBmp24("data/narrow.bmp", 2, 40, std::vector<uint8_t>(2 * 40 * 3, 90));
    // Smallness is judged on both sides together: 2 x 2 is replaced by the 32 x 32 blank, 2 x 40
    // is kept at its own size.
    const struct {
        const char* name;
        uint32_t width, height;
        const char* log;
    } kCases[] = {{"absent.bmp", 32, 32, "SkinLoader: Could not find absent.bmp in any search paths."},
                  {"tiny.bmp", 32, 32, "SkinLoader: Image failed to load: data/tiny.bmp"},
                  {"narrow.bmp", 2, 40, "SkinLoader: Loading data/narrow.bmp"}};
    for (const auto& kCase : kCases) {
        ObjectRef<UIImageElement> spImage = SkinLoader::Load(SkinLoader::ImageFolders(), kCase.name, false);
        ASSERT_NE(spImage, nullptr);
        EXPECT_EQ(spImage->GetWidth(), kCase.width) << kCase.name;
        EXPECT_EQ(spImage->GetHeight(), kCase.height) << kCase.name;
        std::ifstream kLog(root / "ui.log");
        const std::string kText((std::istreambuf_iterator<char>(kLog)), {});
        EXPECT_NE(kText.find(kCase.log), std::string::npos) << kText;
    }
    // These numbers name no interface image and give null, unlike a file that cannot be found,
    // which gives a blank image.
    EXPECT_EQ(SkinLoader::LoadInterfaceImage(63, true), nullptr);
    EXPECT_EQ(SkinLoader::LoadInterfaceImage(-1, true), nullptr);
}

TEST(ColourKey, PureAndNearPureGreensBecomeTransparent)
{
    // A pixel is keyed when red and blue are 0 and green is at least 231. 230 stays opaque, as
    // does full green with a single step of red or blue.
    const struct {
        uint8_t rgb[3];
        uint8_t alpha;
    } kCases[] = {{{0, 231, 0}, 0}, {{0, 255, 0}, 0}, {{0, 230, 0}, 255}, {{1, 255, 0}, 255}, {{0, 255, 1}, 255}};
    ObjectRef<UIImageElement> spImage = new UIImageElement(NiPixelLayout::LAYOUT_RGB, std::size(kCases), 1);
    for (size_t i = 0; i < std::size(kCases); ++i)
        std::memcpy(spImage->PixelAt(static_cast<uint32_t>(i), 0), kCases[i].rgb, 3);
    ObjectRef<UIImageElement> spKeyed = ApplyColourKey(spImage);
    ASSERT_EQ(spKeyed->GetPixels()->GetPixelLayout().GetKind(), NiPixelLayout::LAYOUT_RGBA);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(spKeyed->PixelAt(static_cast<uint32_t>(i), 0)[3], kCases[i].alpha) << i;
        // Keying changes alpha alone; the colour bytes of a transparent pixel stay.
        EXPECT_EQ(std::memcmp(spKeyed->PixelAt(static_cast<uint32_t>(i), 0), kCases[i].rgb, 3), 0);
    }
    EXPECT_EQ(ApplyColourKey(spKeyed), spKeyed) << "an image with alpha stays as it is";
}

// A colour image of four bytes a pixel is keyed pixel by pixel at its own
// size; one of two bytes a pixel holds no three colour bytes to key and is
// left as it is rather than read past its last pixel.
TEST(ColourKey, ReadsEachPixelAtTheImagesOwnSize)
{
    NiPixelLayout kWide;
    // The alpha mask is 0, so the fourth byte, 77, carries no alpha and must not end up as one.
    // The keyed pixel gets 0 and the one with red 9 gets 255.
    kWide.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0, 32);
    ObjectRef<UIImageElement> spWide = new UIImageElement(new NiPixelData(2, 1, kWide, 1));
    const uint8_t aucWide[8] = {0, 240, 0, 77, 9, 240, 0, 77};
    std::memcpy(spWide->PixelAt(0, 0), aucWide, sizeof(aucWide));
    ObjectRef<UIImageElement> spKeyed = ApplyColourKey(spWide);
    ASSERT_EQ(spKeyed->GetPixels()->GetPixelLayout().GetKind(), NiPixelLayout::LAYOUT_RGBA);
    const uint8_t aucKeyed[8] = {0, 240, 0, 0, 9, 240, 0, 255};
    EXPECT_EQ(std::memcmp(spKeyed->PixelAt(0, 0), aucKeyed, sizeof(aucKeyed)), 0);

    NiPixelLayout kNarrow;
    kNarrow.SetColorMasks(0xF800, 0x7E0, 0x1F, 0, 16);
    ObjectRef<UIImageElement> spNarrow = new UIImageElement(new NiPixelData(3, 1, kNarrow, 1));
    EXPECT_EQ(ApplyColourKey(spNarrow), spNarrow);
}

TEST_F(SkinFolder, SettingsWithoutSkinDataAreZeroWhateverTheDefault)
{
    SkinLoader::SelectSkin(0);
    // Without skin data the result is 0, not the default of 42. The default counts once data is
    // there and the key is missing, as with 7 in the next case.
    EXPECT_EQ(SkinLoader::GetSkinSetting(42, "tradeskill", "ScrollOffset"), 0);
}

TEST(SkinSettings, AreReadUnderTheSetsPrefix)
{
    DemoInstallation kInstall;
    ASSERT_TRUE(kInstall.built);
    SkinLoader::SelectSkin(0);
    EXPECT_EQ(SkinLoader::GetSkinSetting(0, "tradeskill", "ScrollOffset"), 18);
    EXPECT_EQ(SkinLoader::GetSkinSetting(0, "tradewindow", "CheckBoxTop"), 300);
    EXPECT_EQ(SkinLoader::GetSkinSetting(7, "tradeskill", "Missing"), 7);
    SkinLoader::SelectSkin(2);
    EXPECT_EQ(SkinLoader::GetSkinSetting(0, "tradeskill", "ScrollHeight"), 200);
    EXPECT_EQ(SkinLoader::GetSkinSetting(0, "tradewindow", "CheckBoxTop"), 0) << "set 2 reads the old sections";
    SkinLoader::Shutdown();
    // Set 0 is put back for the tests that follow.
    SkinLoader::SelectSkin(0);
    SkinLoader::Shutdown();
}

}  // namespace
