/*
 * Builds a temporary installation, makes it the working folder of the whole process and points the
 * user folders into it; the destructor moves back and deletes the tree. Because settings reads are
 * cached, the constructor and both write methods reset the cache last, so that the next read sees
 * the files as they are now.
 */
#include "tests/support/settings_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void ResetIniCache() {
    char unused[2];
    // Called for its effect on the cache alone; the text it may put in the buffer is dropped.
    IniGetString(nullptr, nullptr, nullptr, unused, sizeof(unused), nullptr, false);
}

}  // namespace

SettingsFolder::SettingsFolder() {
    // mkdtemp writes the folder's final name over the X letters, so this must be a writable array
    // and not a literal.
    char pattern[] = "/tmp/objects_settings_XXXXXX";
    root_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path().string();
    std::filesystem::create_directories(root_ + "/user");
    std::filesystem::create_directories(root_ + "/docs");
    std::filesystem::current_path(root_);
    SetUserFolders((root_ + "/user").c_str(), (root_ + "/docs").c_str());
    ResetIniCache();
}

SettingsFolder::~SettingsFolder() {
    ResetIniCache();
    // The process leaves the folder before it is removed, so that it is not left in a deleted
    // working folder.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
}

void SettingsFolder::WriteInstallFile(const std::string& name, const std::string& text) const {
    WriteText(InstallFile(name), text);
    ResetIniCache();
}

void SettingsFolder::WriteUserFile(const std::string& name, const std::string& text) const {
    WriteText(UserFile(name), text);
    ResetIniCache();
}

std::string SettingsFolder::ReadUserFile(const std::string& name) const {
    std::ifstream file(UserFile(name), std::ios::binary);
    std::ostringstream text;
    // A missing file reads as empty text; binary mode keeps line ends as they were written.
    text << file.rdbuf();
    return text.str();
}
