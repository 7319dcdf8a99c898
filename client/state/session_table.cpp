/*
 * Keeps three fixed tables: session rows, server endpoints and recent object requests. Adding a
 * session or an endpoint first removes the old one with the same id. Index 0 is never given out in
 * the first two tables, so 0 can mean not found or no room. Requests are remembered by server id
 * and time and expire by age, without a cleaning pass.
 */
#include "client/state/session_table.h"

#include <cstring>

#include "client/state/object_lookups.h"
#include "game/state/table/game_object_table.h"
#include "util/time/clock.h"

namespace {

SessionTableState g_sessions;
std::array<ServerEndpoint, kServerEndpoints> g_endpoints;

constexpr int kObjectRequests = 400;
// Counted in GetTime units, of which ObjectClockMs takes a tenth, so this is 4000 on that clock.
constexpr std::uint64_t kRequestMemory = 40000;

struct ObjectRequest {
    std::uint64_t time = 0;
    std::uint16_t serverId = 0;
};
ObjectRequest objectRequests[kObjectRequests];

// Must follow each change of a session id. If rows 1 and 5 are used and 5 is freed, the search
// runs down to 1; with no used row it ends at 0.
void RecountSessionRows() {
    int row = kSessionRows - 1;
    while (row > 0 && g_sessions.rows[row].sessionId == -1) {
        --row;
    }
    g_sessions.highestRow = row;
}

void CopyField(char* out, const char* text, int size) {
    // Clears size + 1 bytes, so the buffer must be that long. The last byte stays 0 and ends the
    // text even when strncpy fills all size characters; a null text gives an empty field.
    std::memset(out, 0, static_cast<std::size_t>(size) + 1);
    if (text != nullptr) {
        std::strncpy(out, text, static_cast<std::size_t>(size));
    }
}

}  // namespace

SessionTableState& Sessions() { return g_sessions; }

std::array<ServerEndpoint, kServerEndpoints>& ServerEndpointTable() { return g_endpoints; }

std::uint32_t ObjectClockMs() {
    // The cast keeps the low 32 bits, so the clock wraps and times are best compared by unsigned
    // difference.
    return static_cast<std::uint32_t>(GetTime() / 10);
}

void ClearSessionTable() {
    for (SessionRow& row : g_sessions.rows) {
        row = SessionRow{};
    }
    g_sessions.highestRow = 0;
}

int AddSessionRow(int sessionId, const char* name) {
    // A session id that arrives again loses its old player object and row first, so it never holds
    // two rows.
    RemovePlayerObjectOfSession(sessionId);
    RemoveSessionRow(sessionId);
    for (int index = 1; index < kSessionRows; ++index) {
        SessionRow& row = g_sessions.rows[index];
        if (row.sessionId == -1) {
            row = SessionRow{};
            row.sessionId = static_cast<std::int16_t>(sessionId);
            CopyField(row.name, name, kSessionNameSize);
            row.lastUpdate = ObjectClockMs();
            RecountSessionRows();
            return index;
        }
    }
    return 0;
}

int RemoveSessionRow(int sessionId) {
    const int index = FindSessionRow(sessionId);
    if (index == 0) {
        return 0;
    }
    // Only the id and the dead mark are reset. The other fields keep their old contents until
    // AddSessionRow clears the row for its next user.
    g_sessions.rows[index].sessionId = -1;
    g_sessions.rows[index].dead = 0;
    RecountSessionRows();
    return 1;
}

void RemovePlayerObjectOfSession(int sessionId) {
    const int object = FindPlayerObjectBySession(sessionId);
    if (object > 0) {
        RemoveGameObject(object);
    }
}

void ClearServerEndpoints() {
    for (ServerEndpoint& endpoint : g_endpoints) {
        endpoint = ServerEndpoint{};
    }
}

int SetServerEndpoint(int id, int value, const char* name, bool replace) {
    // Each call removes one entry, so this repeats until none has the id. The id must not be -1,
    // the mark of a free entry.
    while (RemoveServerEndpoint(id) != 0) {
    }
    // With replace set, entry 1 is overwritten whatever it holds; otherwise the first free entry
    // from 1 on is taken.
    int index = replace ? 1 : 0;
    for (int i = 1; index == 0 && i < kServerEndpoints; ++i) {
        if (g_endpoints[i].id == -1) {
            index = i;
        }
    }
    if (index == 0) {
        return 0;
    }
    ServerEndpoint& endpoint = g_endpoints[index];
    endpoint = ServerEndpoint{};
    endpoint.id = id;
    endpoint.inUse = 1;
    endpoint.value = value;
    CopyField(endpoint.name, name, kEndpointTextSize);
    return index;
}

int RemoveServerEndpoint(int id) {
    for (int i = 1; i < kServerEndpoints; ++i) {
        if (g_endpoints[i].id == id) {
            g_endpoints[i] = ServerEndpoint{};
            return i;
        }
    }
    return 0;
}

bool WasObjectRequestedRecently(int serverId) {
    const std::uint64_t now = GetTime();
    for (const ObjectRequest& request : objectRequests) {
        // Server id 0 marks a free record. An age of exactly 40000 still counts as recent.
        if (request.serverId != 0 && request.serverId == serverId && now - request.time <= kRequestMemory) {
            return true;
        }
    }
    return false;
}

void NoteObjectRequest(int serverId) {
    const std::uint64_t now = GetTime();
    ObjectRequest* slot = nullptr;
    for (ObjectRequest& request : objectRequests) {
        // A record of the same id wins even after a free or expired one was found, so the search
        // goes on and the id is not stored twice.
        if (request.serverId == serverId) {
            slot = &request;
            break;
        }
        if (slot == nullptr && (request.serverId == 0 || now - request.time > kRequestMemory)) {
            slot = &request;
        }
    }
    // When all 400 records are recent and belong to other ids, the request is not noted.
    if (slot != nullptr) {
        slot->serverId = static_cast<std::uint16_t>(serverId);
        slot->time = now;
    }
}

void ForgetObjectRequest(int serverId) {
    for (ObjectRequest& request : objectRequests) {
        if (request.serverId == serverId) {
            request = ObjectRequest{};
        }
    }
}

void ClearObjectRequests() {
    for (ObjectRequest& request : objectRequests) {
        request = ObjectRequest{};
    }
}

// Goes through every slot number without checking whether the slot is in use.
void RemoveAllGameObjects() {
    for (std::int32_t id = 0; id < kGameObjectSlots; ++id) {
        RemoveGameObject(id);
    }
}
