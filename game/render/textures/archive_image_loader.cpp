/*
 * Turns an image name into pixels or header data. Locate maps the name through the aliases and
 * decides whether it means a cached archive, an archive opened for one read, or a loose file. The
 * extension found there selects the readers, and Open supplies each matching reader with its own
 * stream. The default archive, aliases and search folder are settings that affect later reads.
 */
#include "game/render/textures/archive_image_loader.h"

#include <strings.h>

#include <cstring>

#include "engine/core/stream/ni_memory_stream.h"
#include "engine/render/image/readers/ni_bmp_reader.h"
#include "engine/render/image/readers/ni_dds_reader.h"
#include "engine/render/image/readers/ni_nif_image_reader.h"
#include "engine/render/image/readers/ni_sgi_reader.h"
#include "engine/render/image/readers/ni_tga_reader.h"
#include "game/render/textures/archive_cache.h"
#include "game/render/textures/image_names.h"
#include "platform/file/file_system.h"
#include "util/archive/archive_file.h"
#include "util/archive/archive_path.h"
#include "util/text/bounded_text.h"

namespace {

constexpr const char* kCachePrefix = "*acache";
// The length leaves out the terminating null, so the comparison in Locate tests only the start of
// the name.
constexpr std::size_t kCachePrefixLength = 7;
constexpr std::size_t kNameLimit = 255;

}  // namespace

// Reads try the readers in this order, and the first that accepts the extension and succeeds
// supplies the result.
ArchiveImageLoader::ArchiveImageLoader() {
    readers_.push_back(std::make_unique<NiBmpReader>());
    readers_.push_back(std::make_unique<NiDdsReader>());
    readers_.push_back(std::make_unique<NiSgiReader>());
    readers_.push_back(std::make_unique<NiTgaReader>());
    readers_.push_back(std::make_unique<NiNifImageReader>());
}

ArchiveImageLoader::~ArchiveImageLoader() = default;

void ArchiveImageLoader::SetDefaultArchive(const char* archiveName) {
    defaultArchive_ = archiveName != nullptr ? std::string(archiveName).substr(0, kNameLimit) : std::string();
}

// The old table is dropped first, so null entries leave no aliases. The entries are copied, and
// the caller's array need not outlive the call.
void ArchiveImageLoader::SetAliasTable(int count, const Alias* entries) {
    aliases_.clear();
    if (entries == nullptr) return;
    for (int i = 0; i < count && i < kAliasLimit; ++i) {
        Alias alias{};
        CopyBounded(alias.from, sizeof alias.from, entries[i].from);
        CopyBounded(alias.to, sizeof alias.to, entries[i].to);
        aliases_.push_back(alias);
    }
}

void ArchiveImageLoader::SetSearchFolder(const char* folder) {
    searchFolder_ = folder != nullptr ? std::string(folder).substr(0, kNameLimit) : std::string();
}

// Folder and extension are kept and only the part between them is compared: with an alias from
// "stone" to "granite", "textures/Stone.tga" becomes "textures/granite.tga". The first match ends
// the search, so a replacement is not mapped again.
std::string ArchiveImageLoader::MapName(const char* name) const {
    std::string mapped = name != nullptr ? name : "";
    if (aliases_.empty()) return mapped;
    const std::size_t slash = mapped.find_last_of("/\\");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string extension = FileExtension(mapped);
    const std::string file = mapped.substr(start, mapped.size() - start - extension.size());
    for (const Alias& alias : aliases_) {
        if (strcasecmp(file.c_str(), alias.from) == 0) return mapped.substr(0, start) + alias.to + extension;
    }
    return mapped;
}

// For "a.tga" the order is "a.dds", "a.tga", then the search folder's "a.dds" and "a.tga". The
// extension is changed along with the path, since it decides which reader gets the file. When
// nothing exists the plain name is returned and opening it is left to fail.
std::string ArchiveImageLoader::LooseFilePath(const std::string& name, std::string& extension) const {
    if (strcasecmp(extension.c_str(), ".tga") == 0) {
        const std::string dds = WithDdsExtension(name);
        if (PathExists(dds.c_str())) {
            extension = ".dds";
            return dds;
        }
    }
    if (PathExists(name.c_str()) || searchFolder_.empty()) return name;
    const std::string inFolder = ".//" + searchFolder_ + "//" + name;
    // Inside the search folder a ".dds" file is preferred for every name, not just for ".tga"
    // ones.
    const std::string dds = WithDdsExtension(inFolder);
    if (PathExists(dds.c_str())) {
        extension = ".dds";
        return dds;
    }
    return PathExists(inFolder.c_str()) ? inFolder : name;
}

// The tests run from the most explicit form to the least. Once a default archive is set, a plain
// name is looked up only there, and loose files are not tried. With acceptCached false, a cache
// name gets no special treatment and goes on to the later tests.
ArchiveImageLoader::Location ArchiveImageLoader::Locate(const char* fileName, bool acceptCached) const {
    Location location;
    const std::string name = MapName(fileName);
    if (acceptCached && strncasecmp(name.c_str(), kCachePrefix, kCachePrefixLength) == 0) {
        location.source = Source::kCachedArchive;
        // A failed split may have filled some outputs, so all are cleared; the empty entry then
        // makes Open return null.
        if (!SplitCacheName(name, location.kind, location.archive, location.entry)) {
            location.kind = 0;
            location.archive.clear();
            location.entry.clear();
        }
        location.extension = FileExtension(location.entry);
    } else if (IsArchivePath(name.c_str())) {
        location.source = Source::kArchive;
        const std::string rest = name.substr(std::strlen(kArchivePathPrefix));
        const std::size_t colon = rest.find(':');
        location.archive = rest.substr(0, colon);
        location.entry = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
        location.extension = FileExtension(location.entry);
    } else if (!defaultArchive_.empty()) {
        location.source = Source::kArchive;
        location.archive = defaultArchive_;
        location.entry = name;
        location.extension = FileExtension(name);
    } else {
        location.extension = FileExtension(name);
        location.path = LooseFilePath(name, location.extension);
    }
    return location;
}

// For archive sources the entry is copied into the caller's bytes, because ownArchive is destroyed
// on return. The caller must keep bytes alive and unchanged for as long as it uses the stream.
std::unique_ptr<NiByteStream> ArchiveImageLoader::Open(const Location& location,
                                                       std::vector<std::uint8_t>& bytes) const {
    if (location.source == Source::kLooseFile) return OpenImageFile(location.path.c_str());
    if (location.entry.empty()) return nullptr;
    std::uint32_t size = 0;
    const std::uint8_t* entry = nullptr;
    ArchiveFile ownArchive;
    if (location.source == Source::kCachedArchive) {
        // This opens the archive if it is not cached yet and otherwise keeps its expiry setting.
        // The fetch that follows resets the idle time, so archives in use do not expire.
        OpenCachedArchive(location.kind, kArchiveExpiryKept, location.archive.c_str());
        ArchiveFile* cached = GetCachedArchive(location.archive.c_str());
        if (cached == nullptr) return nullptr;
        entry = cached->ReadEntry(location.entry.c_str(), &size);
    } else {
        if (!ownArchive.Open(location.archive.c_str(), true)) return nullptr;
        entry = ownArchive.ReadEntry(location.entry.c_str(), &size);
    }
    if (entry == nullptr) return nullptr;
    // The entry's bytes live in a buffer the next archive read reuses.
    bytes.assign(entry, entry + size);
    return std::make_unique<NiMemoryStream>(reinterpret_cast<const char*>(bytes.data()), size);
}

bool ArchiveImageLoader::ReadImageFileInfo(const char* fileName, NiPixelLayout& layout, bool& mipmapped,
                                           std::uint32_t& width, std::uint32_t& height) {
    if (fileName == nullptr) return false;
    // Header queries pass false here, so the "*acache" form is recognised only by ReadImageFile.
    const Location location = Locate(fileName, false);
    for (const std::unique_ptr<NiImageReader>& reader : readers_) {
        if (!reader->CanRead(location.extension.c_str())) continue;
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<NiByteStream> stream = Open(location, bytes);
        // The location is the same for every reader, so a failure to open ends the search instead
        // of moving on to the next one.
        if (!stream) return false;
        if (reader->ReadHeader(*stream, width, height, layout, mipmapped)) return true;
    }
    return false;
}

NiPixelData* ArchiveImageLoader::ReadImageFile(const char* fileName, NiPixelData* existing) {
    if (fileName == nullptr) return nullptr;
    const Location location = Locate(fileName, true);
    for (const std::unique_ptr<NiImageReader>& reader : readers_) {
        if (!reader->CanRead(location.extension.c_str())) continue;
        // Declared before the stream so that it is destroyed after it. Both are made anew for each
        // reader, as a failed attempt may already have consumed part of the stream.
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<NiByteStream> stream = Open(location, bytes);
        if (!stream) return nullptr;
        if (NiPixelData* pixels = reader->Read(*stream, existing)) return pixels;
    }
    return nullptr;
}
