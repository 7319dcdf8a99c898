#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "tests/support/game_interface.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/saved_user_folders.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/window_registry.h"
#include "util/folders/data_folders.h"

// The demo installation's interface (templates, icon sheets, cursors, skin
// settings, help and the default layout), made by the content pipeline; the
// tests run in it as the client runs in its installation, with the user
// folders beside it. Further descriptions (paths relative to the source tree
// or absolute) join the build. Each suite gets a copy of an installation
// kept in the build tree for its set of descriptions, which the pipeline
// brings up to date under a lock: test programs running side by side build
// it once.
class DemoInstallation {
public:
    explicit DemoInstallation(const std::string& kMoreDescriptions = "")
        : root(std::filesystem::temp_directory_path() / ("ui_manager_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root / "user");
        const std::string kDescriptions =
            "tools/content/areas/interface.toml tools/content/areas/interface_data.toml"
            " tools/content/areas/cursors.toml " + kMoreDescriptions;
        const std::filesystem::path kShared = std::filesystem::path(GAME_BINARY_DIR) / "tests" / "ui_installations" /
                                              std::to_string(std::hash<std::string>{}(kDescriptions));
        std::filesystem::create_directories(kShared);
        std::filesystem::remove_all(root / "install");
        built = CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR + " && flock " + (kShared / "lock").string() +
                               " sh -c '/usr/bin/python3 tools/content --out " + (kShared / "install").string() +
                               " " + kDescriptions + " && cp -a " + (kShared / "install").string() + " " +
                               (root / "install").string() + "'")
                    .Succeeded();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root / "install");
        SetUserFolders((root / "user").c_str(), (root / "user").c_str());
        NiImageLoader::SetCurrent(new NiImageConverter);
    }
    ~DemoInstallation()
    {
        std::filesystem::current_path(previous);
        savedFolders.Restore();
        std::filesystem::remove_all(root);
    }

    std::string UserFile(const std::string& kName) const { return (root / "user" / kName).string(); }

    std::filesystem::path root;
    std::filesystem::path previous;
    SavedUserFolders savedFolders;
    bool built = false;
};

// A test suite over the demo installation, built once for the suite.
class DemoInstallationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pkInstall = new DemoInstallation; }
    static void TearDownTestSuite()
    {
        delete s_pkInstall;
        s_pkInstall = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_pkInstall->built); }

    static inline DemoInstallation* s_pkInstall = nullptr;
};

// The same with a manager made for every test.
class DemoManagerTest : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        manager = MakeGameInterface();
    }

    UILayer* Layer(int iIndex) { return manager->GetLayer(iIndex); }

    std::unique_ptr<InterfaceManager> manager;
};

// The interface as the game creates it, with the game's windows, for every
// test; the manager is the current one.
class DemoInterfaceTest : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        InterfaceStart start;
        start.characterName = "Tester";
        ASSERT_EQ(IFM_Create(start), 1);
        manager = InterfaceManager::Current();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { IFM_Destroy(); }

    InterfaceManager* manager = nullptr;
};
