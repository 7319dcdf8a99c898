#pragma once

#include <array>
#include <cstdint>

// The chat output: local lines and the service's chat lines sorted into the
// interface's "chat" and "system" buffers in the world, and the ring of
// lines kept before the world is entered.

// Speakers of AddChatLine.
inline constexpr int kSpeakerPlayer = -1;
inline constexpr int kSpeakerSystem = -2;
inline constexpr int kSpeakerAll = -3;

// One line of the pre-world ring.
struct RingChatLine {
    static constexpr int kTextSize = 120;
    static constexpr int kPrefixSize = 20;
    char text[kTextSize] = {};
    char prefix[kPrefixSize] = {};
};

struct PreWorldRing {
    static constexpr int kLines = 100;
    std::array<RingChatLine, kLines> lines{};
    int writeIndex = 0;
    // Grows with every line; readers compare it to see that output changed.
    std::uint32_t lineCount = 0;
};
const PreWorldRing& ChatRing();

// The three names a reply goes to, newest first; the flag is 1 for a name
// that came from a kind 9 line.
struct ReplyName {
    static constexpr int kSize = 50;
    char name[kSize] = {};
    int fromKind9 = 0;
};
using ReplyNameList = std::array<ReplyName, 3>;
ReplyNameList& ReplyNames();

// A local line: the third argument is not used; a set noLog keeps the line
// out of the chat log.
void AddChatLine(int speaker, const char* text, int unused, int noLog);
// Empties the pre-world ring; its line count keeps running.
void ClearChatBuffer();
// A chat line from the service, sorted by its kind and its "@@" or "##"
// mark; dropped outside the world.
void ShowServerChatMessage(int kind, const char* text);
