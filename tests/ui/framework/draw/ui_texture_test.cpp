#include <gtest/gtest.h>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// Hands out a small image for every file read and counts the reads.
class CountingLoader : public NiImageLoader {
public:
    NiPixelData* ReadImageFile(const char*, NiPixelData*) override
    {
        ++reads;
        return new NiPixelData(4, 2, NiPixelLayout::RGBA32, 1);
    }
    int reads = 0;
};

class UITexturePixels : public ::testing::Test {
protected:
    UITexturePixels() { NiImageLoader::SetCurrent(loader); }
    ~UITexturePixels() override { NiImageLoader::SetCurrent(nullptr); }

    ObjectRef<CountingLoader> loader = new CountingLoader;
};

}  // namespace

// Drawing asks a file texture for its pixels again and again: the file is
// read the first time only.
TEST_F(UITexturePixels, FileIsReadOnceForRepeatedAsks)
{
    ObjectRef<UITexture> spTexture = UITexture::LoadByName("frame.tga");
    ASSERT_TRUE(spTexture);
    const NiPixelData* pkFirst = spTexture->GetPixels();
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(pkFirst->GetWidth(), 4u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(spTexture->GetPixels(), pkFirst);
    EXPECT_EQ(loader->reads, 1);
}

// A texture made from pixels hands those back and reads no file.
TEST_F(UITexturePixels, PixelTextureReadsNoFile)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(8, 8, NiPixelLayout::RGBA32, 1);
    ObjectRef<UITexture> spTexture = UITexture::CreateFromPixels(spPixels);
    ASSERT_TRUE(spTexture);
    EXPECT_EQ(spTexture->GetPixels(), spPixels.Get());
    EXPECT_EQ(loader->reads, 0);
}
