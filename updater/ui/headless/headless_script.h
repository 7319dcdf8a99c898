#pragma once

#include <map>
#include <string>
#include <vector>

#include "updater/ui/updater_ui.h"

namespace updater {

// How the headless driver plays the user: the answers to message boxes, the
// buttons pressed in modal dialogs, and what it does in the main window.
struct HeadlessScript {
  std::vector<BoxAnswer> boxAnswers;             // in order; OK once used up
  std::map<int, std::vector<int>> dialogPresses;  // dialog id -> buttons, in order
  bool checkFullCheck = false;                   // tick the start dialog's check box
  bool pressPlay = true;                         // Play once enabled, else Cancel
  int cancelAfterPumps = -1;                     // press Cancel on that turn of the queue
  int closeAfterPumps = -1;                      // close the main window on that turn
  std::string transcriptPath;                    // where shown texts are logged; empty: nowhere
};

// The script from the environment:
//   BRENMOR_HEADLESS_LOG       transcript file
//   BRENMOR_HEADLESS_BOXES     "ok,cancel,..." answers to message boxes
//   BRENMOR_HEADLESS_PRESS     "113:1024,106:2,..." dialog buttons
//   BRENMOR_HEADLESS_FULLCHECK "1" ticks the complete file-check box
//   BRENMOR_HEADLESS_PLAY      "0" presses Cancel instead of Play
//   BRENMOR_HEADLESS_CANCEL_AFTER  turn of the message queue on which Cancel is pressed
//   BRENMOR_HEADLESS_CLOSE_AFTER   turn of the message queue on which the window is closed
HeadlessScript HeadlessScriptFromEnvironment();

// Reads the script's texts; malformed entries are skipped.
HeadlessScript ParseHeadlessScript(const std::string& boxes, const std::string& presses);

}  // namespace updater
