/*
 * Covers NiImageLoader where no pixel conversion is involved: pixel data saved in a NIF file and
 * read back, files that are damaged or absent, and the process-wide current loader. Files live in
 * an ImageFolder that vanishes with each test. The singleton outlasts a test, so whoever replaces
 * it must put the old one back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/engine/render/image_fixture.h"

namespace {

TEST(ImageLoader, PlainLoaderReadsPixelDataStoredInNifFiles)
{
    ImageFolder kFolder;
    // Zero levels asks for a mipmap chain, as bMipmapped being true below shows.
    ObjectRef<NiPixelData> spData = new NiPixelData(4, 2, NiPixelLayout::RGB24, 0);
    for (uint32_t i = 0; i < spData->GetTotalSizeInBytes(); ++i)
        spData->GetPixels()[i] = static_cast<uint8_t>(i);
    {
        // The inner scope ends the stream before the file is read back.
        NiObjectStream kOut;
        kOut.InsertTopObject(spData);
        ASSERT_TRUE(kOut.SaveFile(kFolder.Path("pixels.nif").c_str()));
    }
    ObjectRef<NiImageLoader> spPlain = new NiImageLoader;
    NiPixelLayout kLayout;
    bool bMipmapped = false;
    uint32_t uiWidth = 0, uiHeight = 0;
    ASSERT_TRUE(spPlain->ReadImageFileInfo(kFolder.Path("pixels.nif").c_str(), kLayout, bMipmapped, uiWidth, uiHeight));
    EXPECT_EQ(uiWidth, 4u);
    EXPECT_EQ(uiHeight, 2u);
    EXPECT_TRUE(bMipmapped);
    EXPECT_TRUE(kLayout.Matches(NiPixelLayout::RGB24));
    // Data names match files ignoring case.
    ObjectRef<NiPixelData> spRead = spPlain->ReadImageFile(kFolder.Path("PIXELS.NIF").c_str(), nullptr);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spData));

    // A NIF file whose top object is something else is refused.
    {
        NiObjectStream kOut;
        kOut.InsertTopObject(new NiPalette);
        ASSERT_TRUE(kOut.SaveFile(kFolder.Path("palette.nif").c_str()));
    }
    EXPECT_FALSE(spPlain->ReadImageFile(kFolder.Path("palette.nif").c_str(), nullptr));
}

TEST(ImageLoader, RefusedAndMissingFilesYieldNothing)
{
    ImageFolder kFolder;
    kFolder.WriteFile("broken.bmp", std::vector<uint8_t>{'B', 'M', 1, 2, 3});
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    EXPECT_FALSE(spConverter->ReadImageFile(kFolder.Path("broken.bmp").c_str(), nullptr));
    // CanReadFile does not look into the contents: this file exists with a known extension, yet
    // reading it has just failed.
    EXPECT_TRUE(spConverter->CanReadFile(kFolder.Path("broken.bmp").c_str()));
    EXPECT_FALSE(spConverter->CanReadFile(kFolder.Path("absent.bmp").c_str()));
    EXPECT_FALSE(spConverter->CanReadFile(kFolder.Path("broken.png").c_str()));
    EXPECT_FALSE(spConverter->ReadImageFile(kFolder.Path("absent.tga").c_str(), nullptr));
    EXPECT_FALSE(spConverter->ReadImageFile(nullptr, nullptr));

    // Replacing the singleton releases the old one only when no one holds it.
    ObjectRef<NiImageLoader> spOld = NiImageLoader::Current();
    NiImageLoader::SetCurrent(spConverter);
    EXPECT_EQ(NiImageLoader::Current(), spConverter.Get());
    NiImageLoader::SetCurrent(spOld);
    // Once the old loader is back, only this test's own reference to the converter may remain.
    EXPECT_EQ(spConverter->GetRefCount(), 1u);
    char* pcName = NiImageLoader::GetPlatformFileName("Textures\\A.dds");
    EXPECT_STREQ(pcName, "Textures\\A.dds");
    // The name comes back as a new array that the caller must delete.
    delete[] pcName;
}

}  // namespace
