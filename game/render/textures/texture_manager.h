#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "game/render/textures/list_node_pool.h"

class NiSourceTexture;

// Shares source textures loaded by file name: the first request loads the
// file, later requests of the same name (exact bytes: names differing in
// letter case are different textures) return it and count a user; the last
// release frees it.
class TextureManager : public NiCountedObject {
public:
    static constexpr std::uint32_t kBuckets = 37;

    TextureManager();
    ~TextureManager() override;
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The texture of the name, or null. With checkFile, a file that cannot be read gives
    // null and a critical.log line; a name whose file has gone since it was
    // loaded is tried once more with the extension "tga", written back into
    // the caller's buffer.
    virtual NiSourceTexture* LoadTexture(char* name, bool mipmap, bool checkFile);
    // One user less; the texture is freed with its last user.
    virtual void ReleaseTexture(const char* name);

    // The users of the name, 0 when it is not loaded.
    int GetUserCount(const char* name) const;
    std::uint32_t GetEntryCount() const { return count_; }
    // The bucket of a name: h = h * 33 + c over its bytes as signed chars.
    static std::uint32_t BucketOf(const char* name);

private:
    struct Entry;
    ListNodePool::Node** Find(const char* name) const;
    void Remove(ListNodePool::Node** link);

    ListNodePool::Node* buckets_[kBuckets] = {};
    std::uint32_t count_ = 0;
};
