#include "ui/windows/chat/chat_filters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void LoadChatFilters(const char*) {
    // provisional: the full version copies the layout's ".ign" file to the user folder and reads its filters
}

void SaveChatFilters() {
    // provisional: the full version writes [filters], [ignorelist] and the replacement filters of the layout
}

void ExtractChatSender(int kind, const char* text, char* out, std::size_t size) {
    // provisional: the full version takes the localised skip counts and the ignore list's name rules
    static const int kSkip[16] = {2, 2, 2, 10, 10, 2, 3, 2, 9, 11, 13, 13, 16, 16, 2, 2};
    if (size == 0) return;
    out[0] = '\0';
    if (text == nullptr || kind < 0 || kind > 15 || std::strlen(text) < static_cast<std::size_t>(kSkip[kind])) return;
    const char* start = text + kSkip[kind];
    const char* end = nullptr;
    if (kind == 1 || kind == 6 || kind == 7 || kind == 15) {
        end = std::strchr(start, ' ');
    } else if (kind == 2 || kind == 9) {
        end = std::strstr(start, " sends,");
    } else {
        end = std::strstr(start, ": ");
        const char* slash = std::strchr(start, '/');
        if (slash != nullptr && (end == nullptr || slash < end)) end = slash;
    }
    if (end == nullptr || end <= start) return;
    const std::size_t length = std::min(static_cast<std::size_t>(end - start), size - 1);
    std::memcpy(out, start, length);
    out[length] = '\0';
}

bool IsIgnoredName(const char*) {
    // provisional: the full version looks the name up in the ignore list
    return false;
}

void FilterChatText(const char* text, char* out, std::size_t size) {
    // provisional: the full version applies the role-play and bad-word filters to the copy
    if (size > 0) std::snprintf(out, size, "%s", text != nullptr ? text : "");
}
