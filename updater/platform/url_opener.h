#pragma once

#include <string>

namespace updater {

// True for an absolute http or https address (scheme without regard to case).
bool IsWebAddress(const std::string& url);

// Opens a web page in the desktop's browser (the program named by the
// environment variable BRENMOR_URL_OPENER, else "xdg-open"). Only http and
// https addresses are opened; anything else is refused with false.
bool OpenWebPage(const std::string& url);

}  // namespace updater
