/*
 * Gives bounds-checked read access to the game-data tables. Each row getter passes its table and
 * the ids it accepts to RowOf, and the column helpers build on those getters, so a bad id reads as
 * zeros there too. Callers therefore cannot tell an unknown id from an empty row.
 */
#include "game/state/records/record_accessors.h"

namespace {

template <typename Record, std::size_t Count>
const Record& RowOf(const std::array<Record, Count>& table, int id, int first, int last) {
    // Being static, the empty row outlives the call, so the returned reference stays valid for a
    // bad id.
    static const Record empty{};
    return (id < first || id > last) ? empty : table[static_cast<std::size_t>(id)];
}

}  // namespace

const ObjectRecord& GetObjectRecord(int row) {
    return RowOf(ObjectRecordTable(), row, 0, kObjectRecords - 1);
}

const MonsterRecord& GetMonsterRecord(int monster) {
    return RowOf(MonsterRecordTable(), monster, 0, kMonsterRecords - 1);
}

const MonNifRecord& GetMonNifRecord(int model) {
    // The bound is 999 although the table has 1001 rows, so id 1000 reads as the empty row.
    return RowOf(MonNifRecordTable(), model, 0, 999);
}

const StyleRecord& GetStyleRecord(int style) {
    return RowOf(StyleRecordTable(), style, 0, kStyleRecords - 1);
}

const SpellEffectRecord& GetSpellEffectRecord(int effect) {
    // The range starts at 1, so effect 0 gives the empty row whatever the table's row 0 holds.
    return RowOf(SpellEffectRecordTable(), effect, 1, kSpellEffectRecords - 1);
}

int GetObjectModel(int row) { return GetObjectRecord(row).column[ObjectRecord::kBaseModelColumn]; }

int GetObjectItemEffect(int row) {
    constexpr int kItemEffectColumn = 25;
    return GetObjectRecord(row).column[kItemEffectColumn];
}

bool IsHelmLikeItem(int row) {
    constexpr int kHelmLikeKind = 3;
    return GetObjectRecord(row).column[ObjectRecord::kKindColumn] == kHelmLikeKind;
}

int GetObjectSizePercent(int row) { return GetObjectRecord(row).column[ObjectRecord::kSizeColumn]; }

std::int32_t GetMonsterMountModel(int monster) {
    return GetMonsterRecord(monster).column[MonsterRecord::kMountModelColumn];
}

std::int32_t GetMonsterTextureA(int monster) {
    return GetMonsterRecord(monster).column[MonsterRecord::kTextureAColumn];
}

std::int32_t GetMonsterTextureB(int monster) {
    return GetMonsterRecord(monster).column[MonsterRecord::kTextureBColumn];
}

bool IsMonNifType3OrAlternate(int model) {
    const MonNifRecord& record = GetMonNifRecord(model);
    return record.column[MonNifRecord::kVersionColumn] == 3 || record.usedAsAlternate != 0;
}
