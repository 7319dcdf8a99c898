#pragma once

#include <cstdint>

// The pages of the last store the service showed (code 23), the last page
// of market search results (code 31) and the last siege store (codes 99 and
// 229).

inline constexpr int kStorePages = 5;
inline constexpr int kStoreEntriesPerPage = 30;
inline constexpr int kStoreNameSize = 64;
inline constexpr int kMarketRows = 20;
inline constexpr int kSiegeStoreSize = 30;

struct StoreEntry {
    bool used = false;
    std::int32_t objectRow = 0;
    std::int32_t price = 0;
    std::int32_t values[7] = {};  // values 1..7
    char name[kStoreNameSize] = {};
};

struct MarketEntry {
    bool used = false;
    std::int32_t objectRow = 0;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t values[12] = {};  // values 1..12
    std::int32_t price = 0;
    char name[kStoreNameSize] = {};
};

struct SiegeEntry {
    std::int32_t objectRow = 0;
    std::int32_t price = 0;
    std::int32_t values[7] = {};  // values 1..7
    char name[kStoreNameSize] = {};
};

// The three header values of the last siege store (codes 99 and 229), kept
// for its purchase request (code 100). Value B is 255 for a store that
// code 229 opened.
struct SiegeStoreHeader {
    std::uint16_t valueA = 0;
    std::uint16_t valueB = 0;
    std::uint16_t valueC = 0;
};

struct StoreTables {
    StoreEntry store[kStorePages * kStoreEntriesPerPage];
    MarketEntry market[kMarketRows];
    SiegeEntry siege[kSiegeStoreSize];
    int siegeCount = 0;
    SiegeStoreHeader siegeHeader;
    // Raised when a store page arrives; the store window clears it on close.
    std::int32_t storeOpen = 0;
};

StoreTables& Stores();

// Object rows past the objects table keep only their low 10 bits.
std::int32_t StoreObjectRow(std::int32_t row);
