/*
 * Picks between a loose file and an archive entry, builds the matching stream as a member and
 * shows its block through a view. The member keeps the bytes alive, so it has to last as long as
 * the view does.
 */
#include "util/stream/text_source.h"

#include "util/stream/archive_entry_stream.h"
#include "util/stream/file_stream.h"
#include "util/text/bounded_text.h"

#include <cstring>

namespace {

constexpr std::size_t kJoinedPathSize = 256;

// Formatting a null pointer with "%s" is undefined, so null counts as an empty text.
const char* OrEmpty(const char* text) {
    return text ? text : "";
}

}  // namespace

TextSource::TextSource(const char* name, const char* archivePath, bool loose, const char* folder) {
    if (loose) {
        char path[kJoinedPathSize];
        // No separator is added here: folder "data" and name "a.txt" give "dataa.txt", so the
        // folder must bring its own.
        FormatBounded(path, sizeof(path), "%s%s", OrEmpty(folder), OrEmpty(name));
        OpenLoose(path);
        return;
    }
    entryStream_ = std::make_unique<ArchiveEntryStream>(name, archivePath);
    InitView(*entryStream_);
}

TextSource::TextSource(const char* name, ArchiveFile* archive, bool loose, const char* folder) {
    if (loose) {
        const char* base = OrEmpty(folder);
        std::size_t length = std::strlen(base);
        // An empty folder means the working folder, not the root.
        bool separated = length == 0 || base[length - 1] == '/' || base[length - 1] == '\\';
        char path[kJoinedPathSize];
        // "data" and "data/" both lead to "data/a.txt", and an empty folder gives "a.txt".
        FormatBounded(path, sizeof(path), separated ? "%s%s" : "%s/%s", base, OrEmpty(name));
        OpenLoose(path);
        return;
    }
    entryStream_ = std::make_unique<ArchiveEntryStream>(name, archive);
    InitView(*entryStream_);
}

TextSource::~TextSource() {
    // The members go before the base class does, so the view is dropped while their block still
    // exists.
    Init(nullptr, 0, false);
}

void TextSource::OpenLoose(const char* path) {
    fileStream_ = std::make_unique<FileStream>(path);
    InitView(*fileStream_);
}
