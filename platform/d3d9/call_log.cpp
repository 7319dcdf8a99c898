/*
 * Searches the recorded lines from the front; the "(" in the prefix keeps Count("SetTexture") from
 * also counting "SetTextureStageState(" lines.
 */
#include "platform/d3d9/call_log.h"

#include <algorithm>

size_t CallLog::Count(const std::string& call) const {
    const std::string prefix = call + "(";
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

bool CallLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
