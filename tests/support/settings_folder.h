#pragma once

#include <string>

// A temporary installation for one test: the working folder (the
// installation folder) and the user settings folder live in it while the
// object lives. The settings read cache is reset on entry and exit.
class SettingsFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    // Real paths of a file of the installation and of the user folder.
    std::string InstallFile(const std::string& name) const { return root_ + "/" + name; }
    std::string UserFile(const std::string& name) const { return root_ + "/user/" + name; }
    void WriteInstallFile(const std::string& name, const std::string& text) const;
    void WriteUserFile(const std::string& name, const std::string& text) const;
    std::string ReadUserFile(const std::string& name) const;

private:
    std::string root_;
    std::string previous_;
};
