#pragma once

#include <cstdint>

// The keep list of the frontier windows: the keeps the service reports
// (codes 101 to 110), one record per keep id, added by code 105 and updated
// by the others.

inline constexpr int kKeepListRecords = 64;
inline constexpr int kKeepMessageKinds = 8;  // codes 101, 103, 105 .. 110
inline constexpr int kKeepPayloadBytes = 32;

struct KeepListRecord {
    bool used = false;
    int id = 0;
    // The latest payload of each message kind, cut to 32 bytes.
    std::uint8_t payload[kKeepMessageKinds][kKeepPayloadBytes] = {};
    int length[kKeepMessageKinds] = {};
};

// Each updates the record whose id is the payload's first 16-bit field;
// nothing when no record has that id or the payload holds no id.
void OnKeepMessage101(const std::uint8_t* payload, int length);
void OnKeepMessage103(const std::uint8_t* payload, int length);
void OnKeepMessage106(const std::uint8_t* payload, int length);
void OnKeepMessage107(const std::uint8_t* payload, int length);
void OnKeepMessage108(const std::uint8_t* payload, int length);
void OnKeepMessage109(const std::uint8_t* payload, int length);
void OnKeepMessage110(const std::uint8_t* payload, int length);
// Adds a record for the payload's id when none exists, then updates it.
void OnKeepMessage105(const std::uint8_t* payload, int length);

// The record of a keep id, or none.
const KeepListRecord* FindKeepListRecord(int id);
void ClearKeepListRecords();
