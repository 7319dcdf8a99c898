#pragma once

#include <string>

// A macro's line in the layout file: "Macro_%d=" then the name, a comma and
// the text. The reader takes the name up to the first comma and cuts the
// value at the first semicolon, so a macro is kept as typed only when its name
// holds neither and its text holds no semicolon; any other macro is refused
// when it is made rather than changed or lost when the file is read back.

// The name the line is written with: the macro's own, or for a macro without
// one the first four characters of its text.
std::string MacroLineName(const std::string& name, const std::string& text);

// Null when the layout file keeps the macro as it is; else the message that
// tells the player why it is refused.
const char* MacroRefusal(const char* name, const char* text);
