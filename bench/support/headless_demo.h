#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/start/ni_engine_start.h"
#include "game/render/setup/render_setup.h"
#include "util/folders/data_folders.h"

// Makes the demo installation named by GAME_DEMO_INSTALL (tools/content
// --out <folder>; the file marker must be in it) the working folder, gives
// the program its own user folders in the temporary folder, and starts the
// engine and the headless renderer at width x height. False, with the state
// skipped for the reason, when any of it fails.
inline bool StartHeadlessDemo(benchmark::State& state, const char* marker, const char* userFolder, int width,
                              int height)
{
    const char* install = std::getenv("GAME_DEMO_INSTALL");
    if (install == nullptr || !std::filesystem::exists(std::filesystem::path(install) / marker)) {
        state.SkipWithError("GAME_DEMO_INSTALL does not name a demo installation");
        return false;
    }
    std::filesystem::current_path(install);
    const std::string user = (std::filesystem::temp_directory_path() / userFolder).string();
    std::filesystem::create_directories(user);
    SetUserFolders(user.c_str(), user.c_str());
    NiStartEngine();
    if (InitRender(width, height, 0) == 0) {
        state.SkipWithError("no headless renderer");
        return false;
    }
    return true;
}
