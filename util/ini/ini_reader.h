#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MemoryStream;

// Reads "[section]" lines and key=value lines from a memory stream: zone,
// sky, tree, dungeon and sound-region settings, skin descriptions, layout
// files. Section and key names match without regard to case; a value ends at
// ';' and is trimmed of blanks. An empty stream reads as a text without
// sections.
class IniReader {
public:
    // The stream is read, not owned.
    explicit IniReader(MemoryStream& stream);

    // Searches from the start of the stream for a line that begins with the
    // name in square brackets and makes that section current. False for an
    // empty name or when there is none; every look-up then gives its default.
    bool FindSection(const char* name);

    // The lines that begin with '[' and then the prefix, as a search reads
    // them (in lower case, cut to a header line's length), in the order of
    // their text. The views last as long as the reader. With it a caller finds
    // which of many numbered sections the text holds without a search for
    // each.
    std::vector<std::string_view> HeaderLinesBeginning(const char* prefix);

    // The key's value, at most size - 1 characters. When the key is missing or
    // its value empty, out holds the default. True when the key was found.
    bool GetString(const char* key, char* out, int size, const char* defaultValue);

    // The key's value as a decimal integer (values up to 30 characters), else
    // the default. True when the key was found.
    bool GetInt(const char* key, int* out, int defaultValue);

    // The key's value as a 32-bit float, else the default.
    bool GetFloat(const char* key, float* out, float defaultValue);

    // The common look-up: the value, at most size characters and a
    // terminator, into out (which holds size + 1 bytes).
    bool GetRaw(const char* key, char* out, int size);

private:
    // A line that begins with '[': its text as a search reads it, in lower
    // case, its place among those lines and where the line after it starts.
    struct HeaderLine {
        std::string folded;
        std::int32_t order = 0;
        std::int32_t next = 0;
    };

    // A line of the current section that a look-up can match: its key text
    // (cut as a look-up cuts it), the key's first character in lower case
    // and where the line starts.
    static constexpr std::size_t kKeyTextLength = 64;
    struct KeyLine {
        char key[kKeyTextLength + 1];
        char first = '\0';
        std::int32_t start = 0;
    };

    // The lines that begin with '[', found by the first search and sorted by
    // their text: the text does not change while it is read, so a search
    // looks only at the lines its header begins.
    void IndexHeaderLines();
    // The current section's key lines in the order of the text, read at its
    // first look-up.
    void IndexKeyLines();

    MemoryStream& stream_;
    std::vector<HeaderLine> headerLines_;
    bool indexed_ = false;
    std::vector<KeyLine> keyLines_;
    // The start of the section keyLines_ holds, -1 for none.
    std::int32_t keyedSection_ = -1;
    char header_[127] = {};
    bool sectionFound_ = false;
    std::int32_t sectionStart_ = 0;
};
