/*
 * Runs one test of the current program again under xvfb-run by building a shell command, and turns
 * the wait status into an exit code.
 */
#include "tests/platform/virtual_display_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

int RunUnderVirtualDisplay(const char* childVariable, const char* testName) {
    char self[4096] = {};
    // readlink adds no terminator; the zeroed buffer with one byte held back supplies it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return -1;
    const std::string command = std::string(childVariable) +
                                "=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
                                "xvfb-run -a -s '-screen 0 640x480x24' '" +
                                self + "' --gtest_filter=" + testName;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
