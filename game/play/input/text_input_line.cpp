/*
 * Edits one line of text in the active code page and holds the state of an input method: the
 * composition, its clause boundaries and the candidate window. Text and cursor count bytes, not
 * characters, and the cursor stays between 0 and the text's length. Edits set a changed flag for
 * the line's readers. Clause boundaries count UTF-16 units, so marking clauses converts the
 * composition to wide text and back.
 */
#include "game/play/input/text_input_line.h"

#include <algorithm>
#include <cstring>

#include "game/play/input/interface_hooks.h"
#include "platform/text/code_page_convert.h"
#include "util/text/code_page.h"

namespace {

constexpr int kChatLineCapacity = 256;
constexpr int kCandidateWindowKind = 100;

bool DoubleByteCodePage() {
    return MultibyteEnabled && (CodePage == kCodePageJapanese || CodePage == kCodePageKorean);
}

// Bytes of the character that ends at `end` in double-byte text: a lead
// byte can also be a trail byte, so the text is walked from its start.
int LastCharacterLength(const std::string& text, int end) {
    // For a one-byte character followed by a two-byte one and end 3, the walk goes from 0 to 1,
    // fails on one byte, accepts two, reaches 3 and returns 2. Bytes that convert neither way
    // count as one, so the walk always advances.
    int position = 0;
    int length = 1;
    while (position < end) {
        length = 1;
        for (int bytes = 1; bytes <= 2; ++bytes) {
            if (position + bytes > end) continue;
            if (CodePageToUtf16(CodePage, std::string_view(text).substr(position, bytes)).has_value()) {
                length = bytes;
                break;
            }
        }
        position += length;
    }
    return length;
}

}  // namespace

TextInputLine::TextInputLine(int capacity) : capacity_(capacity) {}

void TextInputLine::InsertChar(char byte) {
    // Typing stops one byte short of the capacity: a capacity of 256 takes 255 bytes.
    if (static_cast<int>(text_.size()) >= capacity_ - 1) return;
    text_.insert(text_.begin() + cursor_, byte);
    ++cursor_;
    changed = 1;
}

void TextInputLine::SetText(const char* text) {
    // Null is taken as empty text, so callers may pass it to clear the line.
    text_ = text != nullptr ? text : "";
    if (static_cast<int>(text_.size()) > capacity_) text_.resize(static_cast<std::size_t>(std::max(capacity_, 0)));
    cursor_ = static_cast<int>(text_.size());
    changed = 1;
}

void TextInputLine::Backspace() {
    if (text_.empty() || cursor_ == 0) return;
    // Removing one byte of a two-byte character would leave a broken half, so its whole length
    // goes.
    const int length = DoubleByteCodePage() ? LastCharacterLength(text_, cursor_) : 1;
    text_.erase(static_cast<std::size_t>(cursor_ - length), static_cast<std::size_t>(length));
    cursor_ -= length;
    changed = 1;
}

void TextInputLine::MoveCursor(int direction) {
    if (text_.empty()) return;
    const int end = static_cast<int>(text_.size());
    switch (direction) {
        case 0: cursor_ = std::max(cursor_ - 1, 0); break;
        case 1: cursor_ = std::min(cursor_ + 1, end); break;
        case 2: cursor_ = 0; break;
        case 3: cursor_ = end; break;
        // An unknown direction changes nothing and leaves the changed flag alone.
        default: return;
    }
    changed = 1;
}

std::string TextInputLine::TextWithCaret() const {
    return text_.substr(0, static_cast<std::size_t>(cursor_)) + "|" + text_.substr(static_cast<std::size_t>(cursor_));
}

void TextInputLine::Cancel() {
    cancelled = 1;
    SetText("");
}

int TextInputLine::SetClauses(int count, const std::int32_t* boundaries) {
    clauseCount_ = std::clamp(count, 0, kMaxClauses);
    // Copies only the clamped count, so boundaries must hold at least that many values; extra
    // clauses are dropped.
    std::copy_n(boundaries, clauseCount_, clauseStarts_.begin());
    return clauseCount_;
}

void TextInputLine::ClearComposition() {
    composition_.clear();
    clauseCount_ = 0;
}

// Each pair of neighbouring boundaries encloses one clause, so fewer than two leave the text
// unmarked. Boundaries 0, 2, 5 over "abcde" with the target at 2 give "[ab]*cde*".
std::string TextInputLine::FormatClauses() const {
    if (clauseCount_ < 2) return composition_;
    char16_t wide[256];
    const int units = std::max(CodePageToWide(wide, 256, composition_.c_str(), static_cast<int>(composition_.size())), 0);
    std::u16string marked;
    for (int k = 0; k + 1 < clauseCount_; ++k) {
        const int start = std::clamp(clauseStarts_[k], 0, units);
        // Clamping to start keeps a boundary that runs backward from giving a negative range; such
        // a clause comes out empty.
        const int end = std::clamp(clauseStarts_[k + 1], start, units);
        const bool converting = clauseStarts_[k] == targetClauseStart;
        marked += converting ? u'*' : u'[';
        marked.append(wide + start, wide + end);
        marked += converting ? u'*' : u']';
    }
    char out[256] = {};
    WideToCodePage(out, sizeof(out), marked.c_str(), static_cast<int>(marked.size()));
    return out;
}

bool TextInputLine::OnNotify(int command) {
    if (command == 3 || command == 5) {
        // Commands 3 and 5 can repeat while the window is open, so it is shown only the first
        // time.
        if (!candidatesShown) Interface().showWindow(kCandidateWindowKind, true);
        candidatesShown = 1;
        return true;
    }
    if (command == 4) {
        Interface().showWindow(kCandidateWindowKind, false);
        candidatesShown = 0;
        return true;
    }
    return false;
}

TextInputLine& ChatEntryLine() {
    // Built on the first call and shared by each caller after that.
    static TextInputLine line(kChatLineCapacity);
    return line;
}
