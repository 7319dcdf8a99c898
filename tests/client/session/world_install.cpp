/*
 * Lays out a temporary installation, moves the process into it and undoes this on destruction. The
 * working folder and user folders are process-wide, so two installations should not overlap.
 */
#include "tests/client/session/world_install.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "client/diagnostics/diagnostic_logs.h"
#include "tools/mpk_writer.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

WorldInstall::WorldInstall(const std::string& zonesDat)
    : previousFolder_(std::filesystem::current_path().string()) {
    if (!zonesDat.empty()) {
        const std::vector<std::uint8_t> archive =
            BuildMpk("zones.mpk", {{"zones.dat", std::vector<std::uint8_t>(zonesDat.begin(), zonesDat.end())}});
        folder_.Write("zones/zones.mpk", std::string(archive.begin(), archive.end()));
    }
    // The move comes before the log is opened, so debug.log is created inside the temporary
    // folder.
    std::filesystem::current_path(folder_.Path());
    SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    OpenDebugLog();
}

WorldInstall::~WorldInstall() {
    // Members are destroyed after this body, so the log is closed and the working folder left
    // while folder_ still exists.
    CloseLogs();
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    savedFolders_.Restore();
    std::filesystem::current_path(previousFolder_);
}
