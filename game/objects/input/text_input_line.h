#pragma once

#include <string>

// A text entry line of the interface; the chat entry line is one of them.
class TextInputLine {
public:
    explicit TextInputLine(int capacity);
    // Replaces the text, cut to the capacity, and puts the cursor at its end.
    void SetText(const char* text);
    const std::string& Text() const { return text_; }
    int Cursor() const { return cursor_; }

private:
    int capacity_;
    std::string text_;
    int cursor_ = 0;
};

// The chat entry line (capacity 256).
TextInputLine& ChatEntryLine();
