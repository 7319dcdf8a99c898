#include "client/startup/user_settings.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/settings/menu_options.h"
#include "game/play/input/key_bindings.h"
#include "platform/file/file_system.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/stream/file_replacement.h"

namespace {

constexpr const char* kSettingsFile = "user.dat";
// Stands in the user folder from the start of a copy until it succeeds; while
// it is there the next start copies again, over whatever user.dat the failed
// start left (the first-run defaults and the adapter).
constexpr const char* kCopyOwedMarker = "user.dat.pending";
// A copy's temporary: this prefix and six characters that make it unique.
constexpr std::string_view kCopyPrefix = "user.dat.copy-";
constexpr std::size_t kUniquePart = 6;

std::string UserPath(const char* name) { return GetFolderPath(kUserFolder, name); }

bool IsCopyTemporary(const std::string& name) {
    return name.size() == kCopyPrefix.size() + kUniquePart && name.starts_with(kCopyPrefix);
}

// A start ended during its copy (a file-size signal) leaves the copy's
// temporary, which nothing else would remove.
void RemoveStaleCopies() {
    std::vector<std::string> entries;
    if (!PathListFolder(GetFolderName(kUserFolder), entries)) return;
    for (const std::string& name : entries) {
        if (IsCopyTemporary(name)) PathRemove(UserPath(name.c_str()).c_str());
    }
}

// Copies into a new file beside the target and renames it into place, so that
// a copy that fails midway (a full disk) leaves no file for later starts to
// take as the copy.
bool CopyInto(const char* from, const char* to) {
    std::FILE* in = PathOpen(from, "rb");
    if (in == nullptr) return false;
    std::string temporary;
    std::FILE* out = PathCreateTemporary(GetFolderName(kUserFolder), std::string(kCopyPrefix).c_str(), temporary);
    bool ok = out != nullptr;
    char buffer[8192];
    std::size_t got = 0;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, got, out) == got;
    if (ok && std::ferror(in)) ok = false;
    std::fclose(in);
    if (out == nullptr) return false;
    if (std::fclose(out) != 0) ok = false;
    if (!ok || !PathRename(temporary.c_str(), to)) {
        PathRemove(temporary.c_str());
        return false;
    }
    return true;
}

// The installation's user.dat into the user folder, owed until a copy has
// succeeded; an installation without one owes nothing.
void TakeInstalledSettings(const std::string& user) {
    const std::string installed = GetFolderPath(kInstallFolder, kSettingsFile);
    const std::string marker = UserPath(kCopyOwedMarker);
    if (!PathExists(installed.c_str())) {
        PathRemove(marker.c_str());
        return;
    }
    if (!PathExists(marker.c_str())) {
        if (std::FILE* file = PathOpen(marker.c_str(), "wb")) std::fclose(file);
    }
    if (CopyInto(installed.c_str(), user.c_str())) PathRemove(marker.c_str());
}

}  // namespace

void PrepareUserSettings() {
    RemoveStaleCopies();
    RemoveLeftoverReplacements(kUserFolder);
    const std::string user = UserPath(kSettingsFile);
    if (!PathExists(user.c_str()) || PathExists(UserPath(kCopyOwedMarker).c_str())) TakeInstalledSettings(user);
    char adapter[257] = "";
    std::FILE* file = PathOpen(user.c_str(), "r");
    const bool readable = file != nullptr;
    if (file != nullptr) std::fclose(file);
    if (readable) IniGetString(user.c_str(), "main", "adapter", adapter, sizeof adapter, "", false);
    if (!readable || adapter[0] == '\0') WriteFirstRunDefaults();
}
