#pragma once

// Client messages of the interface and the group windows.

// Code 220: the sixteen interface option flags (1 for an option of value 0)
// and the client's option byte.
void SendMsg220();
void SendMsg65(int a, int b);
void SendMsg226(int a, int b, int c, int d);
// Code 72 in its four forms: (value, 0, 0, 0), (0, value, 0, 0),
// (1, value, 0, 0) and (2, 0, value, 0).
void SendMsg72(int value);
void SendMsg72Kind0(int value);
void SendMsg72Kind1(int value);
void SendMsg72Kind2(int value);
void SendMsg102();
// Codes 132 and 133: the kind byte and the group finder's filters.
void SendGroupSearch(int kind);
void SendGroupSearchCancel(int kind);
// The one-byte messages: a single 0 byte.
void SendMsg135();
void SendMsg152();
void SendMsg159();
void SendMsg202();
void SendMsg67();
void SendMsg66();
// The same with parameter word 0.
void SendMsg165();
