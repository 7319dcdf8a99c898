/*
 * Holds values that arrive for windows without a display of their own yet. RegisterUnplacedValues
 * creates the entries in a data store, and the setters later fill them by key through
 * CurrentDataStore. Registration has to come first for the spell list, which is looked up and left
 * unwritten if absent.
 */
#include "ui/manager/calls/unplaced_values.h"

#include <limits>
#include <memory>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/calls/ifm_window_values.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

namespace {

// High enough that no value the service sends is lowered.
constexpr float kAnyValue = static_cast<float>(std::numeric_limits<int>::max());

// One row stands for count separate numbers, whose keys come from putting 0 to count - 1 into the
// key's "%d".
struct IndexedNumbers {
    const char* key;
    int count;
};

}  // namespace

void RegisterUnplacedValues(InterfaceDataStore& store) {
    const IndexedNumbers indexed[] = {
        {kSheetDirectValueKey, 5},   {kSheetListValueKey, 3},   {kKeepClaimValueKey, 6},
        {kHookpointStoreFlagKey, 3}, {kValueWindowValueKey, 3}, {kInterfaceValues24Key, 3},
        {kInterfaceValues189Key, 2}, {kPlayerValueKey, 4},      {kObjectValueKey, 4},
    };
    // For example, kPlayerValueKey with a count of 4 registers "player_value0" to "player_value3",
    // each starting at 0. A setter that passes more values than the count here would reach keys
    // that were not registered.
    for (const IndexedNumbers& numbers : indexed)
        for (int i = 0; i < numbers.count; ++i) store.AddNumber(IndexedKey(numbers.key, i), kAnyValue, 0.0f);
    for (const char* key : {kObjectValuesObjectKey, kSaddlebagValue1Key, kSaddlebagValue2Key, kPetProgressKey,
                            kPetProgressMaximumKey, kPetKindKey})
        store.AddNumber(key, kAnyValue, 0.0f);
    store.AddText(kValueWindowLinesKey);
    store.AddList(kSpellListKey, std::make_unique<ListTable>(2, kSpellListRows, false));
    // The text column is the last one, so its number plus 1 gives the column count: 5 + 1 = 6, for
    // 60 entries.
    store.AddList(kWindowList32Key,
                  std::make_unique<ListTable>(kWindowList32TextColumn + 1, kWindowListEntries, false));
}

void SetUnplacedNumbers(const char* format, std::initializer_list<int> values) {
    InterfaceDataStore* store = CurrentDataStore();
    if (store == nullptr) return;
    int index = 0;
    // The position in the list picks the key, so the order of the values matters.
    for (int value : values) SetStoreNumber(*store, IndexedKey(format, index++).c_str(), static_cast<float>(value));
}

void SetUnplacedNumber(const char* key, int value) {
    if (InterfaceDataStore* store = CurrentDataStore()) SetStoreNumber(*store, key, static_cast<float>(value));
}

void WriteSpellList(const SpellListRow* rows, int count) {
    InterfaceDataStore* store = CurrentDataStore();
    ListModel* list = store != nullptr ? store->FindList(kSpellListKey) : nullptr;
    if (list == nullptr) return;
    // Clearing first removes rows of a longer earlier list; a count of 0 leaves the list empty.
    list->Clear();
    for (int row = 0; row < count; ++row) {
        // The caller must supply at least count rows, as nothing here checks the array's length.
        SetStoreCell(*list, {row, 0, rows[row].name, rows[row].icon, rows[row].order});
        SetStoreCell(*list, {row, 1, rows[row].description});
    }
}
