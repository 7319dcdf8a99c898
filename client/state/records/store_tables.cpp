/*
 * Holds the store tables and folds object rows past the objects table into 0 to 1023.
 */
#include "client/state/records/store_tables.h"

#include "game/state/records/game_records.h"

namespace {

StoreTables gStores;

}  // namespace

StoreTables& Stores() { return gStores; }

std::int32_t StoreObjectRow(std::int32_t row) { return row >= kObjectRecords ? (row & 0x3FF) : row; }
