/*
 * Checks the code page conversions with Python's codecs as the reference. The cases of a test go
 * to a Python script as lines of hex, the script prints the expected code page bytes and UTF-16
 * units as hex, and the C++ results are put into the same form and compared line by line. One test
 * does this for the strict conversions in both directions, another for the lenient ones on
 * malformed or unmappable text. Page numbers that must be refused are checked without Python.
 */
#include "platform/text/code_page_convert.h"

#include "tests/support/python_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes bytes as lower-case hex, the form Python's hex() gives, so that results compare as plain
// text.
std::string Hex(std::string_view bytes) {
    std::string out;
    char digits[3];
    // Reading as unsigned char keeps bytes from 0x80 up positive: 0xe9 prints as "e9", where a
    // sign-extended value would print as "ffffffe9" and be cut to the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", c);
        out += digits;
    }
    // The scripts split their lines on blanks, so an empty field would vanish; "-" holds its place
    // and the scripts turn it back into nothing.
    return out.empty() ? "-" : out;
}

// Writes each unit low byte first, as Python's utf-16-le does: U+4E2D gives "2d4e".
std::string Hex16(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return Hex(bytes);
}

struct Sample {
    int codePage;
    std::string utf8;
};

// Python's codecs as the reference: for each line "codepage utf8-hex", the
// code page bytes and the UTF-16LE units of the text.
const char* kEncodeScript = R"(
import sys
for line in open(sys.argv[1]):
    cp, text = line.split()
    s = bytes.fromhex(text if text != '-' else '').decode('utf-8')
    print((s.encode('cp' + cp).hex() or '-'), (s.encode('utf-16-le').hex() or '-'))
)";

// Lenient forms: a malformed source decodes with U+FFFD, a character the
// page lacks encodes as "?".
const char* kLenientScript = R"(
import sys
for line in open(sys.argv[1]):
    cp, raw, text = line.split()
    raw = bytes.fromhex(raw if raw != '-' else '')
    s = bytes.fromhex(text if text != '-' else '').decode('utf-16-le', 'surrogatepass')
    print((raw.decode('cp' + cp, 'replace').encode('utf-16-le').hex() or '-'),
          (s.encode('cp' + cp, 'replace').hex() or '-'))
)";

// Puts the input into a fresh temporary file, runs the script on it and returns the printed lines.
// A failure in here is only recorded and does not stop the caller, so callers compare the number
// of lines with the number of cases before they index the result.
std::vector<std::string> RunLines(const char* script, const std::string& input) {
    char path[] = "/tmp/code_page_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    FILE* file = fdopen(fd, "w");
    std::fputs(input.c_str(), file);
    // Closing writes out the buffered text, which has to be in the file before Python opens it.
    std::fclose(file);
    const CommandOutput output = RunPythonScript(script, path);
    std::remove(path);
    EXPECT_TRUE(output.Succeeded());
    std::vector<std::string> lines;
    std::istringstream stream(output.m_kText);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(CodePageConvert, MatchesPythonCodecsBothWays) {
    const std::vector<Sample> samples = {
        {1252, ""},
        {1252, "plain ASCII, with ~ and \\"},
        {1252, "caf\xc3\xa9 \xe2\x82\xac \xc5\x93 \xe2\x80\x9cquoted\xe2\x80\x9d \xc3\xbf"},
        {932, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},                    // kanji
        {932, "\xe3\x81\x82\xe3\x82\xa2\xef\xbd\xb1 half-width and ascii"},  // kana of both widths
        {932, "\xe8\xa1\xa8\xe7\xa4\xba"},  // a second byte equal to the backslash
        {949, "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 text"},
        {949, "\xea\xb0\x82"},  // a syllable only the extended Korean page holds
        {65001, "\xf0\x9f\x98\x80 outside the basic plane"},
    };
    std::string input;
    for (const Sample& sample : samples)
        input += std::to_string(sample.codePage) + " " + Hex(sample.utf8) + "\n";
    const std::vector<std::string> expected = RunLines(kEncodeScript, input);
    ASSERT_EQ(expected.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Shows the expected line with a failure in this round, since the loop has no other label.
        SCOPED_TRACE(expected[i]);
        const int cp = samples[i].codePage;
        const auto bytes = Utf8ToCodePage(cp, samples[i].utf8);
        ASSERT_TRUE(bytes.has_value());
        const auto wide = CodePageToUtf16(cp, *bytes);
        ASSERT_TRUE(wide.has_value());
        // Both fields are compared at once. For a lone "é" in page 1252 the line would be "e9
        // e900".
        EXPECT_EQ(Hex(*bytes) + " " + Hex16(*wide), expected[i]);
        const auto narrow = Utf16ToCodePage(cp, *wide);
        ASSERT_TRUE(narrow.has_value());
        // The way back must lose nothing: the UTF-16 text gives the same bytes again, and the
        // bytes give the UTF-8 text the round began with.
        EXPECT_EQ(*narrow, *bytes);
        EXPECT_EQ(CodePageToUtf8(cp, *bytes).value_or("?"), samples[i].utf8);
    }
}

TEST(CodePageConvert, LenientFormsReplaceLikePythonAndStrictOnesRefuse) {
    // The two texts of a case are independent: raw is decoded from the code page, text is encoded
    // to it.
    struct Case {
        int codePage;
        std::string raw;
        std::u16string text;
    };
    // The explicit length of 2 keeps the leading zero byte, which would otherwise end the string.
    // In the row with the surrogate pair, the encoded result is 3f3fe9.
    const std::vector<Case> cases = {
        {932, "\x82", u"\u4e2d"},                            // lead byte cut off; kanji present
        {932, "a\x82 b", u"\uac00x"},                         // bad trail byte; hangul absent
        {949, "\xb0", u"\u3042"},                             // cut off; kana present
        {1252, "ok", u"\u4e2d\U0001F600\xe9"},                // one "?" per character, pair included
        {1252, std::string("\x00z", 2), std::u16string(u"\xd800z")},  // lone surrogate
    };
    std::string input;
    for (const Case& c : cases)
        input += std::to_string(c.codePage) + " " + Hex(c.raw) + " " + Hex16(c.text) + "\n";
    const std::vector<std::string> expected = RunLines(kLenientScript, input);
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const Case& c = cases[i];
        EXPECT_EQ(Hex16(CodePageToUtf16Lenient(c.codePage, c.raw)) + " " +
                      Hex(Utf16ToCodePageLenient(c.codePage, c.text)),
                  expected[i]);
    }
    // Where the lenient forms put a replacement, the strict ones return no value: for a lead byte
    // cut off, a character the page lacks, and malformed UTF-8.
    EXPECT_FALSE(CodePageToUtf16(932, "\x82").has_value());
    EXPECT_FALSE(Utf16ToCodePage(1252, u"\u4e2d").has_value());
    EXPECT_FALSE(Utf8ToCodePage(1252, "\xc3").has_value());
}

TEST(CodePageConvert, UnknownCodePagesAreRefused) {
    for (int cp : {0, 1, 437, 936, 1251}) {
        EXPECT_FALSE(IsSupportedCodePage(cp)) << cp;
        EXPECT_FALSE(CodePageToUtf16(cp, "a").has_value()) << cp;
        // The lenient form returns plain text and has no error value, so a refused page shows as
        // an empty result.
        EXPECT_TRUE(CodePageToUtf16Lenient(cp, "a").empty()) << cp;
    }
    for (int cp : {932, 949, 1252, 65001})
        EXPECT_TRUE(IsSupportedCodePage(cp)) << cp;
}

}  // namespace
