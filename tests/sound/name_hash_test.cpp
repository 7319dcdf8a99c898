/*
 * Checks the sound name hash against a second implementation written in Python. The names go to
 * the script as one hex line each, it prints one hash per line, and the test reads the hashes back
 * in the same order, once for each seed. A second test then ties the by-name hash to the raw one
 * through the manager's seed and the length of the text.
 */
#include "sound/manager/name_hash.h"

#include "tests/support/python_runner.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hex keeps zero bytes and bytes above 127 intact in a text file. The loop variable must be
// unsigned: a signed 0xe9 would print as ffffffe9 and be cut to "ff" by the three-byte buffer.
std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", c);
        out += digits;
    }
    return out;
}

// Every tail length 0..11 after zero, one and two whole blocks, plus bytes
// above 127 (which must count as unsigned) and real sound names.
TEST(SoundNameHash, MatchesTheLookup2Reference) {
    std::vector<std::string> names = {"s_null", "s_default", "step_01", "Step_01", "mp3_Title",
                                      "\xe9\xff\x80\x7f", std::string("a\0b", 3)};
    for (int length = 0; length <= 36; ++length) {
        std::string name;
        // Every fifth byte is raised by 100, so i = 4 gives 97 + 2 + 100 = 199.
        for (int i = 0; i < length; ++i)
            name += static_cast<char>('a' + (i * 7) % 26 + (i % 5 == 4 ? 100 : 0));
        names.push_back(name);
    }
    SoundInstall install;
    std::string list;
    for (const std::string& name : names)
        list += Hex(name) + "\n";
    install.Write("names.txt", list);
    for (const char* seed : {"0x67520592", "0"}) {
        CommandOutput result = CaptureCommand(std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                              "/tests/sound/lookup2_reference.py " + install.Root() + "/names.txt " + seed);
        ASSERT_TRUE(result.Succeeded());
        std::istringstream expected(result.m_kText);
        for (const std::string& name : names) {
            unsigned long long hash = 0;
            ASSERT_TRUE(expected >> hash);
            // Base 0 lets stoul read the same seed text the script was given, with or without the
            // 0x prefix.
            EXPECT_EQ(Lookup2Hash(reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                  static_cast<std::uint32_t>(std::stoul(seed, nullptr, 0))),
                      hash)
                << "name of " << name.size() << " bytes: " << Hex(name);
        }
    }
}

TEST(SoundNameHash, UsesTheManagersSeedOverTheNameWithoutItsTerminator) {
    EXPECT_EQ(SoundNameHash("step_01"),
              Lookup2Hash(reinterpret_cast<const unsigned char*>("step_01"), 7, kSoundNameHashSeed));
}

}  // namespace
