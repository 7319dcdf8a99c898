#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/windows/help/help_topic_window.h"
#include "ui/windows/help/message_dialog_window.h"

// The service's question texts and the help file's lines, of any content,
// lay out in the message dialog and the help topic window without leaving
// their limits: seven dialog lines of at most 249 characters, at most 50
// links a page, every drawn line of a topic inside the wrap width.
namespace {

int Measure(int font, const std::string& text) {
    // Narrow and wide characters, as a pixel font has.
    int width = 0;
    for (unsigned char c : text) width += 1 + (c + font) % 9;
    return width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    MessageDialogWindow dialog(nullptr, nullptr, Measure);
    dialog.SetText(data[0] % 2, text, (data[0] & 2) != 0);
    for (const std::string& line : dialog.GetLines())
        if (line.size() > 249) std::abort();
    for (const DialogLinePlace& place : dialog.GetPlaces())
        if (place.x < 4 || place.line < 0 || place.line >= kDialogLines) std::abort();

    HelpTopicWindow topics(nullptr, nullptr, Measure, data[0] & 4 ? 1 : 0, data[0] >> 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    topics.AddLines(lines);
    topics.ScrollDown();
    if (topics.GetLinkCount() > HelpTopicWindow::kMaxLinks) std::abort();
    for (const HelpTopicWindow::DrawnText& piece : topics.GetDrawnTexts())
        if (piece.x > 10 + 360 + 9 && piece.y != 3) std::abort();
    return 0;
}
