#pragma once

#include <string>

namespace updater {

// The URL with each space, '#', '%', '[', ']', '^', '`', '{' and '}' written
// as '%' and two upper-case hexadecimal digits; at most 1023 characters.
std::string EscapeUrl(const std::string& url);

}  // namespace updater
