#pragma once

#include <functional>
#include <string>

// Runs a function in a forked child with its standard error captured; the
// function's result is the child's exit status.
struct ChildResult {
    int exitStatus = -1;  // -1 when the child did not exit normally
    int signal = 0;       // the signal that ended it, 0 when none
    std::string errorOutput;
};
ChildResult RunInChild(const std::function<int()>& body, int timeoutSeconds = 60);

// A temporary folder removed with its contents at destruction.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};
