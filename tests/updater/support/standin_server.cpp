#include "support/standin_server.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/test_files.h"

extern char** environ;

namespace updater::test {

StandinServer::StandinServer(const std::string& root, const std::string& workFolder,
                             const std::vector<std::string>& truncatedPaths) {
  const std::string portFile = workFolder + "/server.port";
  logPath_ = workFolder + "/server.log";
  WriteTestFile(logPath_, "");
  // A port file left by an earlier server in this work folder would end the wait below at once and
  // give the old port.
  unlink(portFile.c_str());
  std::vector<std::string> args = {UPDATER_TEST_PYTHON, UPDATER_TEST_DIR "/standin_server.py", root, portFile,
                                   logPath_};
  if (!truncatedPaths.empty()) {
    args.push_back("--truncate");
    args.insert(args.end(), truncatedPaths.begin(), truncatedPaths.end());
  }
  // These pointers lead into the strings of args, so args must not change from here until the
  // child is started.
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start the stand-in server");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!TestFileExists(portFile)) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the stand-in server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  port_ = std::stoi(ReadTestFile(portFile));
}

StandinServer::~StandinServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting for the child's end leaves no zombie and frees the port and log files for a next
    // server.
    waitpid(pid_, &status, 0);
  }
}

std::vector<std::string> StandinServer::Requests() const { return ReadLines(logPath_); }

int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system for a free one, which getsockname then reports.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace updater::test
