/*
 * Holds a text line with its cursor, and the shared chat entry line.
 */
#include "game/objects/input/text_input_line.h"

namespace {

constexpr int kChatEntryCapacity = 256;

}  // namespace

TextInputLine::TextInputLine(int capacity) : capacity_(capacity > 0 ? capacity : 0) {}

void TextInputLine::SetText(const char* text) {
    text_ = text != nullptr ? text : "";
    // Capacity counts one place beyond the longest text: with capacity 4, "abcdef" becomes "abc"
    // and the cursor 3.
    if (static_cast<int>(text_.size()) >= capacity_) {
        text_.resize(capacity_ > 0 ? static_cast<std::size_t>(capacity_ - 1) : 0);
    }
    cursor_ = static_cast<int>(text_.size());
}

TextInputLine& ChatEntryLine() {
    static TextInputLine line(kChatEntryCapacity);
    return line;
}
