#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace updater::test {

// The stand-in update server (Python's http.server on 127.0.0.1 at a free
// port) serving root; started by the constructor, stopped by the destructor.
class StandinServer {
 public:
  StandinServer(const std::string& root, const std::string& workFolder,
                const std::vector<std::string>& truncatedPaths = {});
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // Every path requested so far, in order.
  std::vector<std::string> Requests() const;

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::string logPath_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace updater::test
