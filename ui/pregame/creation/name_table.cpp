/*
 * Parses name parts into fixed race blocks and joins one part from each of a block's three lists
 * into a random name. Read fills the counts that BlockComplete tests, and RandomName draws only
 * from a complete block, since a zero count would make its remainder a division by zero.
 */
#include "ui/pregame/creation/name_table.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/runtime/crt_rand.h"

namespace {

constexpr int kMaxLineLength = 31;
constexpr int kBlockTries = 64;
constexpr int kNameTries = 64;

struct RaceWord {
    const char* word;
    int block;
};

// Matched as substrings from the top, so the first hit wins if a header holds several of these
// words.
constexpr RaceWord kRaceWords[] = {
    {"avalon", 1},  {"varevo", 0},   {"highlander", 2}, {"saracen", 3},   {"viking", 6},
    {"dwarf", 7},   {"troll", 8},    {"kobold", 9},     {"celt", 12},     {"elf", 13},
    {"firbolg", 14}, {"doduzudu", 15}, {"inconnu", 5},  {"valkyn", 10},   {"sylvan", 16},
    {"halfogre", 4}, {"shar", 17},   {"frostalf", 11},  {"minotaur", 18},
};

// Rows are realm - 1, columns the race index. Block 18 closes each row and is shared by the three
// realms.
constexpr int kRealmBlocks[3][7] = {
    {0, 1, 2, 3, 5, 4, 18},
    {6, 7, 8, 9, 10, 11, 18},
    {12, 13, 14, 15, 16, 17, 18},
};

int ListOfHeader(const std::string& line) {
    if (line.find("first") != std::string::npos) return 0;
    if (line.find("second") != std::string::npos) return 1;
    if (line.find("third") != std::string::npos) return 2;
    return -1;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int NameFileRaceKey(const std::string& lowerLine) {
    for (const RaceWord& word : kRaceWords) {
        if (lowerLine.find(word.word) != std::string::npos) return word.block;
    }
    return -1;
}

int NameBlockForRace(int realm, int raceIndex) {
    if (realm < 1 || realm > 3 || raceIndex < 0 || raceIndex > 6) return 0;
    return kRealmBlocks[realm - 1][raceIndex];
}

void NameTable::Read(const std::string& text) {
    *this = NameTable{};
    std::istringstream in(text);
    std::string line;
    // Parts that come before the first header go to block 0, list 0.
    int block = 0;
    int list = 0;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // The cut comes before the header test, so a race or list word beyond 31 characters is not
        // seen.
        if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
        line = Lower(line);
        if (!line.empty() && line[0] == '[') {
            block = NameFileRaceKey(line);
            list = ListOfHeader(line);
            // Stopping here keeps -1 from being used as an index below; the parts already read
            // stay in the table.
            if (block < 0 || list < 0) return;
            continue;
        }
        std::uint16_t& count = counts[block][list];
        if (line.empty() || count >= kNamesPerList) continue;
        // copy adds no terminator. At most 15 of the 16 bytes are written, so the cleared last
        // byte ends the part.
        line.copy(parts[block][list][count], kNamePartSize - 1);
        ++count;
    }
}

bool NameTable::ReadFile(const std::string& path) {
    // Binary mode can leave carriage returns in the text; Read strips them. A failed open leaves
    // the table as it was.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    Read(text.str());
    return true;
}

bool NameTable::BlockComplete(int block) const {
    return block >= 0 && block < kNameBlocks && counts[block][0] > 0 && counts[block][1] > 0 && counts[block][2] > 0;
}

std::string RandomName(const NameTable& table, int block) {
    for (int tries = 0; !table.BlockComplete(block); ++tries) {
        // After 64 random redraws a scan from block 0 takes the first complete block, so a
        // sparsely filled table still gives one if it exists.
        if (tries == kBlockTries) {
            block = -1;
            for (int b = 0; b < kNameBlocks && block < 0; ++b) {
                if (table.BlockComplete(b)) block = b;
            }
            if (block < 0) return "";
            break;
        }
        block = CrtRand() % kNameBlocks;
    }
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string name;
        for (int list = 0; list < kNameLists; ++list) {
            name += table.parts[block][list][CrtRand() % table.counts[block][list]];
        }
        if (name.size() > 3) {
            name = Lower(name);
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            return name;
        }
    }
    return "";
}
