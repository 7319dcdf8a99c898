/*
 * Checks the file format that stores a linked program's binary, in memory and without a GL
 * context. Encoding takes a key of driver and two sources plus the binary; decoding takes the file
 * and the key expected, and gives nothing unless both agree. The tests start from one good file,
 * then vary the key, the length or single fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/d3d9/gl/program_binary_file.h"

namespace {

const ProgramBinaryKey kKey{"Vendor\nRenderer\n4.5 (Core Profile)", "vertex text", "fragment text"};
// The length 10 is passed because the bytes contain a zero, at which a plain C string would end.
const ProgramBinary kBinary{0x8740, std::string("\x01\x00\xff binary", 10)};

TEST(ProgramBinaryFileTest, KeepsTheBinaryForTheSameDriverAndSources) {
    const auto read = DecodeProgramBinaryFile(EncodeProgramBinaryFile(kKey, kBinary), kKey);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->format, kBinary.format);
    EXPECT_EQ(read->bytes, kBinary.bytes);
}

// Another driver, or sources changed in any way (also text moved from one
// source into the next), names another file, and a file written for the one
// is refused for the other.
TEST(ProgramBinaryFileTest, AnotherDriverOrOtherSourcesAreAnotherProgram) {
    // The fifth key moves the f across the border, so both sources joined read the same as in
    // kKey; only keeping the texts apart tells them apart.
    const ProgramBinaryKey others[] = {
        {"Vendor\nRenderer\n4.6 (Core Profile)", kKey.vertexSource, kKey.fragmentSource},
        {"Other\nRenderer\n4.5 (Core Profile)", kKey.vertexSource, kKey.fragmentSource},
        {kKey.driver, "vertex text ", kKey.fragmentSource},
        {kKey.driver, kKey.vertexSource, "fragment  text"},
        {kKey.driver, "vertex textf", "ragment text"},
        {kKey.driver, kKey.fragmentSource, kKey.vertexSource},
    };
    const std::string file = EncodeProgramBinaryFile(kKey, kBinary);
    const std::string name = ProgramBinaryFileName(kKey);
    EXPECT_EQ(name.size(), 16u);
    EXPECT_EQ(ProgramBinaryFileName(ProgramBinaryKey(kKey)), name);
    for (const ProgramBinaryKey& other : others) {
        SCOPED_TRACE(other.driver + "|" + other.vertexSource + "|" + other.fragmentSource);
        EXPECT_NE(ProgramBinaryFileName(other), name);
        EXPECT_FALSE(DecodeProgramBinaryFile(file, other).has_value());
    }
}

TEST(ProgramBinaryFileTest, RefusesFilesCutShortOrLonger) {
    const std::string file = EncodeProgramBinaryFile(kKey, kBinary);
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_FALSE(DecodeProgramBinaryFile(file.substr(0, size), kKey).has_value()) << size;
    }
    EXPECT_FALSE(DecodeProgramBinaryFile(file + '\0', kKey).has_value());
}

TEST(ProgramBinaryFileTest, RefusesForeignAndDamagedFiles) {
    const std::string good = EncodeProgramBinaryFile(kKey, kBinary);
    // The binary comes last with its four-byte length just before it, so the length starts 10 + 4
    // bytes from the end.
    const std::size_t binaryLength = good.size() - kBinary.bytes.size() - 4;
    struct Case {
        const char* name;
        std::string file;
    };
    // Overwrites as many bytes as it is given, so the file keeps its size and only the field
    // differs.
    auto changed = [&](std::size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    // The short length says 9 for a binary of 10 bytes, which leaves one byte over at the end.
    const Case cases[] = {
        {"empty", ""},
        {"other magic", changed(0, "GLPX")},
        {"other version", changed(4, std::string("\x02\0\0\0", 4))},
        {"driver length past the end", changed(8, "\xff\xff\xff\xff")},
        {"binary length past the end", changed(binaryLength, "\xff\xff\xff\xff")},
        {"binary length short", changed(binaryLength, std::string("\x09\0\0\0", 4))},
        {"empty binary", EncodeProgramBinaryFile(kKey, {kBinary.format, ""})},
        {"text file", "#version 330 core\nvoid main() {}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeProgramBinaryFile(c.file, kKey).has_value()) << c.name;
    }
}

}  // namespace
