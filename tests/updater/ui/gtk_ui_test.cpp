/*
 * Drives the GTK windows, a dialog and a message box on a virtual display. The one test runs
 * twice: the outer run starts its own program under xvfb-run with an environment variable set, and
 * the inner run, seeing that variable, does the checks and writes a mark file at the end. The
 * outer run then judges the exit status and the mark. Dialog and message box block their caller,
 * so timers answer them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_files.h"
#include "updater/platform/process.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/gtk/gtk_ui.h"

namespace updater {
namespace {

using ::testing::ElementsAre;

struct RecordingEvents : MainWindowEvents {
  void OnCommand(int controlId) override { commands.push_back(controlId); }
  void OnLinkClicked(const std::string& linkText) override { links.push_back(linkText); }
  void OnClose() override {}
  std::vector<int> commands;
  std::vector<std::string> links;
};

// Ends its dialog on the first timer tick.
struct QuickDialog : DialogProc {
  void OnInit(DialogHost& dialog) override {
    dialog.SetTitle("quick");
    dialog.SetControlText(kIdDialogText, "text");
    dialog.MakeHyperlink(kIdUnsupportedLink);
    // The timer is what ends the dialog; without it RunDialog would not return in this test.
    dialog.StartTimer(50);
  }
  void OnCommand(DialogHost&, int) override {}
  void OnTimer(DialogHost& dialog) override {
    // The title is read while the dialog still exists and kept for the check after RunDialog,
    // which returns the 7 passed to End.
    title = dialog.Title();
    dialog.End(7);
  }
  std::string title;
};

// Runs from the main loop while MessageBox blocks. It goes on after each tick, since the box may
// not be up at the first one, and the test removes the timer itself.
gboolean AnswerMessageBox(gpointer) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_MESSAGE_DIALOG(item->data)) {
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
    }
  }
  // Frees just the list; the windows belong to GTK.
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

// Runs the real windows: the test starts itself again inside a virtual X
// display, where the checks below run.
TEST(GtkUiUnderXvfb, WindowsDialogsAndBoxes) {
  // The variable both marks the inner run and carries the path of the mark file.
  const char* childMark = std::getenv("BRENMOR_GTK_CHILD");
  if (childMark == nullptr) {
    if (system("command -v xvfb-run >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xvfb-run is not installed";
    }
    test::TempFolder folder;
    // The filter limits the inner run to this test, and -a lets xvfb-run pick a free display
    // number. Leak detection is off so that a leak report cannot change the exit status.
    const int status = test::RunTestProgram(
        "/usr/bin/xvfb-run",
        {"-a", OwnProgramPath(), "--gtest_filter=GtkUiUnderXvfb.WindowsDialogsAndBoxes", "--gtest_brief=1"},
        {{"BRENMOR_GTK_CHILD", folder / "checks-ran"}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"NO_AT_BRIDGE", "1"}},
        folder.path(), 120);
    EXPECT_EQ(status, 0) << "the run inside the virtual display failed";
    // Status 0 alone would also come from an inner run that skipped or matched no test.
    EXPECT_EQ(test::ReadTestFile(folder / "checks-ran"), "done") << "the run inside the virtual display did not reach its end";
    return;
  }
  int argc = 0;
  char** argv = nullptr;
  std::unique_ptr<GtkUi> ui = GtkUi::Create(argc, argv);
  ASSERT_TRUE(ui);
  RecordingEvents events;
  ASSERT_TRUE(ui->CreateMainWindow(kMainDialog, events));
  ui->ShowMainWindow(true);
  EXPECT_TRUE(ui->IsMainWindowVisible());
  EXPECT_FALSE(ui->IsControlEnabled(kIdPlay));
  ui->SetTitle("Vantor Update");
  ui->SetControlText(kIdStatusUpper, "Connecting to update server...");
  ui->SetControlText(kIdPlay, "Play");
  // The literal is split because the hex escape would otherwise take the e as a further digit.
  ui->SetControlText(kIdVersion, "Gr\xfc\xdf" "e");
  ui->SetProgress(kIdOverallProgress, 42);
  ui->SetControlText(kIdNotes, "Notes.\nSee https://www.embervale.example/notes for more.");
  EXPECT_EQ(ui->Title(), "Vantor Update");
  EXPECT_EQ(ui->ControlText(kIdStatusUpper), "Connecting to update server...");
  EXPECT_EQ(ui->ControlText(kIdPlay), "Play");
  EXPECT_EQ(ui->ControlText(kIdVersion), "Gr\u00fc\u00dfe") << "Latin-1 texts are shown as such";
  EXPECT_EQ(ui->Progress(kIdOverallProgress), 42);
  EXPECT_THAT(ui->NotesLinks(), ElementsAre("https://www.embervale.example/notes"));
  // The link starts at offset 11, after "Notes.", the line break and "See ", so 2 lies before it
  // and 15 inside.
  EXPECT_FALSE(ui->ClickNotesLinkAt(2));
  EXPECT_TRUE(ui->ClickNotesLinkAt(15));
  EXPECT_THAT(events.links, ElementsAre("https://www.embervale.example/notes"));

  ui->EnableControl(kIdPlay, true);
  ui->ShowControl(kIdStatusUpper, false);
  ui->StretchNotesToPlay();
  EXPECT_TRUE(ui->IsControlEnabled(kIdPlay));
  EXPECT_FALSE(ui->IsControlVisible(kIdStatusUpper));

  // The timer must exist before MessageBox blocks.
  const guint answer = g_timeout_add(100, AnswerMessageBox, nullptr);
  EXPECT_EQ(ui->MessageBox("Cannot connect to update server.", "Error Message (201)", BoxKind::kOkCancel),
            BoxAnswer::kOk);
  g_source_remove(answer);

  QuickDialog quick;
  EXPECT_EQ(ui->RunDialog(kUnsupportedDialog, quick), 7);
  EXPECT_EQ(quick.title, "quick");

  // Works off pending messages before the window goes; the limit of 1000 ends the loop even if it
  // never gets idle.
  for (int turn = 0; turn < 1000 && ui->PumpMessage() != PumpResult::kIdle; ++turn) {
  }
  ui->DestroyMainWindow();
  EXPECT_EQ(ui->PumpMessage(), PumpResult::kQuit);
  test::WriteTestFile(childMark, "done");
}

}  // namespace
}  // namespace updater
