#pragma once

#include <cstdint>
#include <string>

// The random-name table read from "CharMan/names.dat": 19 race blocks of
// three lists (first, second and third name parts) of up to 61 parts.

inline constexpr int kNameBlocks = 19;
inline constexpr int kNameLists = 3;
inline constexpr int kNamesPerList = 61;
inline constexpr int kNamePartSize = 16;

struct NameTable {
    char parts[kNameBlocks][kNameLists][kNamesPerList][kNamePartSize] = {};
    std::uint16_t counts[kNameBlocks][kNameLists] = {};

    // Reads the text of names.dat over a cleared table: header lines "[...]"
    // choose a block by its race word and a list by "first", "second" or
    // "third"; a header without both ends the reading. Other lines are name
    // parts (lower-cased, line end removed, cut to 15 characters).
    void Read(const std::string& text);
    // Reads the file; false when it does not open.
    bool ReadFile(const std::string& path);
    // Whether all three lists of the block hold a part.
    bool BlockComplete(int block) const;
};

// The block a names.dat header line names (its first key word in the file's
// order), -1 for none.
int NameFileRaceKey(const std::string& lowerLine);
// The name block of a realm's race index (0-6).
int NameBlockForRace(int realm, int raceIndex);
// A random name: first + second + third parts of the race's block (another
// block at random while one of its lists is empty), drawn again while it has
// 3 characters or fewer; lower case with a capital first letter. Both
// searches are bounded: "" when the table has no complete block or no draw
// gave a long enough name.
std::string RandomName(const NameTable& table, int block);
