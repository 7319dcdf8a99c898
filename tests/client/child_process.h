#pragma once

#include <functional>
#include <string>

#include "tests/util/testing/temp_folder.h"

// Runs a function in a forked child with its standard error captured; the
// function's result is the child's exit status.
struct ChildResult {
    int exitStatus = -1;  // -1 when the child did not exit normally
    int signal = 0;       // the signal that ended it, 0 when none
    std::string errorOutput;
};
ChildResult RunInChild(const std::function<int()>& body, int timeoutSeconds = 60);

// The shared temporary folder, with files named relative to it.
class TemporaryFolder : public TempFolder {
public:
    // Gives the owner full rights back so that the folder can be removed.
    ~TemporaryFolder();
    std::string File(const std::string& name) const { return *this / name; }
    std::string Read(const std::string& name) const { return TempFolder::Read(File(name)); }
    bool Exists(const std::string& name) const;
};
