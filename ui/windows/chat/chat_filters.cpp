/*
 * Keeps the chat filters in one shared state: the ignored names, a table of word replacements, two
 * switches and the path of the character's ".ign" file. LoadFilterSettings sets the path; while it
 * is empty, saving and switch changes touch memory only. FilterChatText runs the replacements
 * before the bad-word pass, so replacement texts are checked for bad words as well. The ignore
 * list and the table reach the file through SaveFilterSettings, whereas the switches are written
 * as they change.
 */
#include "ui/windows/chat/chat_filters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "platform/file/file_system.h"
#include "platform/runtime/crt_rand.h"
#include "ui/windows/commands/command_hooks.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/stream/file_replacement.h"
#include "util/stream/file_stream.h"
#include "util/string_table.h"
#include "util/text/string_utils.h"

namespace {

constexpr int kChatKinds = 16;
constexpr std::size_t kNameMost = 255;
constexpr std::size_t kFileNameMost = 64;
constexpr std::size_t kPathSize = 520;
constexpr int kDefaultIgnoreCount = 50;
// The most name keys a settings file is read for, whatever its count says.
constexpr int kIgnoreKeysMost = 1000;

// Entries have to be lower case, because they are searched for in a lower-cased copy of the text.
const char* const kBadWords[] = {"crap", "damn", "bastard", "bloody", "bugger", "jerk", "idiot", "moron"};

// The initialisers double as the reset values, since ResetChatFilters assigns a fresh object.
struct ChatFilterState {
    int badWordSwitch = 1;
    int rpSwitch = 1;
    RpFilterEntry table[kRpFilterEntries];
    // Tells only whether the table may hold entries: it grows on reading and adding but does not
    // drop on removal. FilterChatText just compares it with zero to skip the pass.
    int rpCounter = 0;
    std::set<std::string> ignored;
    char path[kPathSize] = {};
    // Characters to skip before the sender's name, indexed by message kind. ExtractChatSender
    // overwrites some of them when the language code is not 0.
    int senderSkip[kChatKinds] = {2, 2, 2, 10, 10, 2, 3, 2, 9, 11, 13, 13, 16, 16, 2, 2};
};

ChatFilterState gState;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The output needs room for length + 1 characters.
void LowerInto(char* out, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) out[i] = Lower(text[i]);
    out[length] = '\0';
}

template <std::size_t N>
void CopyCut(char (&out)[N], const char* text) {
    const std::size_t length = std::min(std::strlen(text), N - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// Keeps the entry only when both texts are set and the word is long enough
// and has no blank; otherwise the entry is freed.
void StoreEntry(RpFilterEntry& entry, const char* word, const char* replacement) {
    // The entry is cleared before the texts are read, so neither argument may point into it.
    entry = RpFilterEntry{};
    if (std::strlen(word) < kRpFilterWordLeast || std::strchr(word, ' ') != nullptr || replacement[0] == '\0') return;
    CopyCut(entry.word, word);
    CopyCut(entry.replacement, replacement);
}

// Replaces length characters at `at` of text (and of its lower-case twin)
// by the replacement; the result is cut to the buffer. Returns the new length.
std::size_t Splice(char* text, char* lower, std::size_t textLength, std::size_t at, std::size_t length,
                   const char* replacement, std::size_t replacementLength) {
    // Replacing 3 characters at 4 in a 10-character text by 5 new ones gives a tail of 3 moved to
    // 9 and a new length of 12. When room runs out, the tail is shortened first, then the
    // replacement.
    const std::size_t room = kChatFilterTextSize - 1;
    std::size_t tail = textLength - at - length;
    const std::size_t tailAt = std::min(at + replacementLength, room);
    tail = std::min(tail, room - tailAt);
    // The tail has to move before the replacement is written, or a longer replacement would
    // overwrite it. Source and target may overlap, hence memmove.
    std::memmove(text + tailAt, text + at + length, tail);
    std::memmove(lower + tailAt, lower + at + length, tail);
    const std::size_t copied = tailAt - at;
    std::memcpy(text + at, replacement, copied);
    // Both buffers must stay aligned character by character, because the caller uses positions
    // found in the lower-case one to edit the other.
    for (std::size_t i = 0; i < copied; ++i) lower[at + i] = Lower(replacement[i]);
    const std::size_t newLength = tailAt + tail;
    text[newLength] = '\0';
    lower[newLength] = '\0';
    return newLength;
}

// Gives names one spelling for the case-sensitive set: "fOO-bar" becomes "Foo-Bar", with a capital
// at the start and after each hyphen. Longer names are cut to kNameMost.
std::string NormalisedName(const char* name) {
    std::string normal(name, std::min(std::strlen(name), kNameMost));
    for (std::size_t i = 0; i < normal.size(); ++i) {
        const bool capital = i == 0 || normal[i - 1] == '-';
        const auto c = static_cast<unsigned char>(normal[i]);
        normal[i] = static_cast<char>(capital ? std::toupper(c) : std::tolower(c));
    }
    return normal;
}

// The name becomes part of a file name, so only letters, digits, "-" and "_" pass; a slash or dot
// could otherwise lead to another folder.
bool IsSettingsName(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > kFileNameMost) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

void CopyFromWorkingFolder(const char* fileName, const char* userPath) {
    // An existing user file wins, so the player's saved settings are not overwritten. The bare
    // file name is relative and therefore looked up in the working folder.
    if (PathExists(userPath) || !PathExists(fileName)) return;
    FileStream source(fileName);
    if (!source.IsRead()) return;
    ReplaceFile(userPath, [&source](std::FILE* target) {
        std::fwrite(source.Data(), 1, static_cast<std::size_t>(source.Size()), target);
    });
}

// Pads to at least two digits: 7 gives "name07" and 123 gives "name123". The result with its
// terminator must fit 16 characters.
std::string Numbered(const char* format, int number) {
    char key[16];
    std::snprintf(key, sizeof key, format, number);
    return key;
}

void ReadIgnoreList(const char* path) {
    int count = kDefaultIgnoreCount;
    IniGetInt(path, "ignorelist", "num", &count, kDefaultIgnoreCount, false);
    // Bounds the loop against a huge count in the file; a zero or negative count reads no names.
    count = std::min(count, kIgnoreKeysMost);
    for (int i = 0; i < count; ++i) {
        char name[kNameMost + 1];
        IniGetString(path, "ignorelist", Numbered("name%02d", i).c_str(), name, sizeof name, nullptr, false);
        // Gaps in the numbering are skipped. Normalising is needed here because SaveFilterSettings
        // writes the names in lower case.
        if (name[0] != '\0') gState.ignored.insert(NormalisedName(name));
    }
}

// Word and replacement sit in separate sections under the same key, so "filter05" in both makes up
// table slot 5. A pair with either half missing leaves its slot empty.
void ReadRpFilters(const char* path) {
    for (int i = 0; i < kRpFilterEntries; ++i) {
        const std::string key = Numbered("filter%02d", i);
        char word[64];
        char replacement[64];
        IniGetString(path, "rpfilter_text", key.c_str(), word, sizeof word, nullptr, false);
        IniGetString(path, "rpfilter_replace", key.c_str(), replacement, sizeof replacement, nullptr, false);
        if (word[0] == '\0' || replacement[0] == '\0') continue;
        TrimBlanks(word);
        TrimBlanks(replacement);
        ++gState.rpCounter;
        StoreEntry(gState.table[i], word, replacement);
    }
}

// Replaces the file by the text in one step; the old file stays whole when
// the new one cannot be written.
void WriteWholeFile(const char* path, const std::string& text) {
    ReplaceFile(path, [&text](std::FILE* file) { std::fwrite(text.data(), 1, text.size(), file); });
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
}

void WriteSwitch(const char* key, int value) {
    if (gState.path[0] != '\0') IniSetInt(gState.path, "filters", key, value);
}

}  // namespace

// Edits the text in place, entry by entry in table order, so a later entry also sees what an
// earlier one put in. The buffer must hold kChatFilterTextSize characters, as Splice may grow the
// text up to that size.
void ApplyRpFilter(char* text) {
    char lower[kChatFilterTextSize];
    std::size_t length = std::strlen(text);
    for (const RpFilterEntry& entry : gState.table) {
        if (entry.word[0] == '\0') continue;
        char word[kRpFilterWordMost + 1];
        const std::size_t wordLength = std::strlen(entry.word);
        LowerInto(word, entry.word, wordLength);
        const std::size_t replacementLength = std::strlen(entry.replacement);
        // Made anew for each entry, so it starts out matching the text as the earlier entries left
        // it.
        LowerInto(lower, text, length);
        std::size_t from = 0;
        while (const char* found = std::strstr(lower + from, word)) {
            const std::size_t at = static_cast<std::size_t>(found - lower);
            const std::size_t end = at + wordLength;
            // Only whole words count, and only letters extend a word: for "cat", both "cat," and
            // "cat5" match, while "cats" and "tomcat" do not. At the end of the text this reads
            // the terminator, which is no letter.
            if ((at > 0 && IsLetter(lower[at - 1])) || IsLetter(lower[end])) {
                from = end;
                continue;
            }
            length = Splice(text, lower, length, at, wordLength, entry.replacement, replacementLength);
            // Ends the whole pass, not just this entry, once the line has grown past the limit;
            // replacements made so far stay.
            if (length > kRpFilterLineLimit) return;
            // The search resumes behind the replacement. Otherwise an entry turning "cat" into
            // "big cat" would match its own result over and over. The minimum covers a replacement
            // cut at the buffer's end.
            from = std::min(at + replacementLength, length);
        }
    }
}

// Overwrites each hit in place with random characters, so the length never changes, and returns
// the number of hits. Unlike ApplyRpFilter it also matches inside longer words: "crappy" loses its
// first four letters.
int FilterBadWords(char* text) {
    char lower[kChatFilterTextSize];
    const std::size_t length = std::min(std::strlen(text), kChatFilterTextSize - 1);
    LowerInto(lower, text, length);
    CrtSrand(static_cast<unsigned>(std::time(nullptr)));
    int replaced = 0;
    for (const char* word : kBadWords) {
        const std::size_t wordLength = std::strlen(word);
        while (const char* found = std::strstr(lower, word)) {
            const std::size_t at = static_cast<std::size_t>(found - lower);
            for (std::size_t i = at; i < at + wordLength; ++i) {
                // A remainder of 0 to 95 plus 32 gives 32 to 127, so no terminator is written into
                // the middle of the text.
                const char random = static_cast<char>(CrtRand() % 96 + 32);
                text[i] = random;
                // The search restarts at the beginning each time, so the hit must vanish from the
                // lower-case copy too, or the loop would not end.
                lower[i] = random;
            }
            ++replaced;
        }
    }
    return replaced;
}

// The destination must hold kChatFilterTextSize characters and must not overlap the source. A null
// source gives an empty text, and a longer one is cut.
void FilterChatText(const char* source, char* destination) {
    std::snprintf(destination, kChatFilterTextSize, "%s", source != nullptr ? source : "");
    if (gState.rpCounter > 0 && gState.rpSwitch != 0) ApplyRpFilter(destination);
    if (gState.badWordSwitch != 0) FilterBadWords(destination);
}

void ExtractChatSender(int kind, const char* text, char* out, std::size_t outSize) {
    if (out == nullptr || outSize == 0) return;
    // Emptied first, so that each later early return reports "no sender".
    out[0] = '\0';
    if (CommandLanguageCode() != 0) {
        struct Prefix {
            int kind;
            const char* text;
            std::uint16_t id;
        };
        static const Prefix kPrefixes[] = {
            {3, "@@[Group]: ", 1713},     {4, "@@[Guild]: ", 1714},   {8, "@@[Chat]: ", 1762},
            {9, "@@[Advice]: ", 1715},    {10, "@@[Alliance]: ", 1716}, {11, "@@[Officer]: ", 1717},
            {12, "@@[Battlegroup]: ", 1718}, {13, "@@[Battlegroup]: ", 1718},
        };
        // Translated prefixes differ in length, so the skip counts are measured from the game
        // texts on each call.
        for (const Prefix& prefix : kPrefixes) {
            gState.senderSkip[prefix.kind] = static_cast<int>(std::strlen(GetGameText(prefix.text, prefix.id)));
        }
    }
    if (text == nullptr || kind < 0 || kind >= kChatKinds) return;
    const std::size_t skip = static_cast<std::size_t>(gState.senderSkip[kind]);
    // Keeps start from pointing past the end of a line shorter than its prefix.
    if (std::strlen(text) < skip) return;
    const char* start = text + skip;
    const char* end = nullptr;
    // What ends the name depends on the kind: the first blank, the localised " sends,", or ": ".
    // In the last case an earlier slash ends it sooner, so kind 0 with "@@Abc/Def: hi" gives
    // "Abc"; a slash after the colon belongs to the message and is ignored.
    if (kind == 1 || kind == 6 || kind == 7 || kind == 15) {
        end = std::strchr(start, ' ');
    } else if (kind == 2 || kind == 9) {
        end = std::strstr(start, GetGameText(" sends,", 251));
    } else {
        end = std::strstr(start, ": ");
        const char* slash = std::strchr(start, '/');
        if (end != nullptr && slash != nullptr && slash < end) end = slash;
    }
    if (end == nullptr || end <= start) return;
    const std::size_t length = std::min(static_cast<std::size_t>(end - start), outSize - 1);
    std::memcpy(out, start, length);
    out[length] = '\0';
}

// The lookup is exact and does not normalise, so the name must already be spelled as
// NormalisedName would spell it.
bool IsIgnoredName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    return gState.ignored.count(name) != 0;
}

int ToggleIgnore(const char* name) {
    if (name == nullptr || name[0] == '\0') return kIgnoreNoName;
    const std::string normal = NormalisedName(name);
    // Erasing reports whether the name was there, which makes the test and the removal one step.
    if (gState.ignored.erase(normal) != 0) return kIgnoreRemoved;
    gState.ignored.insert(normal);
    return kIgnoreAdded;
}

const std::set<std::string>& IgnoredNames() { return gState.ignored; }

// Both texts are trimmed before the length checks, so blanks around them do not count. An existing
// word, compared without regard to case, is changed, or removed when the replacement is empty;
// only an unknown word goes on to look for a free slot.
int AddRpFilter(const char* word, const char* replacement) {
    char trimmedWord[kChatFilterTextSize];
    char trimmedReplacement[kChatFilterTextSize];
    CopyCut(trimmedWord, word != nullptr ? word : "");
    CopyCut(trimmedReplacement, replacement != nullptr ? replacement : "");
    TrimBlanks(trimmedWord);
    TrimBlanks(trimmedReplacement);
    const std::size_t wordLength = std::strlen(trimmedWord);
    if (wordLength < kRpFilterWordLeast) return kRpWordTooShort;
    if (wordLength > kRpFilterWordMost) return kRpWordTooLong;
    if (std::strlen(trimmedReplacement) > kRpFilterReplacementMost) return kRpReplacementTooLong;
    for (RpFilterEntry& entry : gState.table) {
        if (entry.word[0] == '\0' || strcasecmp(entry.word, trimmedWord) != 0) continue;
        if (trimmedReplacement[0] == '\0') {
            entry = RpFilterEntry{};
            return kRpRemoved;
        }
        StoreEntry(entry, trimmedWord, trimmedReplacement);
        return kRpChanged;
    }
    // An empty replacement means removal, and at this point no entry matched the word.
    if (trimmedReplacement[0] == '\0') return kRpUsage;
    for (RpFilterEntry& entry : gState.table) {
        if (entry.word[0] != '\0') continue;
        StoreEntry(entry, trimmedWord, trimmedReplacement);
        ++gState.rpCounter;
        return kRpAdded;
    }
    return kRpTableFull;
}

const RpFilterEntry (&RpFilterTable())[kRpFilterEntries] { return gState.table; }

int RpFilterSwitch() { return gState.rpSwitch; }

int BadWordFilterSwitch() { return gState.badWordSwitch; }

void SetRpFilterSwitch(int on) {
    gState.rpSwitch = on;
    WriteSwitch("rpfilter", on);
}

int ToggleBadWordFilter() {
    gState.badWordSwitch = gState.badWordSwitch != 0 ? 0 : 1;
    WriteSwitch("chatfilter", gState.badWordSwitch);
    return gState.badWordSwitch;
}

void LoadFilterSettings(const char* characterName) {
    // Clears the previous character's lists and path before the name is checked. A refused name
    // thus leaves them empty, while both switches keep their last values.
    for (RpFilterEntry& entry : gState.table) entry = RpFilterEntry{};
    gState.rpCounter = 0;
    gState.ignored.clear();
    gState.path[0] = '\0';
    const char* name = characterName != nullptr ? characterName : "";
    if (!IsSettingsName(name)) return;
    char fileName[kFileNameMost + 8];
    std::snprintf(fileName, sizeof fileName, "%s.ign", name);
    char path[kPathSize];
    MakeFolderPath(kUserFolder, fileName, path, static_cast<int>(sizeof path));
    // Has to come before the reads, since it may bring the file into the user folder in the first
    // place.
    CopyFromWorkingFolder(fileName, path);
    CopyCut(gState.path, path);
    ReadIgnoreList(gState.path);
    ReadRpFilters(gState.path);
    IniGetInt(gState.path, "filters", "chatfilter", &gState.badWordSwitch, 1, false);
    IniGetInt(gState.path, "filters", "rpfilter", &gState.rpSwitch, 1, false);
}

// Writes the whole file from memory, so keys not listed here are dropped.
void SaveFilterSettings() {
    if (gState.path[0] == '\0') return;
    std::string text = "[filters]\nchatfilter=" + std::to_string(gState.badWordSwitch) +
                       "\nrpfilter=" + std::to_string(gState.rpSwitch) + "\n[ignorelist]\n";
    int written = 0;
    for (const std::string& name : gState.ignored) {
        if (name.empty()) continue;
        text += Numbered("name%02d", written++) + "=";
        for (const char c : name) text += Lower(c);
        text += "\n";
    }
    // The count can follow the names because it is looked up by key, not by position.
    text += "num=" + std::to_string(written) + "\n";
    for (const bool words : {true, false}) {
        text += words ? "[rpfilter_text]\n" : "[rpfilter_replace]\n";
        for (int i = 0; i < kRpFilterEntries; ++i) {
            // Empty slots are written as well, which keeps the numbering equal to the table index;
            // on loading, such pairs are skipped.
            text += Numbered("filter%02d", i) + "=" + (words ? gState.table[i].word : gState.table[i].replacement) + "\n";
        }
    }
    WriteWholeFile(gState.path, text);
}

// Forgets the path too, so saving does nothing until settings are loaded again.
void ResetChatFilters() { gState = ChatFilterState{}; }
