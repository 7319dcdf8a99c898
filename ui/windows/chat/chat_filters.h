#pragma once

#include <cstddef>
#include <set>
#include <string>

// The per-character chat controls: the ignore list, the role-play filter
// (whole words replaced by the user's substitutes) and the bad-word filter,
// kept between sessions in the character's "%s.ign" settings file in the
// user folder.

// The size of the buffer FilterChatText writes.
inline constexpr std::size_t kChatFilterTextSize = 4096;
// A filtered line stops taking role-play replacements once it grows past
// this length.
inline constexpr std::size_t kRpFilterLineLimit = 3000;
inline constexpr int kRpFilterEntries = 75;
inline constexpr std::size_t kRpFilterWordMost = 10;
inline constexpr std::size_t kRpFilterReplacementMost = 20;
inline constexpr std::size_t kRpFilterWordLeast = 3;

struct RpFilterEntry {
    char word[kRpFilterWordMost + 1] = {};                // empty: a free entry
    char replacement[kRpFilterReplacementMost + 1] = {};
};

// What AddRpFilter did.
enum RpFilterResult : int {
    kRpWordTooShort = 0,
    kRpWordTooLong = 1,
    kRpReplacementTooLong = 2,
    kRpAdded = 3,
    kRpChanged = 4,
    kRpRemoved = 5,
    kRpTableFull = 6,
    kRpUsage = 7,
};

// What ToggleIgnore did.
enum IgnoreToggleResult : int {
    kIgnoreAdded = 0,
    kIgnoreRemoved = 1,
    kIgnoreNoName = 2,
};

// Copies source into destination (kChatFilterTextSize bytes, always
// terminated) and runs the role-play and bad-word filters over the copy.
void FilterChatText(const char* source, char* destination);
// Replaces the role-play entries' whole words in text (a terminated buffer of
// kChatFilterTextSize bytes).
void ApplyRpFilter(char* text);
// Overwrites every listed bad word in text with random characters; returns
// the number of words replaced.
int FilterBadWords(char* text);

// The sender's name of a "@@" chat line of the kind (0-15) into out, cut to
// outSize - 1 characters; empty when the line holds none.
void ExtractChatSender(int kind, const char* text, char* out, std::size_t outSize);
bool IsIgnoredName(const char* name);
int ToggleIgnore(const char* name);
// The ignored names in their order, as stored (normalised).
const std::set<std::string>& IgnoredNames();

int AddRpFilter(const char* word, const char* replacement);
const RpFilterEntry (&RpFilterTable())[kRpFilterEntries];
int RpFilterSwitch();
int BadWordFilterSwitch();
// Stores the role-play switch and writes it to the settings file at once.
void SetRpFilterSwitch(int on);
// Flips the bad-word switch, writes it at once and returns the new value.
int ToggleBadWordFilter();

// Clears both lists and reads the character's settings file, first copying
// it from the working folder into the user folder when only the working
// folder has one. A name other than letters, digits, "-" and "_" (at most
// 64) names no file: the lists stay empty and nothing is saved.
void LoadFilterSettings(const char* characterName);
// Writes the settings file of the last load anew (nothing before a load).
void SaveFilterSettings();
// Forgets both lists, the switches (back on), the sender rule of the
// language and the settings file.
void ResetChatFilters();
