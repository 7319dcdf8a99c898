#include "game/state/records/record_accessors.h"

#include "game/figures/templates/figure_template.h"

namespace {

template <typename Record, std::size_t Count>
const Record& RowOf(const std::array<Record, Count>& table, int id, int first, int last) {
    static const Record empty{};
    return (id < first || id > last) ? empty : table[static_cast<std::size_t>(id)];
}

bool UsesAlternateModel(const MonsterRecord& record, bool baseOnly) {
    const int alternate = record.column[MonsterRecord::kAlternateModelColumn];
    return !baseOnly && alternate != 0 &&
           (IsFigureTemplateUsable(alternate) || record.column[MonsterRecord::kAlternateAllowedColumn] != 0);
}

}  // namespace

const ObjectRecord& GetObjectRecord(int row) {
    return RowOf(ObjectRecordTable(), row, 0, kObjectRecords - 1);
}

const MonsterRecord& GetMonsterRecord(int monster) {
    return RowOf(MonsterRecordTable(), monster, 0, kMonsterRecords - 1);
}

const MonNifRecord& GetMonNifRecord(int model) {
    return RowOf(MonNifRecordTable(), model, 0, 999);
}

const StyleRecord& GetStyleRecord(int style) {
    return RowOf(StyleRecordTable(), style, 0, kStyleRecords - 1);
}

const SpellEffectRecord& GetSpellEffectRecord(int effect) {
    return RowOf(SpellEffectRecordTable(), effect, 1, kSpellEffectRecords - 1);
}

int GetMonsterNif(int monster, bool baseOnly) {
    const MonsterRecord& record = GetMonsterRecord(monster);
    return record.column[UsesAlternateModel(record, baseOnly) ? MonsterRecord::kAlternateModelColumn
                                                            : MonsterRecord::kBaseModelColumn];
}

int GetMonsterModelScale(int monster, bool baseOnly) {
    const MonsterRecord& record = GetMonsterRecord(monster);
    int scale = record.column[MonsterRecord::kBaseScaleColumn];
    if (UsesAlternateModel(record, baseOnly) && record.column[MonsterRecord::kAlternateScaleColumn] != 0) {
        scale = record.column[MonsterRecord::kAlternateScaleColumn];
    }
    return scale == 0 ? 100 : scale;
}

int GetObjectModel(int row) { return GetObjectRecord(row).column[ObjectRecord::kBaseModelColumn]; }

int GetObjectItemEffect(int row) {
    constexpr int kItemEffectColumn = 25;
    return GetObjectRecord(row).column[kItemEffectColumn];
}

int GetMonNifScale(int monster, bool baseOnly) {
    const int scale = GetMonNifRecord(GetMonsterNif(monster, baseOnly)).column[MonNifRecord::kScaleColumn];
    return scale > 0 ? scale : 100;
}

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
