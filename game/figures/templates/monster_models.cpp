/*
 * Chooses between a monster's base and alternate model and finds the size percentages that go with
 * the choice. All three queries rest on UsesAlternateModel, so the model and its scales agree for
 * the same arguments and template state.
 */
#include "game/figures/templates/monster_models.h"

#include "game/figures/templates/figure_template.h"
#include "game/state/records/record_accessors.h"

namespace {

bool UsesAlternateModel(const MonsterRecord& record, bool baseOnly) {
    const int alternate = record.column[MonsterRecord::kAlternateModelColumn];
    // Zero means no alternate, and it is ruled out before the template lookup.
    return !baseOnly && alternate != 0 &&
           (IsFigureTemplateUsable(alternate) || record.column[MonsterRecord::kAlternateAllowedColumn] != 0);
}

}  // namespace

int GetMonsterNif(int monster, bool baseOnly) {
    const MonsterRecord& record = GetMonsterRecord(monster);
    return record.column[UsesAlternateModel(record, baseOnly) ? MonsterRecord::kAlternateModelColumn
                                                            : MonsterRecord::kBaseModelColumn];
}

int GetMonsterModelScale(int monster, bool baseOnly) {
    const MonsterRecord& record = GetMonsterRecord(monster);
    int scale = record.column[MonsterRecord::kBaseScaleColumn];
    // An alternate model without a scale of its own keeps the base scale: base 120 and alternate 0
    // give 120, and 100 results only if the base is 0 too.
    if (UsesAlternateModel(record, baseOnly) && record.column[MonsterRecord::kAlternateScaleColumn] != 0) {
        scale = record.column[MonsterRecord::kAlternateScaleColumn];
    }
    return scale == 0 ? 100 : scale;
}

int GetMonNifScale(int monster, bool baseOnly) {
    const int scale = GetMonNifRecord(GetMonsterNif(monster, baseOnly)).column[MonNifRecord::kScaleColumn];
    return scale > 0 ? scale : 100;
}
