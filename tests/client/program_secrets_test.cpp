#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/main_loop/command_line.h"
#include "tests/client/child_process.h"

namespace {

// The arguments as the C library hands them to the program's initialisers:
// the very memory /proc/PID/cmdline shows. The pointers are copied, since
// the test framework later takes its own flags out of the array.
constexpr int kMostArguments = 16;
int g_argc = 0;
char* g_argv[kMostArguments + 1] = {};

void KeepProgramArguments(int argc, char** argv, char**) {
    g_argc = argc < kMostArguments ? argc : kMostArguments;
    for (int i = 0; i < g_argc; ++i) g_argv[i] = argv[i];
}

// Not const: the section is writable, and a constant would be placed read-only.
[[gnu::section(".init_array"), gnu::used]] void (*keepProgramArguments)(int, char**, char**) =
    KeepProgramArguments;

constexpr const char* kChildMarker = "PROGRAM_SECRETS_CHILD";
constexpr const char* kArgumentPassword = "arg-s3cret";
constexpr const char* kEnvironmentPassword = "env-s3cret";

std::string ReadProcFile(const char* name) {
    std::ifstream in(std::string("/proc/self/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int CountArguments(const std::string& cmdline) {
    int count = 0;
    for (char c : cmdline) count += c == '\0' ? 1 : 0;
    return count;
}

// Run in the started copy of this program: takes the secrets from its real
// arguments and environment and reads back what other processes can see.
void CheckOwnProcessMemory() {
    std::string before = ReadProcFile("cmdline");
    ASSERT_NE(before.find(kArgumentPassword), std::string::npos);
    ASSERT_NE(ReadProcFile("environ").find(kEnvironmentPassword), std::string::npos);

    std::vector<char> line = TakeProgramSecrets(g_argc, g_argv);

    std::string after = ReadProcFile("cmdline");
    EXPECT_EQ(after.find(kArgumentPassword), std::string::npos) << after;
    EXPECT_EQ(CountArguments(after), CountArguments(before));
    EXPECT_NE(after.find("Hero"), std::string::npos);
    EXPECT_EQ(ReadProcFile("environ").find(kEnvironmentPassword), std::string::npos);
    EXPECT_NE(std::string(line.data()).find(kArgumentPassword), std::string::npos);
    ParseCommandLine(line.data());
    EXPECT_STREQ(CommandLineLogin.password, kEnvironmentPassword);
    ForgetCommandLinePassword();
}

TEST(ProgramSecretsTest, ThePasswordLeavesTheArgumentAndEnvironmentMemoryOtherProcessesRead) {
    if (std::getenv(kChildMarker) != nullptr) {
        CheckOwnProcessMemory();
        return;
    }
    ChildResult child = RunInChild([] {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::string filter = std::string("--gtest_filter=") + ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                             "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The fifth blank-separated value is the password: the filter is the first.
        std::vector<std::string> arguments = {"/proc/self/exe", filter, "127.0.0.1", "10622", "1",
                                              kArgumentPassword, "Hero", "1"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        setenv(kChildMarker, "1", 1);
        setenv("GAME_PASSWORD", kEnvironmentPassword, 1);
        unsetenv("GTEST_OUTPUT");
        execv("/proc/self/exe", argv.data());
        return 127;
    });
    EXPECT_EQ(child.exitStatus, 0) << child.errorOutput;
    EXPECT_NE(child.errorOutput.find("[  PASSED  ] 1 test"), std::string::npos) << child.errorOutput;
}

}  // namespace
