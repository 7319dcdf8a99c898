/*
 * Owns the record tables as fixed-size arrays that are created on first use and handed out by
 * reference, so every caller reads and writes the same records.
 */
#include "game/world/tables/game_records.h"

namespace {

// Each pairing of record type and count has its own array; two tables with the same pairing would
// share one.
template <typename Record, std::size_t Count>
std::array<Record, Count>& Table() {
    static std::array<Record, Count> table;
    return table;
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

// Resets records in place, so references to the tables stay valid.
void ClearGameRecords() {
    ObjectRecordTable().fill({});
    MonsterRecordTable().fill({});
    MonNifRecordTable().fill({});
    StyleRecordTable().fill({});
    SpellEffectRecordTable().fill({});
}
