/*
 * Reads single columns of the style, object and monster rows for combat display. Style lookups go
 * through one helper that replaces a row out of range, or a zero in the table, with the caller's
 * fallback. The sound set lookups return their column unchanged.
 */
#include "game/figures/combat/combat_rows.h"

#include "game/state/records/record_accessors.h"

namespace {

// Style ids above the table (the service's draw and release codes from
// 16000 up) have no row.
constexpr int kStyleRows = 1000;
constexpr int kAttackerActionColumn = 3;
constexpr int kWeaponDefaultColumn = 12;
constexpr int kTrailFirstColumn = 4;

constexpr int kWeaponSoundSetColumn = 27;
constexpr int kCreatureSoundSetColumn = 46;
constexpr int kMonsterWeaponSoundSetColumn = 47;

int StyleValue(int style, int column, int fallback)
{
    // The check comes before the record is fetched, so large style codes never reach the table.
    if (style < 1 || style >= kStyleRows)
        return fallback;
    const int value = GetStyleRecord(style).column[static_cast<std::size_t>(column)];
    return value != 0 ? value : fallback;
}

}  // namespace

int GetStyleAttackerAction(int style)
{
    return StyleValue(style, kAttackerActionColumn, 0);
}

bool StyleUsesWeaponDefault(int style)
{
    return StyleValue(style, kWeaponDefaultColumn, 0) != 0;
}

StyleTrail GetStyleTrail(int style)
{
    StyleTrail kTrail;
    // The order must match the columns: number is read from column 4, duration from 5, and so on
    // up to blue from 9.
    int* apiValues[] = {&kTrail.number, &kTrail.durationMs, &kTrail.value, &kTrail.red, &kTrail.green, &kTrail.blue};
    for (int i = 0; i < 6; ++i)
        *apiValues[i] = StyleValue(style, kTrailFirstColumn + i, *apiValues[i]);
    return kTrail;
}

int DefaultStyleOfWeaponKind(int weaponKind)
{
    // Kinds 9, 10 and 11 share a style; any kind not listed, such as 0 or 1, gets 252.
    switch (weaponKind) {
    case 2:
        return 292;
    case 3:
        return 308;
    case 4:
        return 238;
    case 9:
    case 10:
    case 11:
        return 369;
    case 13:
        return 374;
    case 14:
        return 389;
    default:
        return 252;
    }
}

int GetWeaponSoundSet(int item)
{
    return GetObjectRecord(item).column[kWeaponSoundSetColumn];
}

int GetCreatureSoundSet(int monster)
{
    return GetMonsterRecord(monster).column[kCreatureSoundSetColumn];
}

int GetMonsterWeaponSoundSet(int monster)
{
    return GetMonsterRecord(monster).column[kMonsterWeaponSoundSetColumn];
}
