/*
 * Gives the name a macro is written with and refuses macros whose separators would break the line.
 */
#include "ui/manager/layout/macro_line.h"

namespace {

constexpr std::size_t kStandInNameLength = 4;

}  // namespace

std::string MacroLineName(const std::string& name, const std::string& text)
{
    return name.empty() ? text.substr(0, kStandInNameLength) : name;
}

const char* MacroRefusal(const char* name, const char* text)
{
    const std::string kText = text != nullptr ? text : "";
    if (kText.find(';') != std::string::npos)
        return "A macro's text cannot contain \";\".";
    // Tests the name as written: without a name, the text "a,bcd" is refused for its first four
    // characters "a,bc".
    if (MacroLineName(name != nullptr ? name : "", kText).find_first_of(",;") != std::string::npos)
        return "A macro's name cannot contain \",\" or \";\".";
    return nullptr;
}
