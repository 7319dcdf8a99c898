#pragma once

#include <string>

namespace updater {

// Text for GTK, which takes UTF-8 only: valid UTF-8 as it is, anything else
// read as the Latin-1 of the original string files.
std::string DisplayText(const std::string& text);

}  // namespace updater
