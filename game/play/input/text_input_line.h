#pragma once

#include <array>
#include <cstdint>
#include <string>

// An editable line of 8-bit text in the client's code page: what the player
// types into chat, slash commands and the interface's text fields. It also
// holds the input method's composition (the text not yet committed, its
// clause boundaries and the clause being converted).

inline constexpr int kMaxClauses = 200;

class TextInputLine {
public:
    explicit TextInputLine(int capacity);

    // Typing stops at capacity - 1 bytes.
    void InsertChar(char byte);
    // Keeps at most capacity bytes; the caret goes to the end.
    void SetText(const char* text);
    // Deletes the character before the caret; under the double-byte code
    // pages with multi-byte support a whole double-byte character.
    void Backspace();
    // 0 one byte left, 1 right, 2 to the start, 3 to the end; only with text.
    void MoveCursor(int direction);
    // The text before the caret, "|", the text after it.
    std::string TextWithCaret() const;
    // Sets the cancelled flag and empties the text.
    void Cancel();

    const std::string& Text() const { return text_; }
    int Cursor() const { return cursor_; }
    int Capacity() const { return capacity_; }

    // Composition part.
    int SetClauses(int count, const std::int32_t* boundaries);
    void SetComposition(const std::string& text) { composition_ = text; }
    const std::string& Composition() const { return composition_; }
    void ClearComposition();
    // The composition with clauses marked: "[clause]", the converted one
    // "*clause*"; plain text with fewer than two boundaries. At most 255
    // bytes.
    std::string FormatClauses() const;
    // Input-method notifications: 3 and 5 open the candidate list, 4 closes
    // it; true when handled.
    bool OnNotify(int command);

    std::int32_t targetClauseStart = -1;
    std::uint8_t cancelled = 0;
    std::uint8_t entered = 0;
    std::uint8_t changed = 0;
    std::uint8_t candidatesShown = 0;

private:
    int capacity_;
    std::string text_;
    std::string composition_;
    int cursor_ = 0;
    std::array<std::int32_t, kMaxClauses> clauseStarts_{};
    int clauseCount_ = 0;
};

// The chat line (capacity 256), the default target of typing.
TextInputLine& ChatEntryLine();
