#pragma once

#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

// The interface's values, registered as the interface registers them, as
// the store the flat calls write while no interface runs: a test of the
// calls' callers reads what a window would bind.
class DetachedDataStore {
public:
    DetachedDataStore()
    {
        RegisterInterfaceValues(store);
        SetDetachedDataStore(&store);
    }
    ~DetachedDataStore() { SetDetachedDataStore(nullptr); }
    DetachedDataStore(const DetachedDataStore&) = delete;
    DetachedDataStore& operator=(const DetachedDataStore&) = delete;

    // The number under the key, or under the indexed key ("%d") with index.
    int Number(const char* key) const { return static_cast<int>(store.FindNumber(key)->value); }
    int Number(const char* format, int index) const { return Number(IndexedKey(format, index).c_str()); }
    std::string Text(const char* key) const { return store.FindText(key)->text; }
    // A list cell's text and value; an empty cell for none.
    ListCellData Cell(const char* key, int row, int column) const
    {
        ListCellData cell;
        store.FindList(key)->GetCell(cell, row, column);
        return cell;
    }

    InterfaceDataStore store;
};
