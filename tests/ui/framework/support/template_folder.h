/*
 * Gives a test a directory of its own and points both user folders at it, so that messages written
 * to ui.log there can be read back. The redirection lasts from construction to destruction.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/util/testing/saved_user_folders.h"
#include "util/folders/data_folders.h"

// A scratch folder for template files that also receives "ui.log"; removed
// with the object.
class TemplateFolder {
public:
    TemplateFolder()
        : root(std::filesystem::temp_directory_path() /
               ("ui_templates_" + std::to_string(::getpid()) + "_" + std::to_string(++s_iCount)))
    {
        std::filesystem::create_directories(root);
        SetUserFolders(root.c_str(), root.c_str());
    }
    ~TemplateFolder()
    {
        // The folders are put back before the tree goes, so they do not name a deleted directory.
        savedFolders.Restore();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& kRelative, const std::string& kText) const
    {
        const std::filesystem::path kPath = root / kRelative;
        std::filesystem::create_directories(kPath.parent_path());
        std::ofstream(kPath) << kText;
    }

    std::string Path(const std::string& kRelative = "") const { return (root / kRelative).string(); }

    std::string Log() const
    {
        std::ifstream kIn(root / "ui.log");
        std::stringstream kText;
        kText << kIn.rdbuf();
        return kText.str();
    }

    void ClearLog() const { std::ofstream(root / "ui.log", std::ios::trunc); }

    std::filesystem::path root;

private:
    SavedUserFolders savedFolders;
    // Counts up per object, so two folders alive in one process differ, as in _1 and _2.
    static inline int s_iCount = 0;
};
