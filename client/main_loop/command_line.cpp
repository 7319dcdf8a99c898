#include "client/main_loop/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "client/diagnostics/diagnostic_logs.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"
#include "util/text/string_utils.h"

CommandLineLoginFields CommandLineLogin;
std::int32_t AutoRealm = 0;

namespace {

constexpr int kMaxTokens = 12;
constexpr int kTokenSize = 100;

constexpr int kPasswordToken = 4;
constexpr char kPasswordVariable[] = "GAME_PASSWORD";

// The value GAME_PASSWORD had at start; empty when it was not set.
std::string g_environmentPassword;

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

// Overwrites through a volatile pointer, which the compiler may not drop
// for memory that is freed or never read again.
void Overwrite(char* bytes, std::size_t length, char with) {
    volatile char* target = bytes;
    for (std::size_t i = 0; i < length; ++i) target[i] = with;
}

// Moves the first GAME_PASSWORD value out of the environment block; every
// entry of that name gets its value bytes zeroed in place (the block
// /proc/PID/environ shows), then the variable is removed.
void TakeEnvironmentPassword() {
    const std::size_t nameLength = std::strlen(kPasswordVariable);
    bool found = false;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        char* text = *entry;
        if (std::strncmp(text, kPasswordVariable, nameLength) != 0 || text[nameLength] != '=') continue;
        char* value = text + nameLength + 1;
        if (!found) g_environmentPassword.assign(value);
        found = true;
        Overwrite(value, std::strlen(value), '\0');
    }
    unsetenv(kPasswordVariable);
}

}  // namespace

void ParseCommandLine(char* commandLine) {
    char tokens[kMaxTokens][kTokenSize] = {};
    bool tooLong[kMaxTokens] = {};
    TokenSpan spans[kMaxTokens];
    CommandLineLogin = CommandLineLoginFields{};
    if (commandLine == nullptr || commandLine[0] == '\0') return;
    Tokenize(commandLine, tokens, tooLong, spans);
    StoreField(CommandLineLogin.serverAddress, tokens[0], tooLong[0], 1, "server address");
    CommandLineLogin.port = static_cast<std::uint16_t>(Number(tokens[1]));
    CommandLineLogin.sid = static_cast<unsigned char>(Number(tokens[2]));
    StoreField(CommandLineLogin.accountName, tokens[3], tooLong[3], 4, "account name");
    if (!g_environmentPassword.empty())
        StoreField(CommandLineLogin.password, g_environmentPassword.c_str(), false, 5, "password");
    else
        StoreField(CommandLineLogin.password, tokens[kPasswordToken], tooLong[kPasswordToken], 5, "password");
    StoreField(CommandLineLogin.characterName, tokens[5], tooLong[5], 6, "character name");
    CommandLineLogin.realm = static_cast<std::uint16_t>(Number(tokens[6]));
    if (StringsEqual(CommandLineLogin.characterName, "__autorealm")) {
        AutoRealm = CommandLineLogin.realm;
        CommandLineLogin.realm = 0;
        CommandLineLogin.characterName[0] = '\0';
    }
    if (spans[kPasswordToken].start != nullptr)
        Overwrite(spans[kPasswordToken].start, spans[kPasswordToken].length, 'x');
    Overwrite(&tokens[0][0], sizeof tokens, '\0');
    DebugLog("Server: %s\n", CommandLineLogin.serverAddress);
    DebugLog("Port: %d (%d)\n", CommandLineLogin.port, CommandLineLogin.sid);
    DebugLog("Charname: %s\n", CommandLineLogin.characterName);
    DebugLog("Realm: %d\n", CommandLineLogin.realm);
    CommandLineLogin.present = 1;
}

void ForgetCommandLinePassword() {
    Overwrite(CommandLineLogin.password, sizeof CommandLineLogin.password, '\0');
    Overwrite(g_environmentPassword.data(), g_environmentPassword.size(), '\0');
    g_environmentPassword.clear();
}

std::vector<char> TakeProgramSecrets(int argc, char** argv) {
    std::vector<char> line;
    std::vector<std::size_t> starts(static_cast<std::size_t>(argc > 0 ? argc : 0), 0);
    std::size_t length = 1;
    for (int i = 1; i < argc && argv != nullptr; ++i) length += (argv[i] != nullptr ? std::strlen(argv[i]) : 0) + 1;
    line.reserve(length);  // no copy of the password is left behind by a reallocation
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (i > 1) line.push_back(' ');
        starts[static_cast<std::size_t>(i)] = line.size();
        if (argv[i] != nullptr) line.insert(line.end(), argv[i], argv[i] + std::strlen(argv[i]));
    }
    line.push_back('\0');

    char tokens[kMaxTokens][kTokenSize] = {};
    bool tooLong[kMaxTokens] = {};
    TokenSpan spans[kMaxTokens];
    Tokenize(line.data(), tokens, tooLong, spans);
    Overwrite(&tokens[0][0], sizeof tokens, '\0');
    const TokenSpan& password = spans[kPasswordToken];
    if (password.start != nullptr) {
        // Blanks separate the tokens, so the token lies inside one argument.
        auto offset = static_cast<std::size_t>(password.start - line.data());
        for (int i = argc - 1; i >= 1; --i) {
            std::size_t start = starts[static_cast<std::size_t>(i)];
            if (start > offset) continue;
            Overwrite(argv[i] + (offset - start), password.length, 'x');
            break;
        }
    }
    TakeEnvironmentPassword();
    return line;
}
