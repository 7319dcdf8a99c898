/*
 * Builds layout file names from a character's name or the screen width, passing outside names
 * through SafeName first.
 */
#include "ui/manager/layout/layout_names.h"

#include <cctype>
#include <cstring>

namespace {

std::string SafeName(std::string kName)
{
    if (kName.size() > kLayoutNameLimit)
        kName.resize(kLayoutNameLimit);
    // The cast matters because isalnum is undefined for negative char values, as bytes above 127
    // can be.
    for (char& c : kName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return kName.empty() ? "_" : kName;
}

}  // namespace

std::string LayoutBaseName(const char* pcCharacterName)
{
    const std::string kName = pcCharacterName ? pcCharacterName : "";
    const size_t uiDash = kName.find('-');
    // "Bob-North" gives "Bob", while "-Bob" has nothing before the dash and becomes "_Bob".
    return SafeName(uiDash == std::string::npos || uiDash == 0 ? kName : kName.substr(0, uiDash));
}

std::string CharacterLayoutFileName(const char* pcCharacterName, int iServerNumber)
{
    return LayoutBaseName(pcCharacterName) + "-" + std::to_string(static_cast<signed char>(iServerNumber)) + ".ini";
}

std::string OldLayoutFileName(const char* pcCharacterName)
{
    return SafeName(pcCharacterName ? pcCharacterName : "") + ".ini";
}

std::string DefaultLayoutFileName(int iScreenWidth)
{
    // Widths up to 800 and exactly 1152 keep their own number; 1366 gives default1280.ini and 1920
    // gives default1600.ini.
    int iWidth = iScreenWidth;
    if (iScreenWidth > 800 && iScreenWidth < 1024)
        iWidth = 800;
    else if (iScreenWidth >= 1024 && iScreenWidth < 1152)
        iWidth = 1024;
    else if (iScreenWidth > 1152 && iScreenWidth < 1600)
        iWidth = 1280;
    else if (iScreenWidth >= 1600)
        iWidth = 1600;
    return "default" + std::to_string(iWidth) + ".ini";
}
