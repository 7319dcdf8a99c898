/*
 * Checks how ReadHelpTopic finds a topic in a packed help archive. Each test builds a temporary
 * installation around its own help.txt and makes it the working folder. The lines of a topic then
 * arrive one by one through a callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/util/testing/temp_folder.h"
#include "tools/mpk_writer.h"
#include "ui/manager/core/interface_manager.h"

namespace {

// An installation holding only the help archive with the given "help.txt";
// the working folder is the installation while the object lives.
class HelpArchive {
public:
    // The reader is given no path, so the archive must lie at data/ihf.mpk below the working
    // folder.
    explicit HelpArchive(const std::string& text) : previous_(std::filesystem::current_path()) {
        folder_.WriteBytes("data/ihf.mpk", BuildMpk("ihf.mpk", {{"help.txt", {text.begin(), text.end()}}}));
        std::filesystem::current_path(folder_.Path());
    }
    // Leaves the folder before folder_ is destroyed, since members go after this body has run.
    ~HelpArchive() { std::filesystem::current_path(previous_); }
    HelpArchive(const HelpArchive&) = delete;
    HelpArchive& operator=(const HelpArchive&) = delete;

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

std::vector<std::string> Lines(const char* topic, bool& found) {
    std::vector<std::string> lines;
    found = ReadHelpTopic(topic, [&lines](const char* line) { lines.emplace_back(line); });
    return lines;
}

TEST(HelpArchiveTest, ATopicLineWithoutANameIsFoundButShowsNoLines) {
    // A lone "{" starts a topic with an empty name. Asking for "" finds it but yields no lines,
    // and names match regardless of case.
    const HelpArchive archive(
        "{\n"
        "under the nameless topic\n"
        "{Named\n"
        "first\n"
        "{\n"
        "after the named one\n");
    const struct {
        const char* topic;
        bool found;
        std::vector<std::string> lines;
    } kCases[] = {
        {"", true, {}},
        {"named", true, {"first"}},
        {"NAMED", true, {"first"}},
        {"under the nameless topic", false, {}},
        {"Missing", false, {}},
    };
    for (const auto& kCase : kCases) {
        bool found = false;
        EXPECT_EQ(Lines(kCase.topic, found), kCase.lines) << '"' << kCase.topic << '"';
        EXPECT_EQ(found, kCase.found) << '"' << kCase.topic << '"';
    }
}

}  // namespace
