#pragma once

#include "util/stream/memory_stream.h"

#include <memory>

class ArchiveEntryStream;
class ArchiveFile;
class FileStream;

// A text read either as a loose file or as an archive entry, chosen by a flag.
// The stream part shows whichever of the two was made; it is empty when the
// file or the entry could not be read.
class TextSource : public MemoryStream {
public:
    // Loose: the file folder and name joined with "%s%s". Otherwise the entry
    // name of the archive at archivePath.
    TextSource(const char* name, const char* archivePath, bool loose, const char* folder);

    // Loose: the file folder and name joined with one '/' unless the folder is
    // empty or already ends in a separator. Otherwise the entry of the open
    // archive.
    TextSource(const char* name, ArchiveFile* archive, bool loose, const char* folder);

    ~TextSource() override;

    // True when the text was read.
    bool IsOpened() const { return HasData(); }

private:
    void OpenLoose(const char* path);

    std::unique_ptr<ArchiveEntryStream> entryStream_;
    std::unique_ptr<FileStream> fileStream_;
};
