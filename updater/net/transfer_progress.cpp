/*
 * Turns the byte counters in the context into progress bars, a title and a status line.
 * StartOverallProgress begins a batch, and the transfer then calls UpdateProgress after each chunk
 * it has counted. The last shown values are kept in the context too, so the window is touched only
 * when something changes or the text is due.
 */
#include "updater/net/transfer_progress.h"

#include "updater/core/text_format.h"
#include "updater/platform/clock.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {
namespace {

// Rounds down: 2 of 3 bytes give 66. An unknown total of 0 gives 0 instead of a division by zero.
int Percent(uint64_t done, uint64_t total) {
  if (done == 0 || total == 0) {
    return 0;
  }
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

// A size in KB shown as KB, or as MB above 1024 KB.
void Scale(double kilobytes, const std::string& kb, const std::string& mb, double& value, std::string& unit) {
  // Exactly 1024 KB stays in KB; 1536 KB becomes 1.5 MB.
  if (kilobytes > 1024.0) {
    value = kilobytes / 1024.0;
    unit = mb;
  } else {
    value = kilobytes;
    unit = kb;
  }
}

}  // namespace

void StartOverallProgress(UpdaterContext& context, uint64_t total) {
  context.progress.overallTotal = total;
  context.progress.overallDone = 0;
  context.progress.overallStart = TickCount();
}

void UpdateProgress(UpdaterContext& context) {
  TransferProgress& p = context.progress;
  UpdaterUi& ui = *context.ui;
  const int overall = Percent(p.overallDone, p.overallTotal);
  const int file = Percent(p.fileDone, p.fileSize);
  if (overall != p.shownOverallPercent) {
    p.shownOverallPercent = overall;
    ui.SetProgress(kIdOverallProgress, overall);
    ui.SetTitle(FormatString("%d%% - %s", overall, context.Text(texts::kTitle).c_str()));
  }
  if (file != p.shownFilePercent) {
    p.shownFilePercent = file;
    ui.SetProgress(kIdFileProgress, file);
  }
  const uint32_t now = TickCount();
  // The first call only starts the one-second timer and shows no text.
  if (!p.textTimeSet) {
    p.textTimeSet = true;
    p.lastTextUpdate = now;
    return;
  }
  // The unsigned difference stays right when the tick count wraps: from 4294967000 to 704 is 1000
  // ms, which is still too early.
  if (now - p.lastTextUpdate <= 1000) {
    return;
  }
  p.lastTextUpdate = now;
  const double doneKb = static_cast<double>(p.overallDone) / 1024.0;
  const double totalKb = static_cast<double>(p.overallTotal) / 1024.0;
  const double seconds = static_cast<double>(now - p.overallStart) * 0.001;
  // An average over the whole batch: 2048 KB after 4 seconds gives 512 KB per second.
  const double rateKb = seconds > 0.0 ? doneKb / seconds : 0.0;
  const std::string kb = context.Text(texts::kKilobytes);
  const std::string mb = context.Text(texts::kMegabytes);
  double done = 0;
  double total = 0;
  double rate = 0;
  std::string doneUnit;
  std::string totalUnit;
  std::string rateUnit;
  Scale(doneKb, kb, mb, done, doneUnit);
  Scale(totalKb, kb, mb, total, totalUnit);
  Scale(rateKb, context.Text(texts::kKilobytesPerSecond), context.Text(texts::kMegabytesPerSecond), rate, rateUnit);
  ui.SetControlText(kIdStatusLower, FormatLine(context.strings, texts::kTotal, done, doneUnit.c_str(), total,
                                               totalUnit.c_str(), rate, rateUnit.c_str()));
}

}  // namespace updater
