/*
 * Checks that the tab selected in the community window is written to the layout file and selected
 * again when a new manager loads it. The window's tab calls are replaced by ones that work on
 * g_tab, which holds the selection for the whole test. A restart is imitated by destroying the
 * manager, resetting g_tab and loading the layout again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/community/community_window.h"
#include "ui/windows/window_registry.h"

namespace {

// The demo's community window is a friends list without tabs; a tab
// control of five tabs stands in for its own through the window's calls.
int g_tab = 0;

class CommunityLayout : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        CommunityWindowCalls calls;
        calls.selectedTab = [](const UIWindowBase&) { return g_tab; };
        // Ignores a tab outside 0 to 4, which keeps tab 0 selected when the file asks for 7.
        calls.selectTab = [](UIWindowBase&, int tab) {
            if (tab >= 0 && tab < 5) g_tab = tab;
        };
        SetCommunityWindowCalls(calls);
        g_tab = 0;
        manager = NewManager();
    }
    void TearDown() override { ConnectCommunityWindowCalls(); }
    static std::unique_ptr<InterfaceManager> NewManager() {
        return std::make_unique<InterfaceManager>(InterfaceCreateParams{});
    }
    // Server number 3 and the part of the name before the hyphen make up the file name
    // Brenna-3.ini.
    void Load() {
        manager->SetServerNumber(3);
        manager->LoadLayout("Brenna-Smith", false, false);
    }
    UIWindowBase& Community() { return *manager->GetTemplateWindow(kWindowCommunity); }
    // The value of the file's community line.
    std::string CommunityLine() {
        std::ifstream file(s_pkInstall->UserFile("Brenna-3.ini"));
        const std::string key = "Community=";
        for (std::string line; std::getline(file, line);)
            if (line.rfind(key, 0) == 0) return line.substr(key.size());
        // Also reached when the file cannot be opened, since getline then fails at once.
        return "";
    }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(CommunityLayout, TheSelectedTabIsTheCommunityLinesOptionAndComesBackWithTheLayout) {
    Load();
    ASSERT_NE(manager->GetTemplateWindow(kWindowCommunity), nullptr);
    EXPECT_EQ(CommunityTabOf(Community()), 0);
    SelectCommunityTab(Community(), 3);
    EXPECT_EQ(IFM_GetCommunityTab(), 3);
    manager->SetLayoutSaveEnabled(true);
    manager->SaveLayout();
    const std::string line = CommunityLine();
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "3") << line;

    manager.reset();
    // Back to 0, so the 3 expected below can only come from the file.
    g_tab = 0;
    manager = NewManager();
    Load();
    EXPECT_EQ(CommunityTabOf(Community()), 3);

    // A tab the window does not have leaves the one selected.
    std::ofstream(s_pkInstall->UserFile("Brenna-3.ini")) << "[Panels]\nCommunity=100,100,0,100,100,7\n";
    // The temporary stream above closed at the end of its statement, so the file is complete
    // before the new manager loads it.
    manager.reset();
    g_tab = 0;
    manager = NewManager();
    Load();
    EXPECT_EQ(CommunityTabOf(Community()), 0);
}

}  // namespace
