/*
 * Splits the input at its first two newlines and runs the pieces through the loader's alias table,
 * the cache name split, the extension finder and the path resolver, aborting when a result breaks
 * its bound. The two alias texts are used again as the resolver's constructor argument and base
 * folder, so one input steers every stage.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/object/object_ref.h"
#include "game/render/textures/archive_image_loader.h"
#include "game/render/textures/image_names.h"
#include "game/render/textures/texture_manager.h"
#include "game/render/textures/texture_path_resolver.h"

// Image names as models and tables give them: the alias rewrite, the cache
// name split, the extension and the resolver's candidates. The input is
// "<from>\n<to>\n<name>".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t first = text.find('\n');
    // Without a first newline, second becomes npos too, so one test covers both.
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos) return 0;
    ArchiveImageLoader::Alias alias{};
    // alias starts zeroed and each copy leaves the last byte alone, so an overlong text is cut but
    // still terminated.
    std::strncpy(alias.from, text.substr(0, first).c_str(), sizeof alias.from - 1);
    std::strncpy(alias.to, text.substr(first + 1, second - first - 1).c_str(), sizeof alias.to - 1);
    const std::string name = text.substr(second + 1);

    static ObjectRef<ArchiveImageLoader> loader = new ArchiveImageLoader;
    loader->SetAliasTable(1, &alias);
    const std::string mapped = loader->MapName(name.c_str());
    if (mapped.size() > name.size() + sizeof alias.to) std::abort();

    int kind = 0;
    std::string archive, entry;
    if (SplitCacheName(name, kind, archive, entry) && (archive.empty() || entry.empty())) std::abort();
    const std::string extension = FileExtension(name);
    if (!extension.empty() && extension[0] != '.') std::abort();
    TextureManager::BucketOf(name.c_str());

    TexturePathResolver resolver(alias.to);
    resolver.SetName(name.c_str());
    resolver.SetBaseFolder(alias.from);
    resolver.Reset();
    char path[NiPathResolver::kMaxPath];
    int candidates = 0;
    while (resolver.Next(path)) {
        // A seventh candidate aborts, which also stops a resolver that never runs out.
        if (std::memchr(path, '\0', sizeof path) == nullptr || ++candidates > 6) std::abort();
    }
    return 0;
}
