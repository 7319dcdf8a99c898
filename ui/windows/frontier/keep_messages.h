#pragma once

#include <cstdint>

class KeepList;

// The keep messages of the service (codes 101 to 110, payloads in host
// order as their converters leave them) and the keep doors of the door-state
// message, applied to the process's keep list. A payload too short for its
// fields is dropped.

void OnKeepMessage101(const std::uint8_t* payload, int length);
void OnKeepMessage103(const std::uint8_t* payload, int length);
void OnKeepMessage105(const std::uint8_t* payload, int length);
void OnKeepMessage106(const std::uint8_t* payload, int length);
void OnKeepMessage107(const std::uint8_t* payload, int length);
void OnKeepMessage108(const std::uint8_t* payload, int length);
void OnKeepMessage109(const std::uint8_t* payload, int length);
void OnKeepMessage110(const std::uint8_t* payload, int length);

// The same on a given list.
void ApplyKeepMessage(KeepList& list, int code, const std::uint8_t* payload, int length);

// The keep list of the frontier, building scenes in the world.
KeepList& FrontierKeepList();
