#pragma once

#include <initializer_list>

// The values the service sends for windows that do not show them yet. The
// flat calls write them into the interface's data store under these keys,
// where a window's template binds them by name; until then they are kept
// there and nowhere else. Numbers hold the value as sent (no maximum lowers
// it); keys with "%d" stand for each index from 0; the comment gives the
// count.

class InterfaceDataStore;
struct SpellListRow;

// The five sheet values sent straight from the service (IFM_SetSheetValues
// of five), 5.
inline constexpr const char* kSheetDirectValueKey = "sheet_direct_value%d";
// The three sheet values the character lists compute (IFM_SetSheetValues of
// three), 3.
inline constexpr const char* kSheetListValueKey = "sheet_list_value%d";

// The six keep claim values, the second byte split into its low and high
// nibble, 6.
inline constexpr const char* kKeepClaimValueKey = "keep_claim_value%d";
// The siege store's three switches, 3.
inline constexpr const char* kHookpointStoreFlagKey = "hookpoint_store_flag%d";

// The value window: its three values (3) and its text lines, one a line.
inline constexpr const char* kValueWindowValueKey = "value_window_value%d";
inline constexpr const char* kValueWindowLinesKey = "value_window_lines";
// The list of window kind 32: per entry its five values in columns 0-4 and
// its text in column 5, at the entry's row.
inline constexpr const char* kWindowList32Key = "window_list32";
inline constexpr int kWindowList32TextColumn = 5;

// The spell list: per row its name with its icon and order (the cell's
// value) in column 0 and its description in column 1.
inline constexpr const char* kSpellListKey = "spell_list_rows";

// The small value sets of codes 24 (3) and 189 (2).
inline constexpr const char* kInterfaceValues24Key = "interface_values24_%d";
inline constexpr const char* kInterfaceValues189Key = "interface_values189_%d";

// Code 222: the player's four values (4), or an object's number and its four
// values (4).
inline constexpr const char* kPlayerValueKey = "player_value%d";
inline constexpr const char* kObjectValuesObjectKey = "object_values_object";
inline constexpr const char* kObjectValueKey = "object_value%d";

// The mount window's two saddlebag values.
inline constexpr const char* kSaddlebagValue1Key = "mount_saddlebag_value1";
inline constexpr const char* kSaddlebagValue2Key = "mount_saddlebag_value2";

// The pet window's progress, the maximum it counts to, and its kind.
inline constexpr const char* kPetProgressKey = "mini_pet_progress";
inline constexpr const char* kPetProgressMaximumKey = "mini_pet_progress_maximum";
inline constexpr const char* kPetKindKey = "mini_pet_kind";

// Registers every key above.
void RegisterUnplacedValues(InterfaceDataStore& store);

// Sets the numbers of an indexed key from index 0 on; nothing without a
// store (CurrentDataStore).
void SetUnplacedNumbers(const char* format, std::initializer_list<int> values);
void SetUnplacedNumber(const char* key, int value);
// Empties the spell list and fills its first count rows.
void WriteSpellList(const SpellListRow* rows, int count);
