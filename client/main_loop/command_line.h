#pragma once

#include <cstdint>
#include <vector>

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
// overwritten in the command line. A password taken from the environment
// (TakeProgramSecrets) takes the place of the password token.
void ParseCommandLine(char* commandLine);
// Overwrites the password and the environment's password with zeros (at
// shutdown).
void ForgetCommandLinePassword();

// Run first of all in main: joins the arguments after the program name with
// blanks into the command line it returns (zero-terminated), then
// overwrites the password token in the process's argument memory with 'x'
// (the argument count stays) and moves the value of GAME_PASSWORD out of the
// environment block (its bytes overwritten with zeros, the variable removed
// so that no child inherits it). Until then /proc/PID/cmdline and
// /proc/PID/environ show the password to every local user.
std::vector<char> TakeProgramSecrets(int argc, char** argv);
