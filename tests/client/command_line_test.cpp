/*
 * Tests how a command line becomes login fields, how the password is wiped from where it was
 * given, and how the socket settings follow from the result. Tokens count by position: address,
 * port, sid, account, password, character name and realm. The tests share global records, which
 * the fixture clears after each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/main_loop/command_line.h"
#include "client/main_loop/socket_config.h"
#include "client/net/link_settings.h"

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    // The parser's results and the environment outlive a test, so without this one test's login or
    // password would show up in the next.
    void TearDown() override {
        CommandLineLogin = CommandLineLoginFields{};
        SocketConfig = SocketConfigRecord{};
        unsetenv("GAME_PASSWORD");
        ForgetCommandLinePassword();
        AutoRealm = 0;
    }
    void Parse(const char* text) {
        // The parser needs a writable line, as it wipes the password in it; the + 1 copies the
        // terminator too.
        std::vector<char> line(text, text + std::strlen(text) + 1);
        ParseCommandLine(line.data());
    }
};

TEST_F(CommandLineTest, SevenTokensFillTheLoginFields) {
    // The two tokens after the realm have no field and are ignored.
    Parse("10.0.0.5 10622 7 account pass Hero 2 extra more");
    EXPECT_EQ(CommandLineLogin.present, 1);
    EXPECT_STREQ(CommandLineLogin.serverAddress, "10.0.0.5");
    EXPECT_EQ(CommandLineLogin.port, 10622);
    EXPECT_EQ(CommandLineLogin.sid, 7);
    EXPECT_STREQ(CommandLineLogin.accountName, "account");
    EXPECT_STREQ(CommandLineLogin.password, "pass");
    EXPECT_STREQ(CommandLineLogin.characterName, "Hero");
    EXPECT_EQ(CommandLineLogin.realm, 2);
}

TEST_F(CommandLineTest, EmptyOrShortCommandLines) {
    Parse("");
    EXPECT_EQ(CommandLineLogin.present, 0);
    ParseCommandLine(nullptr);
    EXPECT_EQ(CommandLineLogin.present, 0);
    // Two tokens are enough to set present; extra blanks are skipped and the fields not given stay
    // empty or 0.
    Parse("   server   1234  ");
    EXPECT_EQ(CommandLineLogin.present, 1);
    EXPECT_STREQ(CommandLineLogin.serverAddress, "server");
    EXPECT_EQ(CommandLineLogin.port, 1234);
    EXPECT_EQ(CommandLineLogin.sid, 0);
    EXPECT_STREQ(CommandLineLogin.accountName, "");
    EXPECT_EQ(CommandLineLogin.realm, 0);
}

TEST_F(CommandLineTest, AutoRealmTakesTheRealmOnlyForTheExactName) {
    // With this name the last number goes to AutoRealm instead of realm, and no character name is
    // stored.
    Parse("a 1 1 acc pw __autorealm 3");
    EXPECT_EQ(AutoRealm, 3);
    EXPECT_EQ(CommandLineLogin.realm, 0);
    EXPECT_STREQ(CommandLineLogin.characterName, "");
    // Set back by hand, so that the 0 expected below shows the second line did not set it.
    AutoRealm = 0;
    Parse("a 1 1 acc pw __AutoRealm 3");
    EXPECT_EQ(AutoRealm, 0);
    EXPECT_STREQ(CommandLineLogin.characterName, "__AutoRealm");
    EXPECT_EQ(CommandLineLogin.realm, 3);
}

TEST_F(CommandLineTest, TokensLongerThanTheirFieldAreRefusedNotCut) {
    std::string longName(32, 'n');     // one more than a field holds
    std::string hugeToken(300, 'h');   // more than a token buffer holds
    std::string line = "addr 1 1 " + longName + " pw " + hugeToken + " 2";
    Parse(line.c_str());
    EXPECT_STREQ(CommandLineLogin.accountName, "");
    EXPECT_STREQ(CommandLineLogin.characterName, "");
    // A refused token still uses up its place, so the password and realm after it land in their
    // own fields.
    EXPECT_STREQ(CommandLineLogin.password, "pw");
    EXPECT_EQ(CommandLineLogin.realm, 2);
    // 31 characters and the terminator just fill the field.
    std::string fits(31, 'f');
    Parse(("addr 1 1 " + fits).c_str());
    EXPECT_EQ(std::string(CommandLineLogin.accountName), fits);
}

TEST_F(CommandLineTest, ThePasswordIsWipedFromTheArgumentsAndTheLineAndMayComeFromTheEnvironment) {
    std::vector<std::string> arguments = {"game", "addr", "1", "1", "acc", "s3cret", "Hero", "1"};
    std::vector<char*> argv;
    // The pointers lead into the strings themselves, so wiping through argv can be seen
    // afterwards.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    std::vector<char> line = TakeProgramSecrets(static_cast<int>(argv.size()), argv.data());
    EXPECT_STREQ(line.data(), "addr 1 1 acc s3cret Hero 1");
    // The mask has the length of the password, six characters, and the arguments beside it are
    // untouched.
    EXPECT_EQ(std::string(argv[5]), "xxxxxx");
    EXPECT_STREQ(argv[4], "acc");
    EXPECT_STREQ(argv[6], "Hero");
    ParseCommandLine(line.data());
    EXPECT_STREQ(CommandLineLogin.password, "s3cret");
    // Parsing copies the password into its field and then wipes it from the line.
    EXPECT_EQ(std::string(line.data()).find("s3cret"), std::string::npos);

    // Blanks inside one argument: the fifth token is found inside it.
    std::vector<std::string> joined = {"game", "addr 1", "1 acc  s3cret Hero", "1"};
    argv.clear();
    for (std::string& argument : joined) argv.push_back(argument.data());
    line = TakeProgramSecrets(static_cast<int>(argv.size()), argv.data());
    // Masked in place: the double blank and the name after the password keep their positions.
    EXPECT_STREQ(argv[2], "1 acc  xxxxxx Hero");
    EXPECT_STREQ(argv[1], "addr 1");

    setenv("GAME_PASSWORD", "fromenv", 1);
    // Taken before the call, because once the variable is unset only this pointer can show that
    // its text was cleared.
    char* environmentValue = std::getenv("GAME_PASSWORD");
    // Only four tokens and no password, so the one from the environment is used.
    std::vector<std::string> shortLine = {"game", "addr", "1", "1", "acc"};
    argv.clear();
    for (std::string& argument : shortLine) argv.push_back(argument.data());
    line = TakeProgramSecrets(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(std::getenv("GAME_PASSWORD"), nullptr);  // not handed on to children
    EXPECT_EQ(environmentValue[0], '\0');             // and gone from the block
    ParseCommandLine(line.data());
    EXPECT_STREQ(CommandLineLogin.password, "fromenv");
    ForgetCommandLinePassword();
    EXPECT_STREQ(CommandLineLogin.password, "");
    // Once forgotten, the password must not come back when the same line is parsed again.
    ParseCommandLine(line.data());
    EXPECT_STREQ(CommandLineLogin.password, "");
}

TEST_F(CommandLineTest, SocketConfigComesFromTheCommandLineWhenOneWasGiven) {
    Parse("10.1.1.1 4000 0 acc pw");
    ReadSocketConfig();
    EXPECT_EQ(SocketConfig.portInUse, 4000);
    EXPECT_EQ(SocketConfig.sid, 0);
    EXPECT_STREQ(SocketConfig.address, "");  // a sid of 0 empties the address
    EXPECT_EQ(SocketConfig.streamPort, 0);
    EXPECT_EQ(SocketConfig.connectMode, 8);
    // The same address with a sid of 3 is kept, which shows that the sid decides and not the
    // address text.
    Parse("10.1.1.1 4000 3 acc pw");
    ReadSocketConfig();
    EXPECT_STREQ(SocketConfig.address, "10.1.1.1");
    EXPECT_EQ(SocketConfig.sid, 3);
}

}  // namespace
