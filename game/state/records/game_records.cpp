#include "game/state/records/game_records.h"

#include <memory>

namespace {

template <typename Record, std::size_t Count>
std::array<Record, Count>& Table() {
    static std::array<Record, Count> table;
    return table;
}

std::unique_ptr<GameTables>& StartupTableHolder() {
    static auto tables = std::make_unique<GameTables>();
    return tables;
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
    StartupTableHolder() = std::make_unique<GameTables>();
    SpellRecordTable().fill({});
    ObjectRecordTable().fill({});
    MonsterRecordTable().fill({});
    MonNifRecordTable().fill({});
    StyleRecordTable().fill({});
    SpellEffectRecordTable().fill({});
}
