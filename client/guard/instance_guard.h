#pragma once

// The instance guard (at most two clients on one machine, a second one only
// with enough memory) and the realm guard (one machine in the world on one
// realm of a service at a time), on system-wide named locks.

// A slot: the handle of a held lock, -1 while empty.
struct NamedMutexSlot {
    int handle = -1;
};

// 2 go on (*secondInstance 1 when this is the second client), 1 two clients
// run already, 4 a second client needs 500 MB or more, 0 no slot taken.
int AcquireInstanceSlot(int physicalMemoryMB, unsigned char* secondInstance);
// Closes the instance slot and the realm slot.
void ReleaseInstanceSlot();
// True when this machine may enter the realm of that service.
bool AcquireNameMutex(int realm, const char* serviceAddress);
// Closes the realm slot.
void ReleaseNameMutex();

// Takes the lock of the built name ("Global\" and the name) into the slot.
// Probe: a lock taken here is released at once and the result is 0; a lock
// held elsewhere gives 1. Otherwise 1 when the slot is empty afterwards, 0
// when it holds the lock.
int TakeNamedMutex(NamedMutexSlot& slot, const char* name, bool probe);
void CloseNamedMutex(NamedMutexSlot& slot);

// The product kind of the system (3: a workstation of the NT family).
int GetOsKind();
// The system-wide name: "Global" then, when the product kind is above 1, a
// backslash, then the name.
void BuildMutexName(const char* name, char* out, int outSize);
