/*
 * Cuts a typed line into words at its blanks, then compares and reads those words for the command
 * handlers. The records are cleared first, so a word that was not typed reads as empty text.
 */
#include "ui/windows/commands/command_words.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "ui/windows/commands/command_hooks.h"
#include "util/text/number_text.h"

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int SplitCommandWords(const char* line, CommandWord* words, int count) {
    for (int i = 0; i < count; ++i) words[i] = CommandWord{};
    if (line == nullptr) return 0;
    const char* at = line;
    int found = 0;
    while (found < count) {
        while (IsBlank(*at)) ++at;
        if (*at == '\0') break;
        CommandWord& word = words[found++];
        word.start = at;
        std::size_t kept = 0;
        // Runs to the word's end even when its text is full, so the tail is not taken for a new
        // word.
        for (; *at != '\0' && !IsBlank(*at); ++at) {
            if (kept < kCommandWordMost) word.text[kept++] = *at;
        }
        word.text[kept] = '\0';
    }
    return found;
}

bool MatchCommandPrefix(std::size_t n, const char* word, const char* name) {
    if (word == nullptr || name == nullptr) return false;
    // A longer word still matches: against "self", "selfish" passes and "sel" fails.
    if (CommandLanguageCode() == 4) n = std::strlen(name);
    return strncasecmp(word, name, n) == 0;
}

int CommandNumber(const CommandWord& word) { return ParseInt(word.text); }
