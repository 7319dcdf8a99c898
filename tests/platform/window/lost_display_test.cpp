#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/window/display_errors.h"
#include "tests/platform/window_device.h"

namespace {

constexpr const char* kChildVariable = "LOST_DISPLAY_CHILD";

// True once the process has ended (its sockets closed): gone, or a zombie
// its parent has not collected yet.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto state = line.find(") ");
    return state != std::string::npos && line[state + 2] == 'Z';
}

void KillDisplayServer(pid_t server) {
    ASSERT_EQ(kill(server, SIGKILL), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Ended(server) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Ended(server));
}

// A device on a window of the virtual display presents a frame; the server
// is killed; the next frame is refused as on a lost device, without a call
// that the X library could answer with unset window sizes.
void PresentAfterTheServerIsGone(pid_t server) {
    WindowDevice on;
    ASSERT_NO_FATAL_FAILURE(on.OpenWindow());
    WatchDisplayErrors(on.window);
    ASSERT_NO_FATAL_FAILURE(on.CreateDevice());
    IDirect3DDevice9* device = on.device;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(DisplayConnected());

    KillDisplayServer(server);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 0), 1.0f, 0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_TRUE(DisplayFailed());
    EXPECT_FALSE(DisplayConnected());
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // The device's objects die with the display; the window stays as it is
    // until the process ends.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(on.d3d->Release(), 0u);
    SetDeviceWindowResolver({});
}

// A display server of its own, which the child run kills: the server picks
// a free display number and writes it to the pipe.
class DisplayServer {
public:
    DisplayServer() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const std::string announce = std::to_string(pipeEnds[1]);
        const char* arguments[] = {"Xvfb", "-displayfd", announce.c_str(), "-screen", "0", "640x480x24",
                                   "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &quiet, nullptr, const_cast<char* const*>(arguments), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&quiet);
        close(pipeEnds[1]);
        char text[16] = {};
        const ssize_t length = pid_ > 0 ? read(pipeEnds[0], text, sizeof text - 1) : 0;
        close(pipeEnds[0]);
        if (length > 0) number_ = std::atoi(text);
    }
    ~DisplayServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0 && number_ >= 0; }
    pid_t Pid() const { return pid_; }
    int Number() const { return number_; }

private:
    pid_t pid_ = 0;
    int number_ = -1;
};

TEST(LostDisplayTest, FramesAfterTheServerIsGoneAreRefusedAsOnALostDevice) {
    if (const char* server = std::getenv(kChildVariable)) {
        PresentAfterTheServerIsGone(static_cast<pid_t>(std::atol(server)));
        return;
    }
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    DisplayServer server;
    ASSERT_TRUE(server.Running()) << "the display server did not start";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The child skips leak checks, as every run on a virtual display does.
    const std::string command = std::string(kChildVariable) + "=" + std::to_string(server.Pid()) +
                                " DISPLAY=:" + std::to_string(server.Number()) +
                                " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" + self +
                                "' --gtest_filter=LostDisplayTest.FramesAfterTheServerIsGoneAreRefusedAsOnALostDevice";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the child run ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child run failed";
}

}  // namespace
