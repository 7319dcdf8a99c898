/*
 * Holds the game-data tables and empties them again. Loaders note each row they fill together with
 * a function that blanks it, and ClearFilledGameRecords walks those notes instead of touching
 * every table. Once the notes have overflowed, it falls back to ClearGameRecords. The start-up
 * tables are overwritten whole on either path, so their rows come back empty whether noted or not.
 */
#include "game/state/records/game_records.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

template <typename Record, std::size_t Count>
std::array<Record, Count>& Table() {
    // There is one array per pair of record type and count, built on first use; two tables sharing
    // both would be the same array.
    static std::array<Record, Count> table;
    return table;
}

std::unique_ptr<GameTables>& StartupTableHolder() {
    static auto tables = std::make_unique<GameTables>();
    return tables;
}

// This blank set is both the source copied when clearing and the measure GameRecordsAreEmpty
// compares with.
const GameTables& EmptyStartupTables() {
    static const auto empty = std::make_unique<const GameTables>();
    return *empty;
}

// In place: a copy of the empty tables costs no allocation.
void EmptyStartupTablesInPlace() {
    *StartupTableHolder() = EmptyStartupTables();
}

// The row's type is erased here, so the function stored beside it must be the one that knows the
// real type.
struct NotedRow {
    void* row;
    void (*empty)(void* row);
};

// The rows filled since the tables were last emptied; past the limit only
// the overflow is kept and the next clear empties everything.
struct FilledRows {
    std::vector<NotedRow> rows;
    bool overflow = false;
};

FilledRows& Filled() {
    static FilledRows filled;
    return filled;
}

template <typename Record, std::size_t Count>
bool IsEmpty(const std::array<Record, Count>& table) {
    const Record empty{};
    return std::all_of(table.begin(), table.end(), [&](const Record& row) { return row == empty; });
}

}  // namespace

std::array<ObjectRecord, kObjectRecords>& ObjectRecordTable() {
    return Table<ObjectRecord, kObjectRecords>();
}

std::array<MonsterRecord, kMonsterRecords>& MonsterRecordTable() {
    return Table<MonsterRecord, kMonsterRecords>();
}

std::array<MonNifRecord, kMonNifRecords>& MonNifRecordTable() {
    return Table<MonNifRecord, kMonNifRecords>();
}

std::array<StyleRecord, kStyleRecords>& StyleRecordTable() {
    return Table<StyleRecord, kStyleRecords>();
}

std::array<SpellEffectRecord, kSpellEffectRecords>& SpellEffectRecordTable() {
    return Table<SpellEffectRecord, kSpellEffectRecords>();
}

std::array<SpellRecord, kSpellRecords>& SpellRecordTable() {
    return Table<SpellRecord, kSpellRecords>();
}

GameTables& StartupTables() {
    return *StartupTableHolder();
}

void ClearGameRecords() {
    Filled().rows.clear();
    Filled().overflow = false;
    EmptyStartupTablesInPlace();
    SpellRecordTable().fill({});
    ObjectRecordTable().fill({});
    MonsterRecordTable().fill({});
    MonNifRecordTable().fill({});
    StyleRecordTable().fill({});
    SpellEffectRecordTable().fill({});
}

void NoteFilledRow(void* row, void (*empty)(void* row)) {
    FilledRows& filled = Filled();
    // A row filled twice is noted twice and uses two of the 65536 places.
    if (filled.rows.size() < kNotedRowLimit) {
        filled.rows.push_back({row, empty});
    } else {
        filled.overflow = true;
    }
}

void ClearFilledGameRecords() {
    // After an overflow some filled rows have no note, so only the full clear reaches them; it
    // also resets the flag.
    if (Filled().overflow) {
        ClearGameRecords();
        return;
    }
    for (const NotedRow& noted : Filled().rows) {
        noted.empty(noted.row);
    }
    Filled().rows.clear();
    EmptyStartupTablesInPlace();
}

bool GameRecordsAreEmpty() {
    return StartupTables() == EmptyStartupTables() && IsEmpty(SpellRecordTable()) &&
           IsEmpty(ObjectRecordTable()) && IsEmpty(MonsterRecordTable()) && IsEmpty(MonNifRecordTable()) &&
           IsEmpty(StyleRecordTable()) && IsEmpty(SpellEffectRecordTable());
}
