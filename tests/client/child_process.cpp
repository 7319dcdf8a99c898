/*
 * Runs a test body in a forked child, gathers its error output and how it ended, and restores a
 * temporary folder's rights.
 */
#include "tests/client/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

ChildResult RunInChild(const std::function<int()>& body, int timeoutSeconds) {
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        alarm(static_cast<unsigned>(timeoutSeconds));
        int status = body();
        // Skips the exit handlers and stream buffers inherited from the parent.
        _exit(status);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.errorOutput.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    // Comes after reading, as a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_all, ignored);
}

bool TemporaryFolder::Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
