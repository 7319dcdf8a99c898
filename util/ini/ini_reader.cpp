/*
 * Answers look-ups in a text through two indexes over its memory stream. A section search sorts
 * the lines that begin with '[' once, finds its header there and keeps the offset just after it as
 * the start of the current section. The first value look-up in that section notes where its key
 * lines start, and each look-up then reads its matching line again from the stream. Searches,
 * indexing and look-ups share the stream's one read position, so they seek before they read. A
 * look-up finds nothing until FindSection has succeeded.
 */
#include "util/ini/ini_reader.h"

#include "util/stream/memory_stream.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"
#include "util/text/string_utils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kHeaderLineSize = 128;
constexpr int kKeyLineSize = 1024;
constexpr int kNumberLength = 30;

char FoldCase(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Folded(const char* text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

}  // namespace

IniReader::IniReader(MemoryStream& stream) : stream_(stream) {}

bool IniReader::FindSection(const char* name) {
    // Every failed search, an empty name included, leaves no section current.
    sectionFound_ = false;
    // "[name]", cut to the header's size as a line read for it would be.
    std::size_t length = 0;
    header_[length++] = '[';
    // One byte stays free for the terminator, so the header holds at most 126 characters. A name
    // of 124 still gets its ']'; from 125 on there is no room for it, and the search matches by
    // the start of the name alone.
    for (const char* c = name ? name : ""; *c != '\0' && length + 1 < sizeof(header_); ++c)
        header_[length++] = FoldCase(*c);
    if (length + 1 < sizeof(header_))
        header_[length++] = ']';
    header_[length] = '\0';
    const std::string header(header_, length);
    // An empty or null name leaves just "[]", two characters, which must not match a header.
    if (header.size() < 3)
        return false;
    IndexHeaderLines();
    // The lines that begin with the header lie together in the sorted index;
    // the first of them in the text is the section.
    const HeaderLine* found = nullptr;
    auto line = std::lower_bound(headerLines_.begin(), headerLines_.end(), header,
                                 [](const HeaderLine& l, const std::string& h) { return l.folded < h; });
    for (; line != headerLines_.end() && line->folded.compare(0, header.size(), header) == 0; ++line) {
        // Sorting ignores the place in the text: with "[zone] b" at order 0 and "[zone]" at order
        // 3, the second sorts first, yet order 0 has to win. The whole matching run is therefore
        // walked.
        if (!found || line->order < found->order)
            found = &*line;
    }
    if (!found)
        return false;
    sectionStart_ = found->next;
    sectionFound_ = true;
    return true;
}

// Uses the same sorted index as FindSection but adds no ']', so "zone" yields "[zone1]" as well as
// "[zone22]". A null or empty prefix yields every header line, and repeated headers appear
// repeatedly. The views point into the index's strings, which stay put because the index is filled
// only once.
std::vector<std::string_view> IniReader::HeaderLinesBeginning(const char* prefix) {
    IndexHeaderLines();
    const std::string start = "[" + Folded(prefix ? prefix : "");
    std::vector<std::string_view> lines;
    auto line = std::lower_bound(headerLines_.begin(), headerLines_.end(), start,
                                 [](const HeaderLine& l, const std::string& s) { return l.folded < s; });
    for (; line != headerLines_.end() && line->folded.compare(0, start.size(), start) == 0; ++line)
        lines.emplace_back(line->folded);
    return lines;
}

void IniReader::IndexHeaderLines() {
    if (indexed_)
        return;
    indexed_ = true;
    // A line begins at the start or after a CR or LF; only the '[' bytes
    // are looked at, not every line.
    const char* const text = reinterpret_cast<const char*>(stream_.Data());
    const std::int32_t size = stream_.Size();
    char line[kHeaderLineSize];
    // An empty stream has size 0, so the loop is not entered and its null block is never searched.
    for (std::int32_t at = 0; at < size;) {
        const void* bracket = std::memchr(text + at, '[', static_cast<std::size_t>(size - at));
        if (!bracket)
            break;
        const auto found = static_cast<std::int32_t>(static_cast<const char*>(bracket) - text);
        // The scan goes on right after this bracket, not after its line; a later bracket in the
        // same line is turned down by the check of the byte before it.
        at = found + 1;
        if (found > 0 && text[found - 1] != '\n' && text[found - 1] != '\r')
            continue;
        stream_.Seek(found);
        stream_.ReadLine(line, sizeof(line));
        // The position is taken after the read, so it is the start of the following line even when
        // the text was cut to 127 characters: ReadLine consumes the whole line.
        headerLines_.push_back({Folded(line), static_cast<std::int32_t>(headerLines_.size()), stream_.Position()});
    }
    std::sort(headerLines_.begin(), headerLines_.end(),
              [](const HeaderLine& a, const HeaderLine& b) { return a.folded < b.folded; });
}

void IniReader::IndexKeyLines() {
    // The section's start offset serves as the cache key, so finding the same section again costs
    // no second pass. Offsets are never negative, which makes -1 a sure miss for the first
    // look-up.
    if (keyedSection_ == sectionStart_)
        return;
    keyedSection_ = sectionStart_;
    keyLines_.clear();
    stream_.Seek(sectionStart_);
    char line[kKeyLineSize];
    // The section ends at the next line whose very first byte is '['; a bracket further along a
    // line does not end it.
    while (!stream_.AtEnd() && stream_.Peek() != '[') {
        const std::int32_t start = stream_.Position();
        stream_.ReadLine(line, sizeof(line));
        KeyLine keyLine;
        GetKeyText(line, keyLine.key, kKeyTextLength);
        keyLine.first = FoldCase(keyLine.key[0]);
        // A look-up reads only the lines whose first character is its key's.
        if (keyLine.first != '\0' && FoldCase(line[0]) == keyLine.first) {
            keyLine.start = start;
            keyLines_.push_back(keyLine);
        }
    }
}

// Scans the key lines in text order, so the first of several equal keys wins. The size leaves out
// the terminator: a caller with a 31-byte buffer passes 30. On failure out is not touched. Stored
// keys hold at most 64 characters, so a longer key never matches.
bool IniReader::GetRaw(const char* key, char* out, int size) {
    if (!sectionFound_ || !key || !*key || !out || size < 0)
        return false;
    IndexKeyLines();
    const char first = FoldCase(key[0]);
    for (const KeyLine& keyLine : keyLines_) {
        if (keyLine.first != first || strcasecmp(keyLine.key, key) != 0)
            continue;
        char line[kKeyLineSize];
        stream_.Seek(keyLine.start);
        stream_.ReadLine(line, sizeof(line));
        GetValueText(line, out, static_cast<std::size_t>(size));
        return true;
    }
    return false;
}

bool IniReader::GetString(const char* key, char* out, int size, const char* defaultValue) {
    if (!out || size <= 0)
        return false;
    // GetRaw leaves out alone when it fails, so it is emptied first. A key with an empty value
    // gets the default text too, but the result is still true.
    out[0] = '\0';
    bool found = GetRaw(key, out, size - 1);
    if (!found || out[0] == '\0')
        CopyBounded(out, static_cast<std::size_t>(size), defaultValue ? defaultValue : "");
    return found;
}

bool IniReader::GetInt(const char* key, int* out, int defaultValue) {
    char value[kNumberLength + 1];
    bool found = GetRaw(key, value, kNumberLength);
    // The value buffer is filled only when the key was found, so it may be parsed only then.
    // Unlike in GetString, a key with an empty value goes to the parser and does not take the
    // default. A null out just tests for the key.
    if (out)
        *out = found ? ParseInt(value) : defaultValue;
    return found;
}

bool IniReader::GetFloat(const char* key, float* out, float defaultValue) {
    char value[kNumberLength + 1];
    bool found = GetRaw(key, value, kNumberLength);
    if (out)
        *out = found ? ParseFloat(value) : defaultValue;
    return found;
}
