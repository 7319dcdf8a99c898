#include "client/main_loop/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "client/diagnostics/diagnostic_logs.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"
#include "util/text/string_utils.h"

CommandLineLoginFields CommandLineLogin;
std::int32_t AutoRealm = 0;

namespace {

constexpr int kMaxTokens = 12;
constexpr int kTokenSize = 100;

int g_argc = 0;
char** g_argv = nullptr;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

struct TokenSpan {
    char* start = nullptr;
    std::size_t length = 0;
};

// Splits into at most kMaxTokens tokens; a token that does not fit its
// buffer is marked too long and left empty.
int Tokenize(char* text, char (&tokens)[kMaxTokens][kTokenSize], bool (&tooLong)[kMaxTokens],
             TokenSpan (&spans)[kMaxTokens]) {
    int count = 0;
    char* p = text;
    while (count < kMaxTokens) {
        while (*p != '\0' && IsBlank(*p)) ++p;
        if (*p == '\0') break;
        char* start = p;
        while (*p != '\0' && !IsBlank(*p)) ++p;
        auto length = static_cast<std::size_t>(p - start);
        spans[count] = TokenSpan{start, length};
        if (length < kTokenSize) {
            std::memcpy(tokens[count], start, length);
            tokens[count][length] = '\0';
        } else {
            tooLong[count] = true;
        }
        ++count;
    }
    return count;
}

// Copies a token into a login field, refusing one that does not fit.
void StoreField(char (&field)[kLoginFieldSize], const char* token, bool tooLong, int position, const char* what) {
    field[0] = '\0';
    if (tooLong || std::strlen(token) >= sizeof field) {
        std::fprintf(stderr, "Command line: the %s (value %d) is longer than %d characters and was ignored.\n", what,
                     position, kLoginFieldSize - 1);
        return;
    }
    CopyBounded(field, sizeof field, token);
}

int Number(const char* token) { return ParseInt(token); }

}  // namespace

void ParseCommandLine(char* commandLine) {
    char tokens[kMaxTokens][kTokenSize] = {};
    bool tooLong[kMaxTokens] = {};
    TokenSpan spans[kMaxTokens];
    CommandLineLogin = CommandLineLoginFields{};
    const char* environmentPassword = std::getenv("GAME_PASSWORD");
    if (commandLine == nullptr || commandLine[0] == '\0') return;
    Tokenize(commandLine, tokens, tooLong, spans);
    StoreField(CommandLineLogin.serverAddress, tokens[0], tooLong[0], 1, "server address");
    CommandLineLogin.port = static_cast<std::uint16_t>(Number(tokens[1]));
    CommandLineLogin.sid = static_cast<unsigned char>(Number(tokens[2]));
    StoreField(CommandLineLogin.accountName, tokens[3], tooLong[3], 4, "account name");
    if (environmentPassword != nullptr && environmentPassword[0] != '\0')
        StoreField(CommandLineLogin.password, environmentPassword, false, 5, "password");
    else
        StoreField(CommandLineLogin.password, tokens[4], tooLong[4], 5, "password");
    unsetenv("GAME_PASSWORD");
    StoreField(CommandLineLogin.characterName, tokens[5], tooLong[5], 6, "character name");
    CommandLineLogin.realm = static_cast<std::uint16_t>(Number(tokens[6]));
    if (StringsEqual(CommandLineLogin.characterName, "__autorealm")) {
        AutoRealm = CommandLineLogin.realm;
        CommandLineLogin.realm = 0;
        CommandLineLogin.characterName[0] = '\0';
    }
    if (spans[4].start != nullptr) {
        WipePasswordArgument(spans[4].start, spans[4].length);
        std::memset(spans[4].start, 'x', spans[4].length);
    }
    std::memset(tokens, 0, sizeof tokens);
    DebugLog("Server: %s\n", CommandLineLogin.serverAddress);
    DebugLog("Port: %d (%d)\n", CommandLineLogin.port, CommandLineLogin.sid);
    DebugLog("Charname: %s\n", CommandLineLogin.characterName);
    DebugLog("Realm: %d\n", CommandLineLogin.realm);
    CommandLineLogin.present = 1;
}

void ForgetCommandLinePassword() {
    volatile char* password = CommandLineLogin.password;
    for (int i = 0; i < kLoginFieldSize; ++i) password[i] = '\0';
}

void SetProgramArguments(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
}

void JoinProgramArguments(char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return;
    out[0] = '\0';
    for (int i = 1; i < g_argc && g_argv != nullptr; ++i) {
        if (i > 1) AppendBounded(out, static_cast<std::size_t>(outSize), " ");
        AppendBounded(out, static_cast<std::size_t>(outSize), g_argv[i] != nullptr ? g_argv[i] : "");
    }
}

void WipePasswordArgument(const char* password, std::size_t length) {
    if (password == nullptr || length == 0 || g_argv == nullptr) return;
    for (int i = 1; i < g_argc; ++i) {
        char* argument = g_argv[i];
        if (argument == nullptr || argument == password || std::strlen(argument) != length ||
            std::memcmp(argument, password, length) != 0)
            continue;
        std::memset(argument, 'x', length);
    }
}
