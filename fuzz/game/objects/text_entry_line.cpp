#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/play/input/text_input_line.h"
#include "util/text/code_page.h"

// Typed bytes, caret moves and Backspace under every code page: the caret
// stays within the text and the text within its capacity.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const int kPages[] = {932, 949, 1252, 1};
    CodePage = kPages[data[0] % 4];
    MultibyteEnabled = data[0] & 4 ? 1 : 0;
    TextInputLine line(1 + data[1] % 64);
    for (std::size_t i = 2; i < size; ++i) {
        const std::uint8_t byte = data[i];
        switch (byte % 8) {
            case 0: line.Backspace(); break;
            case 1: line.MoveCursor(byte / 8 % 4); break;
            default: line.InsertChar(static_cast<char>(byte)); break;
        }
        if (line.Cursor() < 0 || line.Cursor() > static_cast<int>(line.Text().size()) ||
            static_cast<int>(line.Text().size()) > line.Capacity())
            std::abort();
    }
    return 0;
}
