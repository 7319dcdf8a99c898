/*
 * Replaces a file by writing a temporary and renaming it over the old name, and clears away
 * temporaries that an interrupted run left behind. The cleanup knows them by name alone, so it
 * must not run while a replacement in the same folder is under way.
 */
#include "util/stream/file_replacement.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/file_system.h"
#include "util/folders/data_folders.h"

namespace {

// The name the replacements' temporaries are made with.
constexpr std::string_view kTemporaryPrefix = "tmp";
constexpr std::size_t kUniquePart = 6;

// Nine characters in all: "tmpA1b2C3" matches, while "tmp12345" and "tmp_12345" do not.
bool IsReplacementTemporary(const std::string& name) {
    if (name.size() != kTemporaryPrefix.size() + kUniquePart || !name.starts_with(kTemporaryPrefix)) return false;
    for (std::size_t i = kTemporaryPrefix.size(); i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
    }
    return true;
}

}  // namespace

bool ReplaceFile(const char* name, const FileContentWriter& write) {
    std::string temporary;
    std::FILE* file = PathCreateReplacement(name, temporary);
    if (file == nullptr) return false;
    write(file);
    // The order matters: the content has to be on the disk before the rename, or a crash could
    // leave the final name on an incomplete file. Closing can report a failure as well, so the
    // rename waits for its result.
    bool ok = std::ferror(file) == 0 && PathSyncFile(file);
    if (std::fclose(file) != 0) ok = false;
    if (ok && PathRename(temporary.c_str(), name)) return true;
    PathRemove(temporary.c_str());
    return false;
}

void RemoveLeftoverReplacements(int folderNumber) {
    const std::string folder = GetFolderName(folderNumber);
    std::vector<std::string> entries;
    if (!PathListFolder(folder.c_str(), entries)) return;
    for (const std::string& entry : entries) {
        if (!IsReplacementTemporary(entry)) continue;
        const std::string path = GetFolderPath(folderNumber, entry.c_str());
        // A folder whose name happens to fit the pattern is kept.
        if (!PathIsFolder(path.c_str())) PathRemove(path.c_str());
    }
}
