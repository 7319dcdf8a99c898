/*
 * Tests the helpers an object stream works with: its texture palette, its path resolver and the
 * block group that hands out memory. Ownership is observed through reference counts and a
 * destructor counter.
 */
#include <gtest/gtest.h>

#include "engine/core/stream/ni_block_group.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/core/stream/ni_texture_palette.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

TEST(StreamServices, TexturePaletteHoldsTexturesByName)
{
    NiObjectStream kStream;
    ObjectRef<NiSourceTexture> spTexture = new NiSourceTexture;
    EXPECT_EQ(kStream.FindTexture("rock.tga"), nullptr);
    kStream.StoreTexture("rock.tga", spTexture);
    EXPECT_EQ(kStream.FindTexture("rock.tga"), spTexture.Get());
    // One reference is the local one and the other belongs to the stream's palette. Replacing the
    // palette below releases it.
    EXPECT_EQ(spTexture->GetRefCount(), 2u);
    ObjectRef<NiTexturePalette> spPalette = new NiTexturePalette(true);
    kStream.SetTexturePalette(spPalette);
    EXPECT_EQ(spTexture->GetRefCount(), 1u);
    EXPECT_EQ(kStream.FindTexture("rock.tga"), nullptr);
    EXPECT_TRUE(kStream.GetTexturePalette()->GetSearchGlobalList());
    kStream.SetTexturePalette(nullptr);
    // With no palette set, a store is dropped and the lookup finds nothing.
    kStream.StoreTexture("rock.tga", spTexture);
    EXPECT_EQ(kStream.FindTexture("rock.tga"), nullptr);
}

class CountingResolver : public NiPathResolver {
public:
    explicit CountingResolver(int& iDestroyed) : m_iDestroyed(iDestroyed) {}
    ~CountingResolver() override { ++m_iDestroyed; }

private:
    int& m_iDestroyed;
};

TEST(StreamServices, StreamOwnsItsPathResolver)
{
    // Declared outside the block because the resolvers write to it from their destructors, the
    // last one when the stream ends.
    int iDestroyed = 0;
    {
        NiObjectStream kStream;
        kStream.SetPathResolver(new CountingResolver(iDestroyed));
        kStream.SetPathResolver(nullptr);
        // Setting null leaves the first resolver in place. It is destroyed when the second one
        // replaces it.
        EXPECT_EQ(iDestroyed, 0);
        kStream.SetPathResolver(new CountingResolver(iDestroyed));
        EXPECT_EQ(iDestroyed, 1);
    }
    EXPECT_EQ(iDestroyed, 2);
}

TEST(StreamServices, BlockGroupCarvesAlignedBlocksWithinItsSize)
{
    NiBlockGroup* pkGroup = new NiBlockGroup(16);
    pkGroup->AddUser();
    char* pcFirst = static_cast<char*>(pkGroup->Carve(6));
    ASSERT_NE(pcFirst, nullptr);
    char* pcSecond = static_cast<char*>(pkGroup->Carve(8));
    // The 6 bytes are rounded up to 8, so the second block starts at offset 8 and fills the
    // 16-byte group.
    EXPECT_EQ(pcSecond, pcFirst + 8);
    EXPECT_EQ(pkGroup->Carve(1), nullptr);
    pkGroup->SetSize(1000);
    // Raising the size after carving has begun gives no more room.
    EXPECT_EQ(pkGroup->Carve(100), nullptr);
    pkGroup->RemoveUser();

    NiBlockGroup kEmpty(0);
    EXPECT_EQ(kEmpty.Carve(0), nullptr);
}

}  // namespace
