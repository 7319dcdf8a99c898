/*
 * Runs the dialog procedures against a headless interface, with a script standing in for the
 * user's answers, and checks the id that ends the dialog and the titles it showed. Each test
 * builds a DialogRun, whose context is the route from a procedure to that interface. With no
 * scripted press left, the countdown dialogs run out by themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "updater/app/updater_dialogs.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/headless/headless_ui.h"

namespace updater {
namespace {

using ::testing::ElementsAre;

// The context keeps the address of ui, so a copied DialogRun would still point at the ui of the
// first one.
struct DialogRun {
  explicit DialogRun(HeadlessScript script) : ui(std::move(script)) { context.ui = &ui; }
  HeadlessUi ui;
  UpdaterContext context;
};

// Index 1 reads 30 and index 30 reads 1, so thirty titles belong to the countdown and one comes
// before it.
TEST(StartDialog, CountsDownFrom30AndEndsOnThe31stTick) {
  HeadlessScript script;
  script.checkFullCheck = true;
  DialogRun run(script);
  StartDialogProc proc(run.context, "https://www.embervale.example/optional");
  EXPECT_EQ(run.ui.RunDialog(kStartDialog, proc), kIdStartUpdate);
  const auto& titles = run.ui.DialogTitles();
  ASSERT_EQ(titles.size(), 31u);
  EXPECT_EQ(titles[1], "Update will start automatically in 30 seconds.");
  EXPECT_EQ(titles.back(), "Update will start automatically in 1 seconds.");
  EXPECT_TRUE(run.context.fullCheck);
}

// Answering the box with cancel leaves the dialog open, so the result is still the countdown's
// kIdStartUpdate.
TEST(StartDialog, OptionalDownloadsCancelledGoesBackToTheCountdown) {
  HeadlessScript script = ParseHeadlessScript("cancel", "113:1024");
  DialogRun run(script);
  StartDialogProc proc(run.context, "https://www.embervale.example/optional");
  EXPECT_EQ(run.ui.RunDialog(kStartDialog, proc), kIdStartUpdate);
  ASSERT_EQ(run.ui.Boxes().size(), 1u);
  EXPECT_EQ(run.ui.Boxes()[0].caption, "Please note");
  EXPECT_FALSE(run.context.fullCheck);
}

TEST(StartDialog, CancelEndsWith1025) {
  DialogRun run(ParseHeadlessScript("", "113:1025"));
  StartDialogProc proc(run.context, "");
  EXPECT_EQ(run.ui.RunDialog(kStartDialog, proc), kIdStartCancel);
}

// An empty script presses nothing, so running out of time gives the same kIdOk as an acceptance.
TEST(PrepatchDialog, TimesOutAsOkOrEndsWithCancel) {
  DialogRun timeout({});
  PrepatchDialogProc proc(timeout.context);
  EXPECT_EQ(timeout.ui.RunDialog(kPrepatchOfferDialog, proc), kIdOk);
  EXPECT_EQ(timeout.ui.DialogTitles()[1], "New Pre-patch Content Available (30)");
  EXPECT_EQ(timeout.ui.DialogTitles().back(), "New Pre-patch Content Available (1)");

  DialogRun cancel(ParseHeadlessScript("", "106:2"));
  PrepatchDialogProc cancelProc(cancel.context);
  EXPECT_EQ(cancel.ui.RunDialog(kPrepatchOfferDialog, cancelProc), kIdCancel);
}

// ElementsAre demands exactly one title, so a countdown here would fail the test.
TEST(UnsupportedDialog, UsesItsOwnTextsAndEndsWithOk) {
  DialogRun run(ParseHeadlessScript("", "105:1"));
  UnsupportedDialogProc proc(run.context);
  EXPECT_EQ(run.ui.RunDialog(kUnsupportedDialog, proc), kIdOk);
  EXPECT_THAT(run.ui.DialogTitles(), ElementsAre("This is an old version of Vesk which is no longer supported."));
}

}  // namespace
}  // namespace updater
