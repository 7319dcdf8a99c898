/*
 * Splits image names purely as text, without touching the file system: extensions are found or
 * replaced, and cache names are cut at their separators.
 */
#include "game/render/textures/image_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

std::string FileExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "maps.v2/stone" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return name.substr(dot);
}

std::string WithDdsExtension(const std::string& name) {
    return name.size() >= 4 ? name.substr(0, name.size() - 4) + ".dds" : name;
}

// "*acache&3&zone.mpk&a.dds" gives kind 3, "zone.mpk" and "a.dds". Only the first three separators
// count, so a later '&' stays in the entry.
bool SplitCacheName(const std::string& name, int& kind, std::string& archive, std::string& entry) {
    const std::size_t first = name.find('&');
    const std::size_t second = first == std::string::npos ? first : name.find('&', first + 1);
    const std::size_t third = second == std::string::npos ? second : name.find('&', second + 1);
    if (third == std::string::npos) return false;
    const std::string number = name.substr(first + 1, second - first - 1);
    archive = name.substr(second + 1, third - second - 1);
    entry = name.substr(third + 1);
    if (number.empty() || archive.empty() || entry.empty()) return false;
    // Text without leading digits yields kind 0 rather than failure; numbers too large for int are
    // clamped.
    const long value = std::strtol(number.c_str(), nullptr, 10);
    kind = static_cast<int>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
    return true;
}
