#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"
#include "game/world/log_hooks.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

// The render set-up started by InitRender on a recording device of a chosen
// caps profile, with the user folders in a temporary folder and hooks that
// record what the render side asks of the client.
class RenderSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
        Hooks() = {};
        RenderHooks hooks;
        hooks.windowedMode = [] { return Hooks().windowed; };
        hooks.testAdapterQuirk = [](int bit) { return Hooks().quirks.count(bit) != 0; };
        hooks.detectSystemAndAdapter = [] { ++Hooks().adapterReports; };
        hooks.drawInterface = [] { ++Hooks().interfaceDraws; };
        hooks.crashSection = [](const char* tag) { Hooks().crashSections += std::string(tag ? tag : "-") + ","; };
        SetRenderHooks(hooks);
        SetWorldLogWriters([](const char* line) { Hooks().debugLog += line; }, nullptr);
    }
    void TearDown() override {
        DestroySceneRoot();
        DestroyRenderer();
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
        SetRenderHooks({});
        SetWorldLogWriters(nullptr, nullptr);
        savedFolders_.Restore();
    }

    // Installs the recording device; the call log starts empty.
    void UseDevice(const D3DCAPS9& caps, const DeviceFaults& faults = {}) {
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(caps, &log_, faults);
        NiDX9Renderer::LibraryStartup();
        log_.Clear();
    }
    int Start(int width = 64, int height = 64) { return InitRender(width, height, 16); }

    struct HookRecord {
        int windowed = 1;
        std::set<int> quirks;
        int adapterReports = 0;
        int interfaceDraws = 0;
        std::string debugLog;
        std::string crashSections;
        // What the debug text overlay saw of the set-up when it was destroyed.
        std::string teardown;
    };
    static HookRecord& Hooks() {
        static HookRecord record;
        return record;
    }

    TempFolder folder_;
    SavedUserFolders savedFolders_;
    CallLog log_;
};
