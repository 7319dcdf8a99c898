/*
 * Keeps one chat log at a time: the open file, a logging flag and the clock for its time stamps.
 * Opening appends a banner and then the lines still in the pre-world ring, so chat from before the
 * opening is included; WriteChatLogLine then adds stamped lines until CloseChatLog writes the
 * closing banner. Opening, failing to open and closing are reported to the player as system lines.
 */
#include "ui/windows/chat/chat_log.h"


#include "ui/windows/chat/chat_output.h"
#include "util/folders/data_folders.h"
#include "util/string_table.h"
#include "util/text/bounded_text.h"

namespace {

constexpr std::size_t kNameLength = 31;
constexpr std::size_t kFileNameSize = 64;

struct ChatLogState {
    std::FILE* file = nullptr;
    int logging = 0;
    ChatLogClock clock = GetLocalTime;
};

ChatLogState& Log() {
    static ChatLogState state;
    return state;
}

// The standard 24-character time text ("Mon Dec 14 06:20:00 2026") with its
// line break.
void FormatTimeText(const SystemTime& now, char* buffer, std::size_t size) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Out-of-range values fall back to the first name, which keeps the index inside the table.
    // Days count from 0 for Sunday, months from 1.
    const int day = now.dayOfWeek >= 0 && now.dayOfWeek < 7 ? now.dayOfWeek : 0;
    const int month = now.month >= 1 && now.month <= 12 ? now.month - 1 : 0;
    FormatBounded(buffer, size, "%s %s %2d %02d:%02d:%02d %d\n", kDays[day], kMonths[month], now.day, now.hour,
                  now.minute, now.second, now.year);
}

// A system line of the chat output, as the client's system messages are.
void ReportChatLog(const char* format, const char* value) {
    char line[256];
    FormatBounded(line, sizeof line, format, value);
    AddChatLine(kSpeakerSystem, line, 254, 0);
}

void WriteRing(std::FILE* file) {
    const PreWorldRing& ring = ChatRing();
    for (int i = 0; i < PreWorldRing::kLines; ++i) {
        // Starts at writeIndex and wraps around, which gives the oldest line first if that slot is
        // the next to be overwritten. Slots without text are skipped.
        const RingChatLine& line = ring.lines[(ring.writeIndex + i) % PreWorldRing::kLines];
        if (line.text[0] != '\0') std::fprintf(file, "%s %s\n", line.prefix, line.text);
    }
}

}  // namespace

// Null restores the local time, so the clock can be called without a check.
void SetChatLogClock(ChatLogClock clock) { Log().clock = clock != nullptr ? clock : GetLocalTime; }

void OpenChatLog(const char* name) {
    char fileName[kFileNameSize] = "chat.log";
    if (name != nullptr && name[0] != '\0') {
        char base[kNameLength + 1];
        CopyBounded(base, sizeof base, name);
        FormatBounded(fileName, sizeof fileName, "%s.log", base);
    }
    // Append mode keeps the sessions already in the file.
    std::FILE* file = OpenUserFile(fileName, "a+", kDocumentsFolder);
    if (file == nullptr) {
        // The state is left as it was, and this line is the only sign of the failure, since
        // nothing is returned.
        ReportChatLog(GetGameText("Couldn't open file [%s]", 2087), fileName);
        return;
    }
    ReportChatLog(GetGameText("Chat Logging Enabled to file: %s", 257), fileName);
    ChatLogState& log = Log();
    log.file = file;
    log.logging = 1;
    char timeText[32];
    FormatTimeText(log.clock(), timeText, sizeof timeText);
    std::fprintf(file, GetGameText("\n*** Chat Log Opened: %s\n", 259), timeText);
    WriteRing(file);
    std::fflush(file);
}

void CloseChatLog() {
    ChatLogState& log = Log();
    // Closing a log that is not open does nothing and reports nothing.
    if (log.file == nullptr) return;
    char timeText[32];
    FormatTimeText(log.clock(), timeText, sizeof timeText);
    std::fprintf(log.file, GetGameText("\n*** Chat Log Closed: %s\n\n", 261), timeText);
    log.logging = 0;
    std::fclose(log.file);
    log.file = nullptr;
    // Reported after the file is cleared, so this message cannot end up in a closed file.
    ReportChatLog("%s", GetGameText("Chat Logging Disabled", 262));
}

bool IsChatLogOpen() { return Log().file != nullptr && Log().logging == 1; }

std::FILE* ChatLogFile() { return IsChatLogOpen() ? Log().file : nullptr; }

void WriteChatLogLine(const char* line) {
    std::FILE* file = ChatLogFile();
    if (file == nullptr) return;
    const SystemTime now = Log().clock();
    std::fprintf(file, "[%02d:%02d:%02d] %s\n", now.hour, now.minute, now.second, line != nullptr ? line : "");
    // Flushed line by line, so the file is up to date even if the program ends abruptly.
    std::fflush(file);
}
