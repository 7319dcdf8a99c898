#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "updater/text/updater_strings.h"

namespace updater {

class UpdaterUi;

// Counters behind the progress bars and the transfer text.
struct TransferProgress {
  uint64_t overallDone = 0;
  uint64_t overallTotal = 0;
  uint32_t overallStart = 0;
  uint64_t fileDone = 0;
  uint64_t fileSize = 0;
  uint32_t lastTextUpdate = 0;
  bool textTimeSet = false;
  int shownOverallPercent = 0;
  int shownFilePercent = 0;
};

// The updater's process-wide state shared by its steps.
struct UpdaterContext {
  UpdaterUi* ui = nullptr;
  UpdaterStrings strings;
  bool prepatch = false;
  bool fullCheck = false;
  bool cancelled = false;
  bool restartAfterExit = false;
  int32_t lastError = 0;
  std::string commandLine;
  std::string installFolder;
  TransferProgress progress;
  // Ends the program when the window is closed in the middle of a transfer:
  // runs the exit handler and leaves the process.
  std::function<void()> quitDuringTransfer;

  std::string Text(const TextLine& line) const { return strings.Get(line); }
};

}  // namespace updater
