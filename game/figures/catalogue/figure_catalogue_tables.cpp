/*
 * Loads the figure catalogue from CSV rows into fixed arrays and answers bounds-checked lookups
 * from them. The readers share two row loops that check the keys before writing, and the array's
 * own dimensions set the limits. All tables sit in one static block except the horse materials,
 * which are sparse and live in one map per part and choice. Readers have to run before lookups
 * give anything but the zeroed start state.
 */
#include "game/figures/catalogue/figure_catalogue_tables.h"

#include <array>
#include <cstring>
#include <map>

#include "util/csv/csv_reader.h"

namespace {

constexpr int kFigureRows = 250;
constexpr int kTints = 1000;
constexpr int kMaterialLists = 64;
constexpr int kMaterialsPerList = 32;
constexpr int kHorseRows = 80;
constexpr int kHorseParts = 3;
constexpr int kHorseChoices = 40;
constexpr int kHairColumns = 50;
constexpr int kHairEntries = 16;

struct CatalogueTables {
    int fig3Map[kFigureRows][10][25];
    int faceMap[kFigureRows][8];
    int skinColorMap[kFigureRows][8];
    int eyeColorMap[kFigureRows][8];
    // Indexed by figure row, column, entry and colour component. The 48 values of a CSV row fill
    // it entry by entry, so value 7, counted from 0, is component 1 of entry 2.
    int hairColorMap[kFigureRows][kHairColumns][kHairEntries][3];
    int tints[kTints][3];
    int decalMap[kFigureRows][16];
    int meshMaterialLists[kMaterialLists][kMaterialsPerList];
    int horseMap[kHorseRows][2];
    int horseArmorThemes[kHorseRows][3];
};

// The block is zeroed when first used, so lookups made before any load read zeros.
CatalogueTables& Tables() {
    static CatalogueTables tables{};
    return tables;
}

std::map<int, int>& HorseMaterialMap(int part, int choice) {
    static std::array<std::array<std::map<int, int>, kHorseChoices>, kHorseParts> maps;
    return maps[static_cast<std::size_t>(part)][static_cast<std::size_t>(choice)];
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

// Reads the rest of the row (after the name field) into count values.
void ReadValues(CsvReader& reader, int* values, int count) {
    // The reader must stand just after the keys here; without this skip the name would be read as
    // the first value and the rest would shift by one.
    reader.SkipField();
    for (int i = 0; i < count; ++i) {
        values[i] = reader.GetInt(0);
    }
}

// The common form: one key from first to the table's last row, a name
// field, count values.
template <std::size_t Rows, std::size_t Count>
int ReadKeyedRows(CsvReader& reader, int (&table)[Rows][Count], int first) {
    // Rows and Count come from the array type, so resizing a table also changes which keys are
    // accepted and how many fields are read. For horseMap that means keys 1 to 79 and two values.
    while (reader.NextRow()) {
        const int key = reader.GetInt(0);
        // A row with a bad key is dropped before its values are read; NextRow moves on from
        // wherever the reader stopped. When a key occurs twice, the later row overwrites the
        // earlier.
        if (InRange(key, first, static_cast<int>(Rows) - 1)) {
            ReadValues(reader, table[key], static_cast<int>(Count));
        }
    }
    return 1;
}

// Rows keyed by a figure row 1..249 and a second key 0..lastSecond: the
// destination of a row's values, none to skip the row.
template <class Destination>
int ReadTwoKeyRows(CsvReader& reader, int lastSecond, Destination destination, int count) {
    while (reader.NextRow()) {
        const int row = reader.GetInt(0);
        const int second = reader.GetInt(0);
        // Both keys are checked before destination is called, since the lambdas index the arrays
        // without checks of their own.
        if (!InRange(row, 1, kFigureRows - 1) || !InRange(second, 0, lastSecond)) {
            continue;
        }
        if (int* values = destination(row, second)) {
            ReadValues(reader, values, count);
        }
    }
    return 1;
}

}  // namespace

int ReadFig3Map(CsvReader& reader) {
    // The pointer to the first of the 25 part numbers is handed out, and ReadValues fills the
    // group from there.
    return ReadTwoKeyRows(reader, 9, [](int row, int group) { return &Tables().fig3Map[row][group][0]; }, 25);
}

int ReadFig3FaceMap(CsvReader& reader) {
    return ReadKeyedRows(reader, Tables().faceMap, 1);
}

int ReadFig3SkinColorMap(CsvReader& reader) {
    return ReadKeyedRows(reader, Tables().skinColorMap, 1);
}

int ReadFig3EyeColorMap(CsvReader& reader) {
    return ReadKeyedRows(reader, Tables().eyeColorMap, 1);
}

int ReadFig3HairColorMap(CsvReader& reader) {
    auto& table = Tables().hairColorMap;
    // Clearing first means that a reload leaves no rows from the previous one. The fig3, face,
    // skin, eye, tint and decal readers do not clear: rows missing from their input keep their
    // values.
    std::memset(table, 0, sizeof table);
    // Columns start at 1.
    return ReadTwoKeyRows(
        reader, kHairColumns - 1,
        [&table](int row, int column) { return column >= 1 ? &table[row][column][0][0] : nullptr; },
        kHairEntries * 3);
}

int ReadFig3Tints(CsvReader& reader) {
    return ReadKeyedRows(reader, Tables().tints, 1);
}

int ReadFig3DecalMap(CsvReader& reader) {
    return ReadKeyedRows(reader, Tables().decalMap, 1);
}

int ReadMeshMaterialList(CsvReader& reader) {
    std::memset(Tables().meshMaterialLists, 0, sizeof Tables().meshMaterialLists);
    return ReadKeyedRows(reader, Tables().meshMaterialLists, 1);
}

int ReadHorseMaterialMap(CsvReader& reader) {
    while (reader.NextRow()) {
        const int row = reader.GetInt(0);
        if (!InRange(row, 1, kFigureRows - 1)) {
            continue;
        }
        // The name stands between the row key and the other two keys here, so the shared two-key
        // loop does not fit this table.
        reader.SkipField();
        const int part = reader.GetInt(0);
        const int choice = reader.GetInt(0);
        const int list = reader.GetInt(0);
        if (InRange(part, 0, kHorseParts - 1) && InRange(choice, 0, kHorseChoices - 1)) {
            // The figure row is the key inside the map; a repeated row replaces the earlier list
            // number.
            HorseMaterialMap(part, choice)[row] = list;
        }
    }
    return 1;
}

int ReadHorseMap(CsvReader& reader) {
    std::memset(Tables().horseMap, 0, sizeof Tables().horseMap);
    return ReadKeyedRows(reader, Tables().horseMap, 1);
}

int ReadHorseArmorThemeMap(CsvReader& reader) {
    std::memset(Tables().horseArmorThemes, 0, sizeof Tables().horseArmorThemes);
    // Theme 0 is a valid key here, unlike in the other single-key tables, which start at 1.
    return ReadKeyedRows(reader, Tables().horseArmorThemes, 0);
}

int GetFig3MapValue(int row, int group, int index) {
    // Row 0 is allowed although the reader stores from row 1, so it answers 0 like an empty row.
    if (!InRange(row, 0, kFigureRows - 1) || !InRange(group, 0, 9) || !InRange(index, 0, 24)) {
        return 0;
    }
    return Tables().fig3Map[row][group][index];
}

int GetFaceMapValue(int index, int row) {
    // The arguments come as index, row but the table is row first. The decal lookup takes row,
    // index; both are plain ints, so the compiler will not notice a swap.
    return InRange(index, 0, 7) && InRange(row, 0, kFigureRows - 1) ? Tables().faceMap[row][index] : 0;
}

int GetSkinColorMapValue(int index, int row) {
    return InRange(index, 0, 7) && InRange(row, 0, kFigureRows - 1) ? Tables().skinColorMap[row][index] : 0;
}

int GetEyeColorMapValue(int index, int row) {
    return InRange(index, 0, 7) && InRange(row, 0, kFigureRows - 1) ? Tables().eyeColorMap[row][index] : 0;
}

int GetHairColorValue(int row, int component, int column, int entry) {
    if (!InRange(row, 0, kFigureRows - 1) || !InRange(component, 0, 2) || !InRange(column, 0, kHairColumns - 1) ||
        !InRange(entry, 0, kHairEntries - 1)) {
        return 0;
    }
    return Tables().hairColorMap[row][column][entry][component];
}

int GetTintColor(int tint) {
    if (!InRange(tint, 0, kTints - 1)) {
        // Black packs to 0, so a tint out of range needs an answer that no stored colour in 0..255
        // components can give.
        return -1;
    }
    // Components outside 0..255 wrap as the packed word would.
    const int* rgb = Tables().tints[tint];
    // Red lands in the high byte: components 18, 52 and 86 give 0x123456. Unsigned arithmetic
    // keeps wrapping well defined.
    const auto packed = static_cast<unsigned>(rgb[0]) * 65536u + static_cast<unsigned>(rgb[1]) * 256u +
                        static_cast<unsigned>(rgb[2]);
    return static_cast<int>(packed);
}

int GetDecalMapValue(int row, int index) {
    return InRange(row, 0, kFigureRows - 1) && InRange(index, 0, 15) ? Tables().decalMap[row][index] : 0;
}

int GetMeshMaterialListValue(int list, int index) {
    return InRange(list, 0, kMaterialLists - 1) && InRange(index, 0, kMaterialsPerList - 1)
               ? Tables().meshMaterialLists[list][index]
               : 0;
}

int GetHorseMaterialList(int modelRow, int part, int choice) {
    if (!InRange(part, 0, kHorseParts - 1) || !InRange(choice, 0, kHorseChoices - 1)) {
        return 0;
    }
    // The row needs no bounds check because it is a map key and not an array index. Looking up a
    // missing row grows the map.
    return HorseMaterialMap(part, choice)[modelRow];
}

int GetHorseMapValue(int column, int row) {
    return InRange(column, 0, 1) && InRange(row, 0, kHorseRows - 1) ? Tables().horseMap[row][column] : 0;
}

int GetHorseArmorTheme(int theme, int index) {
    return InRange(theme, 0, kHorseRows - 1) && InRange(index, 0, 2) ? Tables().horseArmorThemes[theme][index] : 0;
}

void ClearFigureCatalogueTables() {
    // Zeroing raw memory works because the block holds nothing but int arrays. The horse maps own
    // memory and are therefore emptied one by one below.
    std::memset(&Tables(), 0, sizeof(CatalogueTables));
    for (int part = 0; part < kHorseParts; ++part) {
        for (int choice = 0; choice < kHorseChoices; ++choice) {
            HorseMaterialMap(part, choice).clear();
        }
    }
}
