#pragma once

#include <array>
#include <cstdint>

// The player session table, the server endpoints, the memory of recent
// object requests and the objects of the client's copy of the world.

inline constexpr int kSessionRows = 500;
inline constexpr int kSessionNameSize = 20;

struct SessionRow {
    std::int16_t sessionId = -1;
    std::uint16_t playerObjectId = 0;
    char name[kSessionNameSize + 1] = {};
    std::int16_t dead = 0;
    std::uint32_t lastUpdate = 0;
};
// The rows of the player sessions in view (row 0 unused) and the highest
// row in use.
struct SessionTableState {
    std::array<SessionRow, kSessionRows> rows;
    std::int32_t highestRow = 0;
};
SessionTableState& Sessions();

// The clock of the sessions' and objects' last-update stamps: GetTime in
// milliseconds.
std::uint32_t ObjectClockMs();

void ClearSessionTable();
// Removes any earlier row of the session with its object, then takes the
// first free row; 0 when all 499 are taken.
int AddSessionRow(int sessionId, const char* name);
// 1 when the session's row was freed, 0 when it had none.
int RemoveSessionRow(int sessionId);
void RemovePlayerObjectOfSession(int sessionId);

inline constexpr int kServerEndpoints = 100;
inline constexpr int kEndpointTextSize = 20;

struct ServerEndpoint {
    std::int32_t id = -1;
    std::int32_t inUse = 0;
    std::int32_t value = 0;
    std::int32_t firstPort = 0;
    std::int32_t secondPort = 0;
    char name[kEndpointTextSize + 1] = {};
    char host[kEndpointTextSize + 1] = {};
};
std::array<ServerEndpoint, kServerEndpoints>& ServerEndpointTable();

void ClearServerEndpoints();
// Frees records of the id, then takes the first free record from 1 (or
// record 1 when replace is set); the record index, 0 when none is free.
int SetServerEndpoint(int id, int value, const char* name, bool replace);
// The index of the freed record, 0 when the id had none.
int RemoveServerEndpoint(int id);

// Recent object-information requests, in frame-clock units of 0.1 ms.
bool WasObjectRequestedRecently(int serverId);
void NoteObjectRequest(int serverId);
void ForgetObjectRequest(int serverId);
void ClearObjectRequests();

// Removes every object in view.
void RemoveAllGameObjects();
