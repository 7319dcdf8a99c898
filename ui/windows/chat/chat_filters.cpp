#include "ui/windows/chat/chat_filters.h"

void LoadChatFilters(const char*) {
    // provisional: the full version copies the layout's ".ign" file to the user folder and reads its filters
}

void SaveChatFilters() {
    // provisional: the full version writes [filters], [ignorelist] and the replacement filters of the layout
}
