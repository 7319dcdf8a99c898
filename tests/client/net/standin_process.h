#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// The folder of the stand-in service's sources and test key.
std::string StandinDirectory();

// Runs the stand-in game service with a script for one test and reads back
// the JSON lines it logged (flat objects; values kept as their JSON text,
// strings without quotes).
class StandinProcess {
public:
    using Record = std::map<std::string, std::string>;

    // Starts the service; waits until it reports its ports.
    explicit StandinProcess(const std::string& scriptJson, double maxSeconds = 20.0);
    ~StandinProcess();

    int TcpPort() const { return tcpPort_; }
    int UdpPort() const { return udpPort_; }
    bool Started() const { return tcpPort_ > 0; }

    // Waits for the service to stop by itself; true when it exited cleanly.
    bool WaitForExit(int timeoutMs = 20000);
    std::vector<Record> Log() const;
    // The logged client frames of one transport, in arrival order.
    std::vector<Record> Frames(const std::string& transport) const;

private:
    std::string dir_;
    pid_t pid_ = -1;
    int tcpPort_ = 0;
    int udpPort_ = 0;
};
