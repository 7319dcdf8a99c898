/*
 * Holds the creation screen's choices for each realm, reads the appearance names from CSV text,
 * moves a choice on a set, next or previous step, and packs the choices into two fixed byte
 * layouts. The choosers with set, next and previous steps mostly go through Step, which keeps the
 * stored index within a count. The two Fill functions only read the record, so they reflect
 * whatever the choosers last left there.
 */
#include "ui/pregame/creation/creation_choices.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr int kMaxFaces = 8;
constexpr int kNamesPerRow = 25;

// Adding count before the second remainder brings a negative value back into range: with count 8,
// -1 gives 7 and 8 gives 0. A count of zero or less gives 0, which avoids a division by zero.
int Wrap(int value, int count) { return count <= 0 ? 0 : ((value % count) + count) % count; }

// Applies a set, next or previous step within count; false when a set value
// is out of range.
bool Step(int& field, ChooserStep step, int value, int count) {
    // Only a set can be refused. With a count of 0 each set fails, while next and previous put the
    // field at 0 and still report success.
    switch (step) {
        case kChooseSet:
            if (value < 0 || value >= count) return false;
            field = value;
            return true;
        case kChooseNext: field = Wrap(field + 1, count); return true;
        case kChoosePrevious: field = Wrap(field - 1, count); return true;
    }
    return false;
}

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(unsigned char* at, int value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void Put32(unsigned char* at, int value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, (value >> 16) & 0xFFFF);
}

}  // namespace

CreationChoices& CreationChoicesOf(int realm) {
    // Static storage keeps the records for the whole run, so a returned reference stays valid and
    // later calls see earlier changes.
    static CreationChoices records[3];
    return records[realm >= 1 && realm <= 3 ? realm - 1 : 0];
}

void ChoiceSets::Read(const std::string& csvText) {
    // Emptied first because rows are appended below; a second Read would otherwise add to the old
    // names.
    for (auto& set : lists) {
        for (auto& list : set) list.clear();
    }
    std::istringstream in(csvText);
    std::string line;
    // The loop body is empty on purpose: the condition itself consumes the two header lines.
    for (int header = 0; header < 2 && std::getline(in, line); ++header) {
    }
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // A plain split at commas, with no quoting, so a name cannot contain one. Each field is
        // cut to 127 characters.
        std::vector<std::string> fields;
        std::istringstream row(line);
        std::string field;
        while (std::getline(row, field, ',')) fields.push_back(field.substr(0, 127));
        if (fields.size() < 2) continue;
        const int set = std::atoi(fields[0].c_str());
        const int kind = std::atoi(fields[1].c_str());
        // atoi gives 0 for text that is not a number, so a row without a numeric set is dropped
        // here as set 0.
        if (set < 1 || set > kChoiceSets || kind < 0 || kind >= kChoiceLists) continue;
        // A row adds 25 entries even when it is short, padding with empty names, so an index
        // matches the column. Field 3 is name 0. A second row for the same set and kind continues
        // at index 25.
        for (int i = 0; i < kNamesPerRow; ++i) {
            const std::size_t at = static_cast<std::size_t>(3 + i);
            lists[set][kind].push_back(at < fields.size() ? fields[at] : "");
        }
    }
}

int ChoiceSets::Count(int set, int list) const {
    if (set < 1 || set > kChoiceSets || list < 0 || list >= kChoiceLists) return 0;
    int count = 0;
    for (const std::string& name : lists[set][list]) count += name.empty() ? 0 : 1;
    return list == kFaces && count > kMaxFaces ? kMaxFaces : count;
}

// The pointer leads into the list itself and does not survive another Read. A padded entry gives a
// pointer to an empty string, not nullptr.
const std::string* ChoiceSets::Name(int set, int list, int index) const {
    if (set < 1 || set > kChoiceSets || list < 0 || list >= kChoiceLists || index < 0) return nullptr;
    const auto& names = lists[set][list];
    return index < static_cast<int>(names.size()) ? &names[static_cast<std::size_t>(index)] : nullptr;
}

int ChooseFace(CreationChoices& c, bool newFigures, const AppearanceCounts& counts, ChooserStep step, int value) {
    if (newFigures) return Step(c.face, step, value, counts.faces) ? 2 : 0;
    // Classic figures keep their own face field with a fixed range of 0-11, so switching figure
    // type does not disturb the other choice.
    return Step(c.classicFace, step, value, 12) ? 2 : 0;
}

int ChooseHairStyle(CreationChoices& c, const AppearanceCounts& counts, ChooserStep step, int value) {
    return Step(c.hairStyle, step, value, counts.hairStyles) ? 2 : 0;
}

int ChooseTattoo(CreationChoices& c, bool newFigures, const AppearanceCounts& counts, ChooserStep step, int value) {
    if (step == kChooseSet && value > 7) return 0;
    if (newFigures) {
        if (step == kChooseSet) {
            c.tattoo = value;
            return 2;
        }
        return Step(c.tattoo, step, value, counts.tattoos) ? 2 : 0;
    }
    // For classic figures this steps the same classicColour that ChooseHairColour does, so either
    // chooser changes the other's value.
    return Step(c.classicColour, step, value, 8) ? 2 : 0;
}

int ChooseSize(CreationChoices& c, ChooserStep step, int value) { return Step(c.size, step, value, 3) ? 2 : 0; }

int ChooseEyeColour(CreationChoices& c, int value, bool vampiir) {
    if (value < 0 || value > 7 || vampiir) return 0;
    c.eyeColour = value;
    return 2;
}

int ChooseSkinTone(CreationChoices& c, int value, bool vampiir) {
    if (value < 0 || value > 7 || vampiir) return 0;
    c.skinTone = value;
    return 2;
}

int ChooseHairColour(CreationChoices& c, bool newFigures, ChooserStep step, int value) {
    if (newFigures) {
        // The new figures take a hair colour only by direct set, 0-15; next and previous are
        // ignored.
        if (step != kChooseSet || value < 0 || value > 15) return 0;
        c.hairColour = value;
        return 2;
    }
    return Step(c.classicColour, step, value, 8) ? 2 : 0;
}

void FillCreationResult(const CreationChoices& c, int raceId, int classId, unsigned char (&out)[kCreationResultSize]) {
    std::memset(out, 0, sizeof out);
    // At most 63 bytes are copied, so byte 63 stays zero from the memset and ends the name.
    std::memcpy(out, c.name.data(), c.name.size() < 63 ? c.name.size() : 63);
    // Stats 1 and 2 trade places: byte 65 takes Value(2) and byte 66 takes Value(1).
    const int order[8] = {0, 2, 1, 3, 4, 5, 6, 7};  // Str, Dex, Con, Qui, Int, Pie, Emp, Cha
    for (int i = 0; i < 8; ++i) out[64 + i] = static_cast<unsigned char>(c.stats.Value(order[i]));
    out[72] = static_cast<unsigned char>(classId);
    out[73] = static_cast<unsigned char>(raceId);
    // Bytes 74-78 and the hair style are stored counting from 1, the morphs and the other
    // new-figure choices from 0. Byte 89 is not written and stays zero.
    out[74] = static_cast<unsigned char>(c.gender + 1);
    out[75] = static_cast<unsigned char>(c.size + 1);
    out[76] = static_cast<unsigned char>(c.classicColour + 1);
    out[77] = static_cast<unsigned char>(c.classicFace + 1);
    out[78] = static_cast<unsigned char>(c.tutorial + 1);
    for (int i = 0; i < 5; ++i) out[79 + i] = static_cast<unsigned char>(c.morphs[i]);
    out[84] = static_cast<unsigned char>(c.face);
    out[85] = static_cast<unsigned char>(c.tattoo);
    out[86] = static_cast<unsigned char>(c.eyeColour);
    out[87] = static_cast<unsigned char>(c.skinTone);
    out[88] = static_cast<unsigned char>(c.hairColour);
    out[90] = static_cast<unsigned char>(c.hairStyle + 1);
}

void FillAppearanceChoice(const CreationChoices& c, int raceId, unsigned char (&out)[kAppearanceChoiceSize]) {
    std::memset(out, 0, sizeof out);
    Put16(out, raceId);
    Put16(out + 2, c.classicColour + 1);
    Put16(out + 4, c.classicFace + 1);
    Put16(out + 6, c.size + 1);
    Put16(out + 8, c.gender + 1);
    // The five morphs fill bytes 12-31, the last starting at 12 + 16 = 28, so morphSpare follows
    // directly at 32. Bytes 10, 11, 41 and 43 stay zero.
    for (int i = 0; i < 5; ++i) Put32(out + 12 + 4 * i, c.morphs[i]);
    Put32(out + 32, c.morphSpare);
    out[36] = static_cast<unsigned char>(c.face);
    out[37] = static_cast<unsigned char>(c.tattoo);
    out[38] = static_cast<unsigned char>(c.eyeColour);
    out[39] = static_cast<unsigned char>(c.skinTone);
    out[40] = static_cast<unsigned char>(c.hairColour);
    out[42] = static_cast<unsigned char>(c.hairStyle + 1);
}
