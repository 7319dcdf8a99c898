/*
 * Writes a bar's slots to a temporary ini file and checks the text twice: literally, and by
 * reading it back with Python's configparser and the CSV field readers. The fixture owns the file
 * and installs an item model hook, which supplies the last field of an item's line. Write has to
 * run before ConfigParser, since the file on disk is all that passes between them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/python_runner.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/layout/quickbar_lines.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "util/csv/csv_fields.h"

namespace {

constexpr int kItem = InterfaceManager::kDragKindItem;
constexpr int kMacro = 24;
// A slot kind the slot descriptions do not describe.
constexpr int kUndescribed = 8;

// The process id in the file name keeps test processes that run side by side from overwriting each
// other's file.
class QuickbarLayoutTest : public ::testing::Test {
protected:
    QuickbarLayoutTest()
        : path(std::filesystem::temp_directory_path() / ("quickbar_layout_" + std::to_string(::getpid()) + ".ini"))
    {
        ManagerHooks kHooks;
        // Just 41 has a model here. Index 1041 is written with 2544 and so reaches the hook as 41,
        // while the plain index 41 ends up with -1.
        kHooks.itemModel = [](int iSlot) { return iSlot == 41 ? 2544 : -1; };
        SetManagerHooks(kHooks);
    }
    ~QuickbarLayoutTest() override
    {
        SetManagerHooks(ManagerHooks{});
        std::filesystem::remove(path);
    }

    std::string Write(ManagedQuickbar& kBar)
    {
        std::FILE* pkFile = std::fopen(path.c_str(), "w");
        WriteQuickbarHotkeys(pkFile, "Quickbar2", kBar);
        // Closing flushes the buffered text; reading before that could find the file empty or cut
        // short.
        std::fclose(pkFile);
        std::ifstream kIn(path);
        std::stringstream kText;
        kText << kIn.rdbuf();
        return kText.str();
    }

    // Every "key=value" of the section as Python's configparser reads it.
    std::map<std::string, std::string> ConfigParser(const char* pcSection)
    {
        // Setting optionxform to str keeps the case of the keys, which configparser would
        // otherwise lower to "hotkey_2". Strict mode turns a repeated key into an error, and
        // without interpolation a percent sign stays plain text.
        const CommandOutput kOutput = RunPythonScript(
            "import configparser, sys\n"
            "p = configparser.ConfigParser(interpolation=None, strict=True)\n"
            "p.optionxform = str\n"
            "p.read(sys.argv[1], encoding='latin-1')\n"
            "for k, v in p.items(sys.argv[2]):\n"
            "    print(k + '=' + v)\n",
            path.string() + " " + pcSection);
        EXPECT_TRUE(kOutput.Succeeded()) << kOutput.m_kText;
        std::map<std::string, std::string> kValues;
        std::istringstream kLines(kOutput.m_kText);
        for (std::string kLine; std::getline(kLines, kLine);) {
            // Splits at the first equals sign, because a value may hold more of them, as "run =
            // fast" does.
            const size_t uiEquals = kLine.find('=');
            if (uiEquals != std::string::npos)
                kValues[kLine.substr(0, uiEquals)] = kLine.substr(uiEquals + 1);
        }
        return kValues;
    }

    std::filesystem::path path;
};

TEST(LayoutFieldText, CommasAndLineBreaksBecomeBlanks)
{
    // One blank stands for each replaced character, so "\r\n" leaves two and the text keeps its
    // length.
    const char* akCases[][2] = {{"Heal", "Heal"}, {"a,b", "a b"}, {"line\r\nbreak", "line  break"}, {",,", "  "}, {"", ""}};
    for (const auto& kCase : akCases)
        EXPECT_EQ(LayoutFieldText(kCase[0]), kCase[1]) << kCase[0];
}

TEST_F(QuickbarLayoutTest, OnlyFilledSlotsInOrderAfterTheGroupSize)
{
    QuickbarWindow kBar(1, nullptr);
    // A slot the descriptions know takes their first line; another keeps
    // its own label.
    kBar.BindSlot(57, kMacro, 3, 3, -1, "Healing");
    // Slots are bound out of order on purpose; the file must list them by slot number.
    kBar.BindSlot(2, kItem, 1041, 1041, -1, "Sword");
    kBar.BindSlot(9, kItem, 41, 41, -1, "Shield");
    kBar.BindSlot(99, kUndescribed, 12, 12, 30, "Heal, then\nrun");
    // An empty label still takes up its field, giving "8,11,,-1", so the last value stays in
    // fourth place.
    kBar.BindSlot(98, kUndescribed, 11, 11, 30, "");
    EXPECT_EQ(Write(kBar), "[Quickbar2]\nGroupSize=10\n"
                           "Hotkey_2=9,1041,Sword,2544\n"
                           "Hotkey_9=9,41,Shield,-1\n"
                           "Hotkey_57=24,3,Macro #3,-1\n"
                           "Hotkey_98=8,11,,-1\n"
                           "Hotkey_99=8,12,Heal  then run,-1\n");
}

TEST_F(QuickbarLayoutTest, LinesRoundTripThroughConfigParser)
{
    QuickbarWindow kBar(1, nullptr);
    kBar.BindSlot(57, kUndescribed, 3, 3, -1, "Heal, then\r\nrun = fast; [now]");
    kBar.BindSlot(2, kItem, 1041, 1041, -1, "Sword");
    Write(kBar);
    const std::map<std::string, std::string> kValues = ConfigParser("Quickbar2");
    ASSERT_EQ(kValues.size(), 3u);
    EXPECT_EQ(kValues.at("GroupSize"), "10");
    EXPECT_EQ(kValues.at("Hotkey_2"), "9,1041,Sword,2544");
    // The layout reader takes the fields back in order: kind, index, name,
    // extra; a name with a comma would have moved the extra value.
    const char* pcRest = kValues.at("Hotkey_57").c_str();
    int iKind = 0, iIndex = 0, iExtra = 0;
    char acName[64];
    // Each call moves pcRest past the field it has read, so the order of these four calls is the
    // order of the fields.
    ASSERT_TRUE(CsvNextInt(pcRest, &iKind));
    ASSERT_TRUE(CsvNextInt(pcRest, &iIndex));
    ASSERT_TRUE(CsvNextField(pcRest, acName, sizeof(acName)));
    ASSERT_TRUE(CsvNextInt(pcRest, &iExtra));
    EXPECT_EQ(iKind, kUndescribed);
    EXPECT_EQ(iIndex, 3);
    EXPECT_STREQ(acName, "Heal  then  run = fast; [now]");
    EXPECT_EQ(iExtra, -1);
}

}  // namespace
