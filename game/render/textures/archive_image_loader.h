#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image/convert/ni_image_converter.h"

class NiByteStream;

// The game's image loader. It reads "archive://<archive>:<entry>" names from
// an archive opened for the one read, "*acache&<kind>&<archive>&<entry>"
// names through the archive cache, and plain names as loose files, which it
// may rewrite through the world's texture aliases, take from the default
// archive, replace by a ".dds" file beside a ".tga" name, or look for in the
// search folder.
class ArchiveImageLoader : public NiImageConverter {
public:
    // One texture alias: a file name (any letter case) and its replacement.
    struct Alias {
        char from[64];
        char to[64];
    };
    static constexpr int kAliasLimit = 100;

    ArchiveImageLoader();
    ~ArchiveImageLoader() override;

    bool ReadImageFileInfo(const char* fileName, NiPixelLayout& layout, bool& mipmapped, std::uint32_t& width,
                           std::uint32_t& height) override;
    NiPixelData* ReadImageFile(const char* fileName, NiPixelData* existing) override;

    // Null clears.
    void SetDefaultArchive(const char* archiveName);
    const char* GetDefaultArchive() const { return defaultArchive_.c_str(); }
    void ClearDefaultArchive() { defaultArchive_.clear(); }
    // Takes the first count entries (at most 100).
    void SetAliasTable(int count, const Alias* entries);
    void ClearAliasTable() { aliases_.clear(); }
    // A folder below the working folder; null clears.
    void SetSearchFolder(const char* folder);
    void ClearSearchFolder() { searchFolder_.clear(); }
    // The name with its file part replaced by the first alias that matches.
    std::string MapName(const char* name) const;

private:
    enum class Source { kCachedArchive, kArchive, kLooseFile };
    struct Location {
        Source source = Source::kLooseFile;
        int kind = 0;
        std::string archive;
        std::string entry;
        std::string path;
        std::string extension;
    };

    Location Locate(const char* fileName, bool acceptCached) const;
    std::string LooseFilePath(const std::string& name, std::string& extension) const;
    // The stream of the location for one reader's attempt; null when the
    // file, archive or entry cannot be read.
    std::unique_ptr<NiByteStream> Open(const Location& location, std::vector<std::uint8_t>& bytes) const;

    std::vector<std::unique_ptr<NiImageReader>> readers_;
    std::string defaultArchive_;
    std::vector<Alias> aliases_;
    std::string searchFolder_;
};
