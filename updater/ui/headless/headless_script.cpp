/*
 * Turns environment variables into the HeadlessScript that stands in for a user. The two list
 * variables go through ParseHeadlessScript, which can also be called with plain strings; the
 * single settings are then filled in on top of its result.
 */
#include "updater/ui/headless/headless_script.h"

#include <cstdlib>
#include <sstream>

namespace updater {
namespace {

// Treats an unset variable like an empty one.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) {
    // Skips empty entries, so "ok,,cancel" gives two parts.
    if (!part.empty()) {
      parts.push_back(part);
    }
  }
  return parts;
}

}  // namespace

HeadlessScript ParseHeadlessScript(const std::string& boxes, const std::string& presses) {
  HeadlessScript script;
  for (const std::string& answer : SplitCommas(boxes)) {
    // Any word other than exactly "cancel" counts as OK.
    script.boxAnswers.push_back(answer == "cancel" ? BoxAnswer::kCancel : BoxAnswer::kOk);
  }
  for (const std::string& press : SplitCommas(presses)) {
    const size_t colon = press.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    const int dialog = std::atoi(press.substr(0, colon).c_str());
    const int control = std::atoi(press.substr(colon + 1).c_str());
    // "113:1024,106:2,113:1" gives dialog 113 the presses 1024 and 1, and dialog 106 the press 2;
    // an entry without a colon was dropped above.
    script.dialogPresses[dialog].push_back(control);
  }
  return script;
}

HeadlessScript HeadlessScriptFromEnvironment() {
  HeadlessScript script = ParseHeadlessScript(Environment("BRENMOR_HEADLESS_BOXES"),
                                              Environment("BRENMOR_HEADLESS_PRESS"));
  script.checkFullCheck = Environment("BRENMOR_HEADLESS_FULLCHECK") == "1";
  script.pressPlay = Environment("BRENMOR_HEADLESS_PLAY") != "0";
  const std::string cancelAfter = Environment("BRENMOR_HEADLESS_CANCEL_AFTER");
  // An empty text would read as 0, so the default of -1 is kept instead.
  if (!cancelAfter.empty()) {
    script.cancelAfterPumps = std::atoi(cancelAfter.c_str());
  }
  const std::string closeAfter = Environment("BRENMOR_HEADLESS_CLOSE_AFTER");
  if (!closeAfter.empty()) {
    script.closeAfterPumps = std::atoi(closeAfter.c_str());
  }
  script.transcriptPath = Environment("BRENMOR_HEADLESS_LOG");
  return script;
}

}  // namespace updater
