/*
 * Tests the texture manager on real files in a temporary folder, together with the name hash, node
 * pool and recursive lock. The manager shares one texture among all users of exactly the same
 * name, counts them, and drops the entry with the last release. The fixture makes the folder the
 * current directory so that plain file names resolve there, and collects critical log lines for
 * comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/render/texture/ni_source_texture.h"
#include "game/render/textures/texture_manager.h"
#include "game/world/log_hooks.h"
#include "tests/game/render/texture_files.h"
#include "tests/util/testing/temp_folder.h"

namespace {

class TextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        // The text is static and outlives each test, so lines left by an earlier one are cleared.
        CriticalLines().clear();
        SetWorldLogWriters(nullptr, [](const char* line) { CriticalLines() += line; });
        manager_ = new TextureManager;
    }
    void TearDown() override {
        // The manager goes while its log writer and files are still in place. The old directory is
        // restored before folder_ is destroyed, which happens only after TearDown.
        manager_ = nullptr;
        SetWorldLogWriters(nullptr, nullptr);
        std::filesystem::current_path(previous_);
    }
    static std::string& CriticalLines() {
        static std::string lines;
        return lines;
    }
    // The name is a writable array, not a literal, because LoadTexture may change its extension in
    // place.
    NiSourceTexture* Load(char* name) { return manager_->LoadTexture(name, true, true); }

    TempFolder folder_;
    std::filesystem::path previous_;
    ObjectRef<TextureManager> manager_;
};

TEST_F(TextureManagerTest, SharesByExactNameAndFreesWithTheLastUser) {
    folder_.WriteBytes("grass.tga", TgaRow(2));
    // Where the file system ignores case this writes the same file again with the same bytes; the
    // manager must still keep two entries.
    folder_.WriteBytes("GRASS.tga", TgaRow(2));
    char name[] = "grass.tga";
    char upper[] = "GRASS.tga";
    NiSourceTexture* first = Load(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Load(name), first);
    EXPECT_EQ(manager_->GetUserCount("grass.tga"), 2);
    NiSourceTexture* other = Load(upper);
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(manager_->GetEntryCount(), 2u);
    manager_->ReleaseTexture("grass.tga");
    EXPECT_EQ(manager_->GetUserCount("grass.tga"), 1);
    manager_->ReleaseTexture("grass.tga");
    EXPECT_EQ(manager_->GetUserCount("grass.tga"), 0);
    EXPECT_EQ(manager_->GetEntryCount(), 1u);
    manager_->ReleaseTexture("grass.tga");   // an extra release does nothing
    manager_->ReleaseTexture("never.tga");   // nor does a name never loaded
    manager_->ReleaseTexture(nullptr);
    EXPECT_EQ(manager_->GetEntryCount(), 1u);
}

TEST_F(TextureManagerTest, MissingFilesAreRefusedAndAGoneFileIsRetriedAsTga) {
    char missing[] = "none.dds";
    EXPECT_EQ(Load(missing), nullptr);
    EXPECT_EQ(CriticalLines(),
              "TextureManager::LoadTexture: Cannot load the texture none.dds (either it doesn't exist or it can't be "
              "read)\n");
    EXPECT_EQ(manager_->GetEntryCount(), 0u);

    folder_.WriteBytes("rock.dds", DdsRow(4));
    folder_.WriteBytes("rock.tga", TgaRow(2));
    char name[] = "rock.dds";
    ASSERT_NE(Load(name), nullptr);
    std::filesystem::remove(folder_ / "rock.dds");
    // The file is looked for again even though the texture is already held. With rock.dds gone its
    // entry is dropped, user and all, and the load goes on under the .tga name, which has the same
    // length and so fits the caller's array.
    EXPECT_NE(Load(name), nullptr);
    EXPECT_STREQ(name, "rock.tga");  // the caller sees the changed name
    EXPECT_EQ(manager_->GetUserCount("rock.dds"), 0);
    EXPECT_EQ(manager_->GetUserCount("rock.tga"), 1);
    // A TGA that went is not retried again.
    std::filesystem::remove(folder_ / "rock.tga");
    EXPECT_EQ(Load(name), nullptr);
    EXPECT_EQ(manager_->GetEntryCount(), 0u);
}

TEST(TextureNameBuckets, HashTakesBytesAsSignedChars) {
    // h = h * 33 + c, c signed; bucket = h (unsigned 32-bit) % 37.
    EXPECT_EQ(TextureManager::BucketOf(""), 0u);
    EXPECT_EQ(TextureManager::BucketOf("a"), 97u % 37u);
    EXPECT_EQ(TextureManager::BucketOf("ab"), (97u * 33u + 98u) % 37u);
    // The byte 0xE9 counts as -23, which wraps to 4294967273 and lands in bucket 21; taken as 233
    // it would land in bucket 11.
    EXPECT_EQ(TextureManager::BucketOf("\xE9"), static_cast<std::uint32_t>(-23) % 37u);
}

TEST(ListNodePool, HandsOutZeroedNodesFromBlocksAndTakesThemBack) {
    ListNodePool& pool = ListNodePool::Shared();
    ListNodePool::Node* node = pool.Allocate();
    EXPECT_EQ(node->next, nullptr);
    EXPECT_EQ(node->item, nullptr);
    // Makes the node's content non-null, so that the zeroing on reuse can be seen.
    node->item = node;
    pool.Free(node);
    EXPECT_EQ(pool.Allocate(), node);  // the freed node comes back first, zeroed
    EXPECT_EQ(node->item, nullptr);
    // The pool is shared and may already own blocks, so only the growth from here is compared.
    const std::uint32_t blocks = pool.BlockCount();
    std::vector<ListNodePool::Node*> nodes;
    for (std::uint32_t i = 0; i < ListNodePool::kBlockNodes - 1; ++i) nodes.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), blocks + 1);
    for (ListNodePool::Node* taken : nodes) pool.Free(taken);
    pool.Free(node);
}

TEST(RecursiveLock, OwnerMayRelockAndOthersCannotUnlock) {
    RecursiveLock lock;
    lock.Lock();
    lock.Lock();
    std::thread([&lock] {
        lock.Unlock();  // not the owner: nothing happens
        EXPECT_FALSE(lock.HeldByCaller());
    }).join();
    EXPECT_TRUE(lock.HeldByCaller());
    lock.Unlock();
    EXPECT_TRUE(lock.HeldByCaller());
    lock.Unlock();
    EXPECT_FALSE(lock.HeldByCaller());
    // This thread would wait forever if the two unlocks had not fully released the lock.
    std::thread([&lock] {
        lock.Lock();
        EXPECT_TRUE(lock.HeldByCaller());
        lock.Unlock();
    }).join();
}

}  // namespace
