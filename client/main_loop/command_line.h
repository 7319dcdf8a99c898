#pragma once

#include <cstddef>
#include <cstdint>

// The log-in values of the command line: blank-separated server address,
// port, sid, account name, password, character name and realm. The outside
// login program passes the password there; the environment variable
// GAME_PASSWORD also supplies it and then takes the place of the password
// token.

inline constexpr int kLoginFieldSize = 32;

struct CommandLineLoginFields {
    unsigned char present = 0;
    char serverAddress[kLoginFieldSize] = {};
    char accountName[kLoginFieldSize] = {};
    char password[kLoginFieldSize] = {};
    char characterName[kLoginFieldSize] = {};
    unsigned char sid = 0;
    std::uint16_t port = 0;
    std::uint16_t realm = 0;
};
extern CommandLineLoginFields CommandLineLogin;
extern std::int32_t AutoRealm;

// Fills CommandLineLogin and AutoRealm. A token longer than its field is
// refused: a message names the token's position, the field stays empty and
// the rest is read as usual. The password is never logged; its token is
// overwritten in the command line and in the program's arguments.
void ParseCommandLine(char* commandLine);
// Overwrites the password with zeros (at shutdown).
void ForgetCommandLinePassword();

// The program's arguments, kept so that the password argument can be wiped
// from the process's argument memory once it is parsed.
void SetProgramArguments(int argc, char** argv);
// Joins the arguments after the program name with blanks.
void JoinProgramArguments(char* out, int outSize);
// Overwrites, in the argument memory, the arguments that equal the password
// text of that length.
void WipePasswordArgument(const char* password, std::size_t length);
