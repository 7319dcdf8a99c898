#pragma once

struct PlayerState;

// The datagram messages and the replies of the server-message handlers.
// Each acts only while ConnectionMode is 2.

// Datagram messages: the hello (code 20) that first points the socket at
// the current endpoint, and the ping (code 242) once confirmed.
void SendUdpHello();
void SendUdpPing();

// Replies of the dispatcher.
void RequestObjectInfo(int serverId, bool checkRecent);
void RequestSessionInfo(int sessionId);
void RequestEndpoint(int id);
void SendMsg212(const PlayerState* state);
