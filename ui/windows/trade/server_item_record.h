#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The 252-byte item record the server sends for merchant and market rows:
// a name of at most 64 bytes (not always terminated) and 32-bit fields.
inline constexpr size_t kServerItemRecordBytes = 252;
inline constexpr size_t kServerItemNameBytes = 64;

struct ServerItemRecord {
    uint8_t bytes[kServerItemRecordBytes] = {};

    std::string Name() const
    {
        const auto* pcName = reinterpret_cast<const char*>(bytes);
        return std::string(pcName, strnlen(pcName, kServerItemNameBytes));
    }
    int32_t Field(size_t uiOffset) const
    {
        int32_t iValue = 0;
        std::memcpy(&iValue, bytes + uiOffset, sizeof(iValue));
        return iValue;
    }
    void SetField(size_t uiOffset, int32_t iValue) { std::memcpy(bytes + uiOffset, &iValue, sizeof(iValue)); }
};

// Offsets of the fields the windows read.
inline constexpr size_t kRecordIcon = 64;
inline constexpr size_t kRecordHighlight = 68;
inline constexpr size_t kRecordListing = 100;
inline constexpr size_t kRecordPrice = 104;
inline constexpr size_t kRecordOfferId = 108;
