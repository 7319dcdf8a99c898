#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/client/child_process.h"

namespace {

// The program on a real X display (a virtual one): it opens its window in
// windowed mode, reaches its outer loop and stops when the window closes.
TEST(XvfbWindowTest, TheProgramStartsAndStopsOnARealDisplay) {
    const std::string program = std::string(GAME_BINARY_DIR) + "/bin/game";
    if (!std::filesystem::exists("/usr/bin/xvfb-run") || !std::filesystem::exists(program))
        GTEST_SKIP() << "needs xvfb-run and the built program";
    TemporaryFolder root;
    root.Write("install/main.dat", "[files]\nlanguage=0\n[socket]\nsid=0\n");
    root.Write("install/user.dat", "[main]\nwindowed=1\nsound=0\n");
    std::string command = "cd '" + root.File("install") + "' && env -u SDL_VIDEODRIVER GAME_APPDATA_DIR='" +
                          root.File("appdata") + "' GAME_DOCUMENTS_DIR='" + root.File("documents") +
                          "' GAME_LOCK_DIR='" + root.File("locks") +
                          "' GAME_AUTO_CLOSE_MS=500 timeout 120 xvfb-run -a '" + program + "' > /dev/null 2>&1";
    // The virtual display may fail to come up when another one takes its
    // number at the same moment; the program then never ran, so try again.
    int status = -1;
    for (int attempt = 0; attempt < 3 && !root.Exists("documents/Halbrook/Embervale/debug.log"); ++attempt)
        status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = root.Read("documents/Halbrook/Embervale/debug.log");
    EXPECT_NE(log.find("Tiles and Overlays Loaded.\n"), std::string::npos);
    EXPECT_TRUE(root.Exists("appdata/Halbrook/Embervale/Skellmoor/user.dat"));
}

}  // namespace
