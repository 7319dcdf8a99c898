/*
 * Caches source textures in a chained hash table whose links are pool nodes: each node carries its
 * own copy of the name and an Entry with the texture and its user count. Find hands back the
 * address of the pointer that leads to a node, which lets Remove unlink it without walking the
 * chain again. A miss in LoadTexture inserts an entry with no users and then runs on into the path
 * that serves hits, where the user is counted or the entry is dropped again.
 */
#include "game/render/textures/texture_manager.h"

#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/world/log_hooks.h"
#include "platform/file/file_system.h"

struct TextureManager::Entry {
    int users = 0;
    ObjectRef<NiSourceTexture> texture;
};

namespace {

bool Readable(const char* name) {
    std::FILE* file = PathOpen(name, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

TextureManager::TextureManager() = default;

TextureManager::~TextureManager() {
    // Remove stores the node's successor through the link it gets, so passing the bucket head
    // itself moves the loop forward. Entries go whatever their user count.
    for (ListNodePool::Node*& head : buckets_) {
        while (head != nullptr) Remove(&head);
    }
}

std::uint32_t TextureManager::BucketOf(const char* name) {
    std::uint32_t hash = 0;
    // The sum wraps modulo 2^32, and bytes above 127 count as negative. "ab" gives 97 * 33 + 98 =
    // 3299, and 3299 % 37 is bucket 6.
    for (const char* c = name; *c != '\0'; ++c) hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(*c));
    return hash % kBuckets;
}

ListNodePool::Node** TextureManager::Find(const char* name) const {
    auto** link = const_cast<ListNodePool::Node**>(&buckets_[BucketOf(name)]);
    while (*link != nullptr && std::strcmp(static_cast<const char*>((*link)->item), name) != 0) link = &(*link)->next;
    return *link != nullptr ? link : nullptr;
}

// The link must lead to a node. The successor is read before the node goes back to the pool, and
// deleting the Entry gives up its texture reference.
void TextureManager::Remove(ListNodePool::Node** link) {
    ListNodePool::Node* node = *link;
    *link = node->next;
    delete[] static_cast<char*>(node->item);
    delete static_cast<Entry*>(node->value);
    ListNodePool::Shared().Free(node);
    --count_;
}

NiSourceTexture* TextureManager::LoadTexture(char* name, bool mipmap, bool checkFile) {
    if (name == nullptr) return nullptr;
    ListNodePool::Node** link = Find(name);
    if (link == nullptr) {
        if (checkFile && !Readable(name)) {
            WorldCriticalLog(
                "TextureManager::LoadTexture: Cannot load the texture %s (either it doesn't exist or it can't be "
                "read)\n",
                name);
            return nullptr;
        }
        auto* entry = new Entry;
        NiTexturePrefs prefs;
        prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
        prefs.m_eMipMapped = mipmap ? NiTexturePrefs::MIPMAP_YES : NiTexturePrefs::MIPMAP_NO;
        prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
        entry->texture = NiSourceTexture::CreateFromFile(name, prefs);
        ListNodePool::Node* node = ListNodePool::Shared().Allocate();
        const std::size_t length = std::strlen(name);
        // The table needs its own copy of the name, since the caller's buffer can be rewritten by
        // the "tga" retry below.
        auto* key = new char[length + 1];
        std::memcpy(key, name, length + 1);
        node->item = key;
        node->value = entry;
        ListNodePool::Node*& head = buckets_[BucketOf(name)];
        node->next = head;
        head = node;
        ++count_;
        // The new node was put at the front of its chain, so the bucket head is its link.
        link = &buckets_[BucketOf(name)];
    }
    auto* entry = static_cast<Entry*>((*link)->value);
    // With checkFile the disk is asked on hits too, so a cached texture whose file is gone is not
    // handed out.
    if (entry->texture && (!checkFile || Readable(name))) {
        ++entry->users;
        return entry->texture;
    }
    const std::size_t length = std::strlen(name);
    // "rock.dds" has 'd' at length - 3 and becomes "rock.tga"; there the 't' stops a second retry,
    // which ends the recursion.
    if (entry->texture && length >= 3 && name[length - 3] != 't') {
        // The file went away since it was loaded: try the same name as a TGA.
        Remove(link);
        std::memcpy(name + length - 3, "tga", 3);
        return LoadTexture(name, mipmap, checkFile);
    }
    Remove(link);
    return nullptr;
}

void TextureManager::ReleaseTexture(const char* name) {
    if (name == nullptr) return;
    ListNodePool::Node** link = Find(name);
    if (link == nullptr) return;
    auto* entry = static_cast<Entry*>((*link)->value);
    if (entry->users > 0) --entry->users;
    // After a "tga" retry the entry is filed under the rewritten name, so a release has to pass
    // the buffer as LoadTexture left it.
    if (entry->users == 0) Remove(link);
}

int TextureManager::GetUserCount(const char* name) const {
    ListNodePool::Node** link = name != nullptr ? Find(name) : nullptr;
    return link != nullptr ? static_cast<const Entry*>((*link)->value)->users : 0;
}
