/*
 * Builds the two user folder paths level by level, creating each level on the way, and registers
 * them once both exist. The application-data path gets one level more than the documents path,
 * named by ChooseContentFolder. That choice reads the installed-content flags, so the content has
 * to be probed before InitUserFolders runs.
 */
#include "client/startup/user_folders.h"

#include <cstring>
#include <string>

#include "client/state/installed_content.h"
#include "platform/file/file_system.h"
#include "platform/file/user_folders.h"
#include "platform/window/message_box.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/text/bounded_text.h"

namespace {

constexpr const char* kFolderTitle = "User folder was not initialized";

// Appends one folder to the path and creates it.
bool AppendFolder(std::string& path, const char* name) {
    path += "/";
    path += name;
    // Creating one level per call means the parent is already there when the next name is
    // appended.
    return EnsureFolder(path.c_str());
}

// A single folder name: not empty, not "." or "..", no separators, so that
// the setting cannot lead out of the user folder.
bool IsPlainFolderName(const char* name) {
    if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    // A value such as "a/b" or "C:" is refused here, whichever separator it uses.
    return std::strpbrk(name, "/\\:") == nullptr;
}

}  // namespace

bool EnsureFolder(const char* path) {
    // A null path skips the creation and takes the failure branch, where the message shows an
    // empty name.
    if (path != nullptr && PathMakeFolder(path)) return true;
    char text[1024];
    FormatBounded(text, sizeof text,
                  "Embervale was unable to create the\n%s directory.\nYou may need to change your security settings.\n",
                  path != nullptr ? path : "");
    MessageBox(nullptr, text, kFolderTitle, MB_OK | MB_ICONINFORMATION);
    return false;
}

void ChooseContentFolder(char* out, int outSize) {
    char settings[64] = "";
    const std::string pathsFile = GetFolderPath(kInstallFolder, "paths.dat");
    IniGetString(pathsFile.c_str(), "paths", "settings", settings, sizeof settings, "", false);
    const char* folder = settings;
    // An unset or refused value, such as "..", falls back to the installed content. The loading
    // content is tested first, so it wins when both flags are set.
    if (!IsPlainFolderName(settings)) {
        if (InstalledContent().quendralLoadingPresent != 0)
            folder = "Quendral";
        else if (InstalledContent().ashcrownContent != 0)
            folder = "Ashcrown";
        else
            folder = "Skellmoor";
    }
    CopyBounded(out, static_cast<std::size_t>(outSize), folder);
}

bool InitUserFolders() {
    std::string appData = GetAppDataFolder();
    if (appData.empty()) {
        MessageBox(nullptr,
                   "Embervale was unable to get the path to\nyour Application Data directory.  You may need to\n"
                   "change your security settings.\n",
                   kFolderTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The || stops at the first level that fails, and EnsureFolder has then already told the user.
    if (!AppendFolder(appData, "Halbrook") || !AppendFolder(appData, "Embervale")) return false;
    char content[64];
    // This buffer is as large as the one the setting is read into, so a name that fits there is
    // not cut here.
    ChooseContentFolder(content, sizeof content);
    if (!AppendFolder(appData, content)) return false;

    std::string documents = GetDocumentsFolder();
    if (documents.empty()) {
        MessageBox(nullptr,
                   "Embervale was unable to get the path to\nyour My Documents directory.  You may need to\n"
                   "change your security settings.\n",
                   kFolderTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!AppendFolder(documents, "Halbrook") || !AppendFolder(documents, "Embervale")) return false;
    // Registration comes last, so a failure above leaves neither path registered.
    SetUserFolders(appData.c_str(), documents.c_str());
    return true;
}
