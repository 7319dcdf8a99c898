#pragma once

#include <string>

#include "tests/client/child_process.h"
#include "tests/util/testing/saved_user_folders.h"

// An installation made for one test: "zones/zones.mpk" holding the given
// "zones.dat" (no archive when it is empty), the user folders inside it and
// debug.log open there. The working folder moves into it and back at the end.
class WorldInstall {
public:
    explicit WorldInstall(const std::string& zonesDat);
    ~WorldInstall();
    WorldInstall(const WorldInstall&) = delete;
    WorldInstall& operator=(const WorldInstall&) = delete;

    void WriteUserDat(const std::string& content) const { folder_.Write("user.dat", content); }
    std::string UserDat() const { return folder_.Read("user.dat"); }
    std::string DebugLogText() const { return folder_.Read("debug.log"); }
    std::string File(const std::string& name) const { return folder_.File(name); }
    void Write(const std::string& name, const std::string& content) const { folder_.Write(name, content); }

private:
    TemporaryFolder folder_;
    std::string previousFolder_;
    SavedUserFolders savedFolders_;
};
