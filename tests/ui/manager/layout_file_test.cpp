/*
 * Checks how interface layouts are named, sized, written to ini files and read back. The plain
 * tests run the naming and chat size functions over fixed tables. The fixture tests set manager
 * state or prepare a file, pass it through a Python script or Read(), and look at the manager, its
 * windows and the saved camera view. The last two go through LoadLayout and SaveLayout, where
 * character name and server number pick the file and saving must be enabled first.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "game/world/camera/camera_control.h"
#include "tests/support/game_interface.h"
#include "tests/support/python_runner.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/layout/layout_lines.h"
#include "ui/manager/layout/layout_names.h"
#include "util/stream/file_stream.h"

namespace {

TEST(LayoutNames, OneSafeBoundedNameServesEveryFile)
{
    // The name ends at its first hyphen unless that hyphen leads, dots and slashes become
    // underscores, an empty name becomes one underscore, and the rest is cut at 20 characters. The
    // server number is taken as a signed byte, so 200 turns into 200 - 256 = -56.
    const struct {
        const char* name;
        int server;
        const char* file;
    } kCases[] = {
        {"Aldric-Smith", 3, "Aldric-3.ini"},
        {"Aldric", 85, "Aldric-85.ini"},
        {"-Smith", 3, "_Smith-3.ini"},
        {"../../etc/passwd", 1, "______etc_passwd-1.ini"},
        {"a/b\\c", 200, "a_b_c--56.ini"},
        {"", 0, "_-0.ini"},
        {"Averyveryverylongcharactername", -128, "Averyveryverylongcha--128.ini"},
    };
    for (const auto& kCase : kCases) {
        const std::string kFile = CharacterLayoutFileName(kCase.name, kCase.server);
        EXPECT_EQ(kFile, kCase.file) << kCase.name;
        // The longest result is 20 name characters, a hyphen, four characters for -128 and the
        // four of .ini: 29.
        EXPECT_LE(kFile.size(), 29u);
    }
    EXPECT_EQ(OldLayoutFileName("Aldric-Smith"), "Aldric_Smith.ini");
}

TEST(LayoutChatSize, SmallValuesAreUnitsAndNoneOverflows)
{
    // A value below the limit is multiplied by 32, so 49 gives 1568 with a limit of 50, while 50
    // itself is already pixels. INT_MIN / 32 - 1 is the first value below zero whose product no
    // longer fits an int, so the result must stop at INT_MIN.
    const struct {
        int value, limit, pixels;
    } kCases[] = {{10, 50, 320}, {49, 50, 1568}, {50, 50, 50}, {640, 50, 640}, {24, 25, 768}, {25, 25, 25},
                  {-1, 50, -32}, {INT_MIN, 50, INT_MIN}, {INT_MIN / 32 - 1, 25, INT_MIN}, {INT_MAX, 50, INT_MAX}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(ChatSizeInPixels(kCase.value, kCase.limit), kCase.pixels) << kCase.value;
}

TEST(LayoutNames, TheDefaultFileFollowsTheScreenWidth)
{
    // Each width pairs with the file number at the same index in aiFiles. Widths between two steps
    // fall back to the smaller file, as 1023 does to 800, except just above 1152: 1153 to 1599
    // take 1280.
    const int aiWidths[] = {640, 800, 801, 1023, 1024, 1100, 1151, 1152, 1153, 1200, 1280, 1599, 1600, 2560};
    const int aiFiles[] = {640, 800, 800, 800, 1024, 1024, 1024, 1152, 1280, 1280, 1280, 1280, 1600, 1600};
    for (size_t i = 0; i < std::size(aiWidths); ++i)
        EXPECT_EQ(DefaultLayoutFileName(aiWidths[i]), "default" + std::to_string(aiFiles[i]) + ".ini")
            << aiWidths[i];
}

class LayoutFileTest : public DemoManagerTest {
protected:
    // Returns what the script printed. A failed run is noted with EXPECT because the ASSERT macros
    // need a function that returns void, so the caller goes on with whatever text there is.
    std::string Python(const std::string& kMode, const std::string& kFile)
    {
        const CommandOutput kOutput = CaptureCommand(std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                                     "/tests/ui/manager/layout_configparser.py " + kMode + " " + kFile);
        EXPECT_TRUE(kOutput.Succeeded()) << kOutput.m_kText;
        return kOutput.m_kText;
    }
    std::string Written()
    {
        const std::string kPath = s_pkInstall->UserFile("written.ini");
        std::FILE* pkFile = std::fopen(kPath.c_str(), "w");
        manager->WriteLayout(pkFile);
        // Closing flushes the buffered text; a reader opening the path before that could see a cut
        // file.
        std::fclose(pkFile);
        return kPath;
    }
    void Read(const std::string& kPath)
    {
        FileStream kCharacter(kPath.c_str());
        FileStream kDefaults("no-defaults.ini");
        manager->ReadLayout(kCharacter, kDefaults, true);
    }
};

TEST_F(LayoutFileTest, ConfigparserReadsWhatTheWriterWrites)
{
    Layer(kWindowInfo)->SetPosition(33, 44);
    Layer(kWindowInfo)->SetAlphaPercent(70);
    manager->macroNames[0] = "greet";
    manager->macroTexts[0] = "/say hello there";
    manager->macroNames[3] = "";
    manager->macroTexts[3] = "/wave";
    manager->quickBinds[5][0] = 7;
    manager->quickBinds[5][1] = 9;
    manager->helpSeen[4] = 1;
    manager->interfaceHidden = true;
    manager->SetQuickbarSlot(2, 0, 37, 3, false, "", 0);
    // The file calls the second number height, the third angle and the fourth tilt; the different
    // values 100 and 40 tell the last two apart.
    SavedView() = SavedCameraView{123.5f, -7.25f, 100, 40};
    // Each expected text is searched with a newline before it, so it must start a line but may be
    // followed by more. The newline added here lets the first line match too.
    const std::string kLines = "\n" + Python("read", Written());
    for (const char* pcLine :
         {"Panels/version=1", "Panels/alpha=100", "Panels/infopage=33,44,0,70,300,200,100",
          "Panels/chatwindow=", "Panels/stats=", "Panels/quickbar=", "Panels/lfgclass2=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
          "Panels/hookpointstore=200,200,100,100,\n", "Quickbar/groupsize=10", "Quickbar/hotkey_2=37,3,,-1",
          "Macros/macro_0=greet,/say hello there", "Macros/macro_3=/wav,/wave", "Chat/channelver=1",
          "Chat/channel1=rezidozu,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0", "NameOptions/version=3",
          "TemporaryHide/hide=1", "QuickBinds/qbind005=7,9", "HouseHelp/hasseen04=1", "Camera/distance=123.50",
          "Camera/height=-7.25", "Camera/tilt=40", "Camera/angle=100"})
        EXPECT_NE(kLines.find(std::string("\n") + pcLine), std::string::npos) << pcLine << "\n" << kLines;
    EXPECT_EQ(kLines.find("Panels/debug"), std::string::npos);
}

TEST_F(LayoutFileTest, TypedMacrosComeBackAsTypedOrAreRefused)
{
    // A comma separates name and text in the file, so it is refused in a name but fine in the
    // text, which comes last. The last case has no name: its first four characters, /s,h, would
    // become the name and bring a comma into it.
    const struct {
        const char* name;
        const char* text;
        bool kept;
    } kCases[] = {
        {"greet", "/say a, b, c", true},
        {"", "/wave", true},
        {"go-to", "/say 100%, [right] here", true},
        {"a,b", "/say hi", false},
        {"a;b", "/say hi", false},
        {"go", "/say hi; there", false},
        {"", "/s,hello", false},
    };
    for (const auto& kCase : kCases)
        IFM_SetMacro(kCase.name, kCase.text);
    EXPECT_EQ(IFM_CreateMacro("x,y", "/bow", 1, 1), -1);
    const std::string kPath = Written();
    // With the texts emptied after the write, what is found below has to come from the file.
    for (auto& kText : manager->macroTexts)
        kText.clear();
    Read(kPath);
    size_t uiEntry = 0;
    for (const auto& kCase : kCases) {
        if (!kCase.kept)
            continue;
        EXPECT_EQ(manager->macroTexts[uiEntry], kCase.text);
        EXPECT_EQ(manager->macroNames[uiEntry], *kCase.name ? kCase.name : std::string(kCase.text).substr(0, 4));
        ++uiEntry;
    }
    EXPECT_EQ(manager->macroTexts[uiEntry], "") << "refused macros are not stored";
}

TEST_F(LayoutFileTest, OlderFilesAreReadAsTheirVersionWrote)
{
    const std::string kPath = s_pkInstall->UserFile("old.ini");
    Python("old", kPath);
    Read(kPath);
    EXPECT_EQ(manager->GetInterfaceAlpha(), 80);
    // Chat sizes below 50 and 25 are 32-pixel units (the height no less than
    // the chat window's panes and entry line need); its alpha 5 stands.
    UIWindowBase* pkChat = manager->GetTemplateWindow(kWindowChat);
    EXPECT_EQ(pkChat->GetWidth(), 512);
    EXPECT_EQ(pkChat->GetHeight(), std::max(128, pkChat->GetMinimumSize().height));
    EXPECT_EQ(Layer(kWindowChat)->GetAlphaPercent(), 5);
    // Elsewhere an alpha below 10 opens at 100 percent.
    EXPECT_EQ(Layer(kWindowTrain)->GetAlphaPercent(), 100);
    // The info page's size is applied only from 120 pixels.
    EXPECT_EQ(manager->GetTemplateWindow(kWindowInfo)->GetWidth(), 300);
    // Without a version the macro's text comes first.
    EXPECT_EQ(manager->macroTexts[0], "say hello");
    EXPECT_EQ(manager->macroNames[0], "greet");
    EXPECT_EQ(manager->macroTexts[1], "");
    EXPECT_EQ(manager->quickBinds[0][0], 0);
    EXPECT_EQ(manager->quickBinds[0][1], 3);
    EXPECT_EQ(manager->quickBinds[1][0], 12);
    // Key 9 of an eight-wide bar is row 1, column 1; in rows of ten that is slot 1 * 10 + 1 = 11,
    // and slot 9 stays empty.
    EXPECT_EQ(manager->GetQuickbar(0)->GetSlot(11)->kind, 37) << "hot key 9 of an eight-wide bar";
    EXPECT_EQ(manager->GetQuickbar(0)->GetSlot(9)->kind, -1);
    // Name options of version 1 gain the bits 4..6 and lose bit 0.
    EXPECT_EQ(manager->namePlateVisibility, (3 | 112) & ~1);
    EXPECT_EQ(manager->namePlateColoring, 0);
    EXPECT_TRUE(manager->interfaceHidden);
    EXPECT_FALSE(Layer(kWindowChat)->IsShown());
    // The camera values become the saved view, each within its range.
    EXPECT_FLOAT_EQ(SavedView().distance, 300.5f);
    EXPECT_FLOAT_EQ(SavedView().tilt, 12.25f);
    EXPECT_EQ(SavedView().pitch, 3);
    EXPECT_EQ(SavedView().angle, 0);
    EXPECT_TRUE(Layer(kWindowCompass)->IsVisible());
}

TEST_F(LayoutFileTest, AFileWithoutCameraValuesGivesTheSavedViewItsDefaults)
{
    SavedView() = SavedCameraView{};
    const std::string kPath = s_pkInstall->UserFile("no-camera.ini");
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Read opens it.
    std::ofstream(kPath) << "[Panels]\nVersion=1\n";
    Read(kPath);
    EXPECT_FLOAT_EQ(SavedView().distance, 240.0f);
    EXPECT_FLOAT_EQ(SavedView().tilt, 10.0f);
    EXPECT_EQ(SavedView().pitch, 0);
    EXPECT_EQ(SavedView().angle, 0);
    // The world entry puts the camera there, behind the player.
    ApplyCameraSettings();
    EXPECT_FLOAT_EQ(CameraGetDistance(), 240.0f);
    EXPECT_FLOAT_EQ(CameraGetTilt(), 10.0f);
}

TEST_F(LayoutFileTest, ShortLinesKeepTheFieldsOfTheLineBefore)
{
    const std::string kPath = s_pkInstall->UserFile("short.ini");
    // The LFG line has two fields, so its third is still the 0 of the GroupFinder line. That place
    // holds the alpha for this window, and an alpha below 10 opens at 100.
    std::ofstream(kPath) << "[Panels]\nGroupFinder=10,20,0,70,60\nLFG=30,40\n";
    Read(kPath);
    int32_t iX = 0;
    int32_t iY = 0;
    Layer(kWindowLookingForGroup)->GetPosition(iX, iY);
    EXPECT_EQ(iX, 30);
    EXPECT_EQ(Layer(kWindowLookingForGroup)->GetAlphaPercent(), 100) << "the 0 before stood in the alpha's place";
}

TEST_F(LayoutFileTest, ACharacterLayoutComesBackAfterTheInterfaceEnds)
{
    manager->SetServerNumber(3);
    manager->LoadLayout("Aldric-Smith", false, false);
    EXPECT_EQ(manager->GetLayoutFileName(), "Aldric-3.ini");
    // The demo's default layout placed the summary.
    int32_t iX = 0;
    int32_t iY = 0;
    Layer(kWindowSummary)->GetPosition(iX, iY);
    EXPECT_EQ(iX, 8);
    EXPECT_EQ(manager->GetQuickbar(0)->GetSlot(0)->kind, 37);
    Layer(kWindowSummary)->SetPosition(321, 123);
    manager->SaveLayout();
    EXPECT_FALSE(std::ifstream(s_pkInstall->UserFile("Aldric-3.ini")).good()) << "not before saving is enabled";
    manager->SetLayoutSaveEnabled(true);
    manager->SaveLayout();
    ASSERT_TRUE(std::ifstream(s_pkInstall->UserFile("Aldric-3.ini")).good());

    // The old interface is destroyed before the next is made; assigning directly would have both
    // alive at once. What the new one shows can then come from the saved file and not from the old
    // object.
    manager.reset();
    manager = MakeGameInterface();
    manager->SetServerNumber(3);
    manager->LoadLayout("Aldric-Smith", false, false);
    Layer(kWindowSummary)->GetPosition(iX, iY);
    EXPECT_EQ(iX, 321);
    EXPECT_EQ(iY, 123);
}

TEST_F(LayoutFileTest, ALayoutTheDiskCannotHoldLeavesTheOldFile)
{
    manager->SetServerNumber(3);
    manager->LoadLayout("Aldric-Smith", false, false);
    manager->SetLayoutSaveEnabled(true);
    ASSERT_TRUE(manager->SaveLayout());
    const std::string kPath = s_pkInstall->UserFile("Aldric-3.ini");
    std::ifstream kIn(kPath);
    const std::string kSaved((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    // Well above the 500 bytes allowed below, so that limit is sure to cut the next save.
    ASSERT_GT(kSaved.size(), 1000u);
    Layer(kWindowSummary)->SetPosition(321, 123);
    // The save runs in a child with a file-size limit, as a full disk cuts it.
    const pid_t iChild = fork();
    ASSERT_GE(iChild, 0);
    if (iChild == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write fails with an error that SaveLayout can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit kLimit{500, 500};
        setrlimit(RLIMIT_FSIZE, &kLimit);
        // Leaves without running the destructors and exit handlers copied from the parent. The
        // code is 0 when the save reports failure, which is the wanted result.
        _exit(manager->SaveLayout() ? 1 : 0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "the failed save is reported";
    // Compared byte for byte: a save that wrote straight into this file would have left it cut at
    // the limit.
    std::ifstream kAfter(kPath);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kAfter)), std::istreambuf_iterator<char>()), kSaved);
}

}  // namespace
