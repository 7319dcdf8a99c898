/*
 * Starts the client's real entry point in a child process on a throwaway installation and judges
 * it by its exit status, its error output and the files it leaves. SetUp writes the installation
 * and points the lock folder into the test's own folder. Run moves the child into that
 * installation, sets its environment and calls WinMain, and the test process then reads what was
 * written. Between two Run calls of one test, state passes through those files and the named
 * locks, which is what the tests of repeated starts build on.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "client/guard/instance_guard.h"
#include "client/startup/win_main.h"
#include "game/play/input/input_state.h"
#include "platform/process/named_lock.h"
#include "tests/client/child_process.h"

namespace {

// An installation, user folders and a lock folder made for one test; the
// client runs in a child process on them, headless, and closes its window
// after a moment.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.Write("inst/main.dat", "[files]\nlanguage=0\n[socket]\naddress=127.0.0.1\nstream_port=10622\nsid=0\n");
        root_.Write("inst/user.dat", "[main]\nwindowed=0\n");
        // Set in the test process and not inside Run, because some tests take named locks
        // themselves and must meet the child's locks in the same folder.
        setenv("GAME_LOCK_DIR", root_.File("locks").c_str(), 1);
    }
    void TearDown() override { unsetenv("GAME_LOCK_DIR"); }

    // fileSizeLimit stands in for a full disk: no file grows past it; with
    // killAtLimit a write past it ends the process instead of failing.
    ChildResult Run(std::vector<std::string> arguments = {}, const char* answer = nullptr,
                    rlim_t fileSizeLimit = RLIM_INFINITY, bool killAtLimit = false) {
        // The working folder, the signal handling, the size limit and the variables below are
        // changed inside the child, so they end with it and the next Run begins from the test
        // process's own.
        return RunInChild([&]() {
            // 99 and 98 mark a child that could not be prepared, apart from the 0 and 1 the tests
            // expect of WinMain.
            if (chdir(root_.File("inst").c_str()) != 0) return 99;
            if (fileSizeLimit != RLIM_INFINITY) {
                // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process.
                // With the signal ignored the write fails with an error instead, which the client
                // can handle as it would a full disk. The handling is chosen before the limit is
                // set, so no write meets the limit without it.
                std::signal(SIGXFSZ, killAtLimit ? SIG_DFL : SIG_IGN);
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
            }
            setenv("GAME_APPDATA_DIR", root_.File("app").c_str(), 1);
            setenv("GAME_DOCUMENTS_DIR", root_.File("doc").c_str(), 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("GAME_AUTO_CLOSE_MS", "50", 1);
            if (answer != nullptr) setenv("GAME_MESSAGEBOX_ANSWER", answer, 1);
            // The pointers lead into program and the strings of arguments, so neither may change
            // or go away before WinMain returns. The closing null is not counted: with no
            // arguments argc is 1.
            std::vector<char*> argv;
            std::string program = "game";
            argv.push_back(program.data());
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            return WinMain(static_cast<int>(argv.size()) - 1, argv.data());
        });
    }

    std::string AppFile(const std::string& name) const { return "app/Halbrook/Embervale/" + name; }
    // Sorted because directory_iterator promises no order, so the result can be compared with a
    // fixed list. A folder that does not exist makes the iterator throw.
    std::vector<std::string> UserFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_.File(AppFile("Skellmoor"))))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string DocFile(const std::string& name) const { return "doc/Halbrook/Embervale/" + name; }

    TemporaryFolder root_;
};

// windowed=0 stands in the installation's user.dat and the other four settings do not, so finding
// them together shows that the file was copied and then given its defaults.
TEST_F(StartupTest, FirstRunMakesTheUserFoldersLogsAndDefaultsAndStopsCleanly) {
    ChildResult result = Run();
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    std::string userDat = root_.Read(AppFile("Skellmoor/user.dat"));
    for (const char* line : {"usemmo=1", "CtrlModifier=1", "AltModifier=1", "torchmode=1", "windowed=0"})
        EXPECT_NE(userDat.find(line), std::string::npos) << line;
    std::string debugLog = root_.Read(DocFile("debug.log"));
    // rfind with position 0 can match nowhere but at the start, so a result of 0 means the log
    // begins with this text.
    EXPECT_EQ(debugLog.rfind("Log File Started.\nCritical Log File Started.\nGot new NiD3DRender: ", 0), 0u);
    EXPECT_NE(debugLog.find("\nVersion Loaded: 1.88\n"), std::string::npos);
    EXPECT_NE(debugLog.find("Client Type: Skellmoor (Nerewyn Content)\n"), std::string::npos);
    EXPECT_NE(debugLog.find("Sound system: on.\n"), std::string::npos);
    // The renderer's creation reports the system and the adapter, so the
    // report follows the renderer's line and precedes the client's own.
    const std::size_t adapter = debugLog.find("Adapter: [");
    // find returns npos, the largest size_t, for a missing line. The greater-than check below
    // would pass on that value, so this one has to rule it out.
    EXPECT_NE(adapter, std::string::npos);
    EXPECT_GT(adapter, debugLog.find("Got new NiD3DRender: "));
    EXPECT_LT(adapter, debugLog.find("Client Type: "));
    // The shutdown's world tear-down times itself into the log last.
    EXPECT_NE(debugLog.find("Tiles and Overlays Loaded.\nTime to WldDestroyWorld: "), std::string::npos);
    EXPECT_NE(debugLog.find(" msecs\nTime to WldClearWorld: "), std::string::npos);
    EXPECT_NE(debugLog.find(" msecs\nTime to ClearMessages: "), std::string::npos);
    EXPECT_TRUE(root_.Exists(DocFile("critical.log")));
    // This installation holds no game data: the only critical lines are the
    // game-data tables that could not be opened.
    std::istringstream critical(root_.Read(DocFile("critical.log")));
    // The loop checks each line on its own and accepts an empty log, so the number of missing
    // tables does not matter.
    for (std::string line; std::getline(critical, line);)
        EXPECT_EQ(line.rfind("*** Could not open ", 0), 0u) << line;
    EXPECT_FALSE(root_.Exists(DocFile("Skellmoor")));  // no content sub-folder for the documents

    // The instance slot went with the process.
    int error = 0;
    char name[64];
    // The name is built from the same key as in the instance guard test, where holding this lock
    // makes a start ask about a second instance.
    BuildMutexName("Veski1", name, sizeof name);
    int handle = TakeNamedLock(name, &error);
    EXPECT_GE(handle, 0);
    CloseNamedLock(handle);
}

TEST_F(StartupTest, TheContentSubFolderFollowsPathsDatThenTheLoadingArchives) {
    struct Case {
        const char* file;
        const char* content;
        const char* folder;
    };
    // The cases share one installation and run in order, and nothing is removed between them. The
    // refused setting is still in paths.dat when the archives are added, so it must not hide them,
    // and quendral.mpk has to win over the Ashcrown.mpk already there. The folder name Quendral is
    // capitalised although the file name is not. Taken from app/Halbrook/Embervale, ../../escaped
    // would land at app/escaped, the path checked after the loop.
    const Case cases[] = {
        {"inst/paths.dat", "[paths]\nsettings=MySettings\n", "MySettings"},
        {"inst/paths.dat", "[paths]\nsettings=\n", "Skellmoor"},
        {"inst/paths.dat", "[paths]\nsettings=../../escaped\n", "Skellmoor"},
        {"inst/data/loading/Ashcrown.mpk", "x", "Ashcrown"},
        {"inst/data/loading/quendral.mpk", "x", "Quendral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        root_.Write(c.file, c.content);
        ChildResult result = Run();
        ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
        EXPECT_TRUE(root_.Exists(AppFile(std::string(c.folder) + "/user.dat")));
    }
    EXPECT_FALSE(root_.Exists("app/escaped"));  // a setting never leads out of the user folder
}

// The user's file exists before the start, so the copy and the defaults are both left out. The
// missing usemmo proves it, since a first run would have added that setting. The adapter line is
// the one part that is rewritten.
TEST_F(StartupTest, AKnownUserDatIsNeitherReplacedNorGivenDefaults) {
    root_.Write(AppFile("Skellmoor/user.dat"), "[main]\nadapter=Some Adapter\nwindowed=0\n");
    ChildResult result = Run();
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    std::string userDat = root_.Read(AppFile("Skellmoor/user.dat"));
    EXPECT_NE(userDat.find("windowed=0"), std::string::npos);
    EXPECT_EQ(userDat.find("usemmo"), std::string::npos);
    // Another adapter than the stored one is reported and stored in its place.
    EXPECT_EQ(userDat.find("adapter=Some Adapter"), std::string::npos);
    EXPECT_NE(userDat.find("adapter="), std::string::npos);
}

TEST_F(StartupTest, ASettingsCopyThatFailsMidwayLeavesNoFileAndTheNextStartCopiesAgain) {
    const std::string installed = "[main]\nwindowed=0\n[chat]\nfontsize=12\n";
    root_.Write("inst/user.dat", installed);
    // The installed text is 37 bytes long, so a limit of 8 cuts the copy short. The limit holds
    // for each file the child writes, the logs included, so this start's exit status is not
    // checked.
    Run({}, nullptr, 8);
    EXPECT_FALSE(root_.Exists(AppFile("Skellmoor/user.dat")));
    // The list is compared whole: neither a half-written user.dat nor a temporary may remain
    // beside the marker. The marker makes the next start copy again.
    EXPECT_EQ(UserFolderEntries(), std::vector<std::string>{"user.dat.pending"});  // the copy is still owed

    ChildResult result = Run();
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::string userDat = root_.Read(AppFile("Skellmoor/user.dat"));
    // fontsize comes from the installation and usemmo from the defaults, so the second start must
    // have done both steps.
    for (const char* line : {"windowed=0\n", "[chat]\nfontsize=12\n", "usemmo=1\n"})
        EXPECT_NE(userDat.find(line), std::string::npos) << line;
}

// The installation's settings outgrow the room left: the first-run defaults
// and the adapter still fit, and the start runs on them, but the next start
// with room takes the installation's settings all the same.
TEST_F(StartupTest, SettingsOfAFailedCopyAreTakenAtTheNextStartWithRoom) {
    std::string installed = "[main]\nwindowed=0\n[chat]\n";
    // Lines are added until the text reaches 48 KiB, well over the 32 KiB limit of the first
    // start, while a user.dat holding just the defaults and the adapter stays far below it.
    for (int line = 0; installed.size() < 48 * 1024; ++line) installed += "filter" + std::to_string(line) + "=on\n";
    root_.Write("inst/user.dat", installed);
    ChildResult full = Run({}, nullptr, 32 * 1024);
    ASSERT_EQ(full.exitStatus, 0) << full.errorOutput;
    const std::string defaults = root_.Read(AppFile("Skellmoor/user.dat"));
    EXPECT_NE(defaults.find("usemmo=1"), std::string::npos);
    // A missing [chat] shows that the file was built from the defaults and is not the first part
    // of a copy that was cut off.
    EXPECT_EQ(defaults.find("[chat]"), std::string::npos);

    ChildResult result = Run();
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::string userDat = root_.Read(AppFile("Skellmoor/user.dat"));
    // The user.dat left by the first start already holds usemmo and the adapter. A file that
    // merely exists must therefore not stop the copy while one is owed.
    for (const char* line : {"windowed=0\n", "[chat]\nfilter0=on\n", "usemmo=1\n", "adapter="})
        EXPECT_NE(userDat.find(line), std::string::npos) << line;
    // The installed text comes over in full and the defaults and the adapter are added to it, so
    // the result has to be longer than what was installed.
    EXPECT_GT(userDat.size(), installed.size());
    EXPECT_EQ(UserFolderEntries(), std::vector<std::string>{"user.dat"});  // owed no more
}

TEST_F(StartupTest, ACopyEndedByTheFileSizeSignalLeavesNoTemporaryBehind) {
    // The 96 KiB of filler is a single line of semicolons, which takes the copy past the 64 KiB
    // limit set below.
    root_.Write("inst/user.dat", "[main]\nwindowed=0\n[chat]\n" + std::string(96 * 1024, ';') + "\n");
    // With the default action the process ends in the middle of the copy, so none of its own
    // clean-up code runs. Whatever it leaves has to be cleared by the next start, which the folder
    // listing below checks.
    ChildResult killed = Run({}, nullptr, 64 * 1024, true);
    EXPECT_EQ(killed.signal, SIGXFSZ);
    EXPECT_FALSE(root_.Exists(AppFile("Skellmoor/user.dat")));

    ChildResult result = Run();
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_EQ(UserFolderEntries(), std::vector<std::string>{"user.dat"});
    EXPECT_NE(root_.Read(AppFile("Skellmoor/user.dat")).find("[chat]"), std::string::npos);
}

TEST_F(StartupTest, EachStartupFailureShowsItsBoxAndEndsWithAnErrorStatus) {
    struct Case {
        const char* name;
        const char* blocker;  // a file that stands in the way of a log or a folder
        const char* box;
    };
    // A blocker works in one of two ways. Writing debug.log/x makes debug.log a folder, so the log
    // cannot be opened as a file. An empty file at doc/Halbrook, app or doc stands where the
    // client needs a folder, so that folder cannot be made or used.
    const Case cases[] = {
        {"debug log", "doc/Halbrook/Embervale/debug.log/x", "Brenmor Startup Failed\nCould not write to debug.log.\n"},
        {"critical log", "doc/Halbrook/Embervale/critical.log/x",
         "Brenmor Startup Failed\nCould not write to critical.log.\n"},
        {"user folder", "doc/Halbrook",
         "User folder was not initialized\nEmbervale was unable to create the\n"},
        {"application data", "app",
         "User folder was not initialized\nEmbervale was unable to get the path to\nyour Application Data directory."},
        {"documents", "doc",
         "User folder was not initialized\nEmbervale was unable to get the path to\nyour My Documents directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees are cleared for each case. The folders of the case before would keep app or
        // doc from being written as a file, and its blocker would bring up the wrong box.
        std::filesystem::remove_all(root_.File("doc"));
        std::filesystem::remove_all(root_.File("app"));
        root_.Write(c.blocker, "");
        ChildResult result = Run();
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.errorOutput.find(c.box), std::string::npos) << result.errorOutput;
    }
}

// The test process holds the locks itself and so plays the running clients. With the first lock
// taken a start asks its question, and the answer decides between status 1 and a normal run. With
// both taken the start is refused.
TEST_F(StartupTest, InstanceGuardRefusalsAndTheSecondInstanceQuestion) {
    char first[64];
    char second[64];
    BuildMutexName("Veski1", first, sizeof first);
    BuildMutexName("Veski2", second, sizeof second);
    int error = 0;
    int firstHandle = TakeNamedLock(first, &error);
    ASSERT_GE(firstHandle, 0);

    ChildResult declined = Run({}, "no");
    EXPECT_EQ(declined.exitStatus, 1);
    EXPECT_NE(declined.errorOutput.find("Multiple Instances Running\nRunning two instances of Embervale at once is "
                                        "an UNSUPPORTED feature."),
              std::string::npos)
        << declined.errorOutput;
    ChildResult accepted = Run({}, "yes");
    EXPECT_EQ(accepted.exitStatus, 0) << accepted.errorOutput;

    // The accepted start has ended by now, so this slot must be free again before the test can
    // take it for the third start.
    int secondHandle = TakeNamedLock(second, &error);
    ASSERT_GE(secondHandle, 0);
    ChildResult third = Run();
    EXPECT_EQ(third.exitStatus, 1);
    EXPECT_NE(third.errorOutput.find("Multiple Instances Running\nYou may only run two instances of Embervale.\n"),
              std::string::npos)
        << third.errorOutput;
    CloseNamedLock(firstHandle);
    CloseNamedLock(secondHandle);
}

TEST_F(StartupTest, AMissingMainDatIsReportedAndTheClientStillStopsInOrder) {
    std::filesystem::remove(root_.File("inst/main.dat"));
    ChildResult result = Run();
    // Unlike the failures of the logs and folders, which end with 1, a missing main.dat is
    // reported in a box and the client still ends with 0.
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.errorOutput.find("Initialization Error\nCould not find Brenmor component files\n"),
              std::string::npos)
        << result.errorOutput;
}

}  // namespace
