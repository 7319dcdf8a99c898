#pragma once

struct CrashRecord;

// The client messages that start-up, the outer loop and the crash path send;
// each sends only while online.
void SendMsg16(int parameter);
void SendMsg172(int parameter);
// Asks for the slot list of a realm (code 252).
void SendSlotRequest(int realm);
// The leave message (code 184) with the current leave value.
void SendLeave();
// The crash record (code 55).
void SendCrashRecord(const CrashRecord& record);
