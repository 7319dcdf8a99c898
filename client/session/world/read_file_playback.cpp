/*
 * Plays a text file as typed commands, one line at a time. The caller opens the file and passes
 * the frame time to PlaybackReadFile, which sends a line to the server and echoes it in the chat
 * once enough time has gathered. At the end of the file it closes the file itself and reports the
 * end.
 */
#include "client/session/world/read_file_playback.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "client/diagnostics/chat_lines.h"
#include "client/messages/action_messages.h"
#include "platform/file/file_system.h"
#include "ui/windows/chat/chat_output.h"

namespace {

constexpr int kLineBufferSize = 1200;
constexpr int kLineInterval = 332;
constexpr int kEchoKind = -1;

std::FILE* readFile = nullptr;
int accumulated = 0;

// Reads up to the line break, "@@" or 1199 characters; false at the end of
// the file with nothing read.
bool ReadCommandLine(char* line) {
    int length = 0;
    int c = 0;
    bool readAny = false;
    // One place is kept for the closing zero; the rest of a longer line is read as the next one.
    while (length < kLineBufferSize - 1 && (c = std::fgetc(readFile)) != EOF) {
        readAny = true;
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            continue;
        }
        // The first "@" is already stored and is taken back: "hello@@" gives "hello". A single "@"
        // stays in the text.
        if (c == '@' && length > 0 && line[length - 1] == '@') {
            --length;
            break;
        }
        line[length++] = c == '\t' ? ' ' : static_cast<char>(c);
    }
    line[length] = '\0';
    // Tells a blank line, which is true with empty text, from the end of the file.
    return readAny;
}

}  // namespace

bool OpenPlaybackReadFile(const char* name) {
    ClosePlaybackReadFile();
    readFile = name != nullptr ? PathOpen(name, "rb") : nullptr;
    accumulated = 0;
    return readFile != nullptr;
}

void ClosePlaybackReadFile() {
    if (readFile != nullptr) {
        std::fclose(readFile);
        readFile = nullptr;
    }
}

int PlaybackReadFileNumber() { return readFile != nullptr ? fileno(readFile) : 0; }

bool IsPlaybackReadFileOpen() {
    return readFile != nullptr;
}

void PlaybackReadFile(int milliseconds) {
    if (readFile == nullptr) {
        return;
    }
    // One line per call at most: a long frame adds no more than one interval.
    accumulated += std::clamp(milliseconds, 0, kLineInterval + 1);
    // With frames of 16 ms a line is due on the 21st, at 336 ms; the surplus is dropped, not
    // carried over.
    if (accumulated <= kLineInterval) {
        return;
    }
    accumulated = 0;
    char line[kLineBufferSize];
    if (!ReadCommandLine(line)) {
        ClosePlaybackReadFile();
        SystemMessage("--END OF READ FILE--");
        return;
    }
    // Blank lines and lines starting with ";" are not sent, but still use up their interval.
    if (line[0] == '\0' || line[0] == ';') {
        return;
    }
    // The length includes the closing zero.
    SendTextCommand(line, static_cast<int>(std::strlen(line)) + 1, 0, 0);
    AddChatLine(kEchoKind, line, 0, 0);
}
