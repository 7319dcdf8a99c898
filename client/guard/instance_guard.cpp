/*
 * Keeps named system-wide locks in two file-wide slots, one for the running client and one for the
 * realm it enters. Both guards go through TakeNamedMutex, which builds the full name and then
 * either keeps the lock in a slot or just probes it. A kept lock stays in its slot until
 * CloseNamedMutex closes the handle and sets it back to -1.
 */
#include "client/guard/instance_guard.h"

#include "platform/process/named_lock.h"
#include "util/text/bounded_text.h"

namespace {

NamedMutexSlot g_instanceSlot;
NamedMutexSlot g_realmSlot;

}  // namespace

int GetOsKind() { return 3; }

void BuildMutexName(const char* name, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return;
    FormatBounded(out, static_cast<std::size_t>(outSize), "Global%s%s", GetOsKind() > 1 ? "\\" : "",
                  name != nullptr ? name : "");
}

int TakeNamedMutex(NamedMutexSlot& slot, const char* name, bool probe) {
    char fullName[128];
    BuildMutexName(name, fullName, sizeof fullName);
    int error = 0;
    int handle = TakeNamedLock(fullName, &error);
    if (probe) {
        if (handle < 0) return error == ERROR_ALREADY_EXISTS ? 1 : 0;
        CloseNamedLock(handle);
        return 0;
    }
    // The earlier lock is closed once the new one is in hand, so a failed attempt leaves it in the
    // slot and the result is still 0.
    if (handle >= 0) {
        CloseNamedMutex(slot);
        slot.handle = handle;
    }
    return slot.handle < 0 ? 1 : 0;
}

void CloseNamedMutex(NamedMutexSlot& slot) {
    CloseNamedLock(slot.handle);
    slot.handle = -1;
}

int AcquireInstanceSlot(int physicalMemoryMB, unsigned char* secondInstance) {
    // The second name is tried when the first gave no lock. A first client gets a=0, b=0; a second
    // gets a=1, b=0; a third gets a=1, b=1 and is turned away.
    int a = TakeNamedMutex(g_instanceSlot, "Veski1", false);
    int b = g_instanceSlot.handle < 0 ? TakeNamedMutex(g_instanceSlot, "Veski2", false) : 0;
    if (a == 1 && b == 1) {
        CloseNamedMutex(g_instanceSlot);
        return 1;
    }
    if (physicalMemoryMB < 500 && (a == 1 || b == 1)) {
        CloseNamedMutex(g_instanceSlot);
        return 4;
    }
    if (g_instanceSlot.handle < 0) return 0;
    if (secondInstance != nullptr) *secondInstance = (a == 1 || b == 1) ? 1 : 0;
    return 2;
}

void ReleaseInstanceSlot() {
    CloseNamedMutex(g_instanceSlot);
    CloseNamedMutex(g_realmSlot);
}

bool AcquireNameMutex(int realm, const char* serviceAddress) {
    if (realm < 1 || realm > 3) return true;
    const char* address = serviceAddress != nullptr ? serviceAddress : "";
    bool otherHeld = false;
    // For realm 2 this probes the names ending in _1 and _3. One of them held elsewhere refuses
    // entry, and the lock taken below is then given back.
    for (int other = 1; other <= 3; ++other) {
        if (other == realm) continue;
        char name[96];
        FormatBounded(name, sizeof name, "Vesk%s_%d", address, other);
        if (TakeNamedMutex(g_realmSlot, name, true) == 1) otherHeld = true;
    }
    char own[96];
    FormatBounded(own, sizeof own, "Vesk%s_%d", address, realm);
    TakeNamedMutex(g_realmSlot, own, false);
    if (!otherHeld) return true;
    CloseNamedMutex(g_realmSlot);
    return false;
}

void ReleaseNameMutex() { CloseNamedMutex(g_realmSlot); }
