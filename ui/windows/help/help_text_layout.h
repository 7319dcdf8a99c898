#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// The text layout of the help topic window and the message dialog, apart
// from drawing: word wrapping, the bracketed links of a help line and the
// placement of the dialog's lines.

// The pixel width of a text in the font the caller measures with.
using TextWidth = std::function<int(const std::string& text)>;

// Splits the text into lines no wider than the width: each line is the
// longest prefix that fits, cut after its last blank when it has one (at
// least one character, so that a word wider than the line still advances).
std::vector<std::string> WrapToWidth(const std::string& text, int maxWidth, const TextWidth& width);

// One piece of a help line: plain text or (part of) a bracketed link, the
// brackets belonging to the link.
struct HelpSegment {
    std::string text;
    bool link = false;
    // The piece ends with the link's closing bracket.
    bool endsLink = false;
};
// Cuts a line at each '[' outside a link and after each ']' inside one;
// `insideLink` carries the state from one line to the next.
std::vector<HelpSegment> SplitHelpLine(const std::string& line, bool& insideLink);

// The message dialog's seven lines of at most 249 characters.
inline constexpr int kDialogLines = 7;
inline constexpr std::size_t kDialogLineSize = 250;
using DialogLines = std::array<std::string, kDialogLines>;
// Without wrap the text's first seven line-feed pieces; with wrap lines of
// at most 250 pixels.
DialogLines SplitDialogText(const std::string& text, bool wrap, const TextWidth& width);

struct DialogLinePlace {
    int line = 0;
    int x = 0;
    int y = 0;
};
// Where the non-empty lines are drawn: the block is centred on y 40 by the
// index of the last non-empty line, 12 pixels a line; dialog 0 centres each
// line on x 128 (never left of 4), other dialogs start at x 5.
std::vector<DialogLinePlace> PlaceDialogLines(const DialogLines& lines, int dialogId, const TextWidth& width);
