/*
 * Breaks help and dialog text into lines and works out where dialog lines go. Text is measured
 * through a width function passed in by the caller, so no font is needed here. SplitDialogText
 * fills a fixed set of lines, by wrapping or by line feeds, and PlaceDialogLines then gives each
 * line with text its position. SplitHelpLine is separate and has to see lines in order, because a
 * link can run from one into the next.
 */
#include "ui/windows/help/help_text_layout.h"

#include <algorithm>

namespace {

constexpr int kDialogCentreX = 128;
constexpr int kDialogLeftX = 5;
constexpr int kDialogMinX = 4;
constexpr int kDialogMiddleY = 40;
constexpr int kDialogLineStep = 12;
constexpr int kDialogEmptyY = 4;
constexpr int kDialogWrapWidth = 250;

// The number of leading characters of the text that fit.
std::size_t FittingLength(const std::string& text, int maxWidth, const TextWidth& width) {
    if (width(text) <= maxWidth) return text.size();
    // Halves the gap between a length that fits and one that doesn't, which relies on longer text
    // never being narrower. The result is 0 when not even one character fits.
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low + 1 < high) {
        const std::size_t middle = (low + high) / 2;
        if (width(text.substr(0, middle)) <= maxWidth)
            low = middle;
        else
            high = middle;
    }
    return low;
}

}  // namespace

std::vector<std::string> WrapToWidth(const std::string& text, int maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        std::size_t cut = FittingLength(rest, maxWidth, width);
        if (cut < rest.size()) {
            // Looks for the last blank in the fitting part and cuts after it. If 8 characters of
            // "hello world" fit, the blank at 5 gives "hello " and "world". Without a blank the
            // word itself is split.
            const std::size_t blank = rest.rfind(' ', cut == 0 ? 0 : cut - 1);
            if (blank != std::string::npos && blank < cut) cut = blank + 1;
        }
        // At least one character is taken each round; a cut of 0 would never shorten the rest and
        // the loop wouldn't end.
        cut = std::max<std::size_t>(cut, 1);
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
    return lines;
}

// Brackets stay in the link's text: "see [ab] x" gives "see ", "[ab]" and " x". The caller keeps
// insideLink between lines.
std::vector<HelpSegment> SplitHelpLine(const std::string& line, bool& insideLink) {
    std::vector<HelpSegment> segments;
    std::size_t start = 0;
    while (start < line.size()) {
        if (!insideLink) {
            const std::size_t open = line.find('[', start);
            const std::size_t end = open == std::string::npos ? line.size() : open;
            if (end > start) segments.push_back({line.substr(start, end - start), false, false});
            if (open == std::string::npos) break;
            insideLink = true;
            start = open;
            continue;
        }
        const std::size_t close = line.find(']', start);
        if (close == std::string::npos) {
            // The link is still open at the line's end, so insideLink stays true for the next
            // line.
            segments.push_back({line.substr(start), true, false});
            break;
        }
        segments.push_back({line.substr(start, close + 1 - start), true, true});
        insideLink = false;
        start = close + 1;
    }
    return segments;
}

DialogLines SplitDialogText(const std::string& text, bool wrap, const TextWidth& width) {
    DialogLines lines;
    if (wrap) {
        const std::vector<std::string> wrapped = WrapToWidth(text, kDialogWrapWidth, width);
        for (std::size_t i = 0; i < wrapped.size() && i < lines.size(); ++i)
            lines[i] = wrapped[i].substr(0, kDialogLineSize - 1);
        return lines;
    }
    std::size_t start = 0;
    for (std::string& line : lines) {
        // Equal to the size is still allowed: after a closing line feed it gives one empty line.
        if (start > text.size()) break;
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        line = text.substr(start, std::min(end - start, kDialogLineSize - 1));
        // One past the size marks the end. For "a\nb" the starts are 0, 2 and 4, and 4 stops the
        // loop.
        start = feed == std::string::npos ? text.size() + 1 : feed + 1;
    }
    return lines;
}

std::vector<DialogLinePlace> PlaceDialogLines(const DialogLines& lines, int dialogId, const TextWidth& width) {
    int last = -1;
    for (int i = 0; i < kDialogLines; ++i)
        if (!lines[static_cast<std::size_t>(i)].empty()) last = i;
    std::vector<DialogLinePlace> places;
    // Six is half the line step, which centres the block on 40: with last = 2 the lines sit at 28,
    // 40 and 52.
    int y = last < 0 ? kDialogEmptyY : kDialogMiddleY - 6 * last;
    for (int i = 0; i < kDialogLines; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // An empty line takes no height, but the lines after it keep their own index.
        if (line.empty()) continue;
        // Dialog 0 is centred: a width of 100 starts at 128 - 50 = 78. Very wide lines stop at the
        // left limit of 4.
        const int x = dialogId == 0 ? std::max(kDialogCentreX - width(line) / 2, kDialogMinX) : kDialogLeftX;
        places.push_back({i, x, y});
        y += kDialogLineStep;
    }
    return places;
}
