#pragma once

#include <cstddef>

// The words of a typed command line.

inline constexpr int kCommandWords = 10;
inline constexpr std::size_t kCommandWordSize = 64;
// The most characters of a word kept; the rest of a longer word is skipped.
inline constexpr std::size_t kCommandWordMost = 60;

struct CommandWord {
    char text[kCommandWordSize] = {};
    // Where the word begins in the line, so that the rest of the line from
    // this word on is at hand with its blanks; null for a word not found.
    const char* start = nullptr;

    // The rest of the line from this word on ("" for a word not found).
    const char* Rest() const { return start != nullptr ? start : ""; }
};

// Clears all count records and fills them with the line's words; returns
// the number of words found.
int SplitCommandWords(const char* line, CommandWord* words, int count);
// True when the first n characters of word and name are equal ignoring case;
// with language setting 4 the whole name must match (n is its length).
bool MatchCommandPrefix(std::size_t n, const char* word, const char* name);
// A word's decimal number; text that is no number reads as 0.
int CommandNumber(const CommandWord& word);
