/*
 * Keeps the log's file slots, channel table and initialised flag in one object that is built on
 * first use. Start and shutdown change it under its lock, and the flag makes a repeated call of
 * either do nothing.
 */
#include "engine/start/ni_engine_log.h"

#include <cstdio>
#include <mutex>

namespace {

struct EngineLog {
    std::FILE* m_apkSlots[kNiLogSlots] = {};
    int m_aiChannels[kNiLogChannels];
    bool m_bInitialised = false;
    std::recursive_mutex m_kLock;

    EngineLog()
    {
        for (int& iSlot : m_aiChannels)
            iSlot = -1;
    }
};

EngineLog& Log()
{
    static EngineLog kLog;
    return kLog;
}

// Closes open files and nulls the slots, so a second call cannot close a file twice. The callers
// hold the lock.
void EmptySlots(EngineLog& kLog)
{
    for (std::FILE*& pkSlot : kLog.m_apkSlots) {
        if (pkSlot)
            std::fclose(pkSlot);
        pkSlot = nullptr;
    }
}

}  // namespace

void NiEngineLogStartUp()
{
    EngineLog& kLog = Log();
    std::lock_guard<std::recursive_mutex> kGuard(kLog.m_kLock);
    if (kLog.m_bInitialised)
        return;
    EmptySlots(kLog);
    kLog.m_bInitialised = true;
}

void NiEngineLogShutDown()
{
    EngineLog& kLog = Log();
    std::lock_guard<std::recursive_mutex> kGuard(kLog.m_kLock);
    if (!kLog.m_bInitialised)
        return;
    // Clearing the flag lets a later start-up run again.
    kLog.m_bInitialised = false;
    EmptySlots(kLog);
}

bool NiEngineLogIsInitialised() { return Log().m_bInitialised; }

int NiEngineLogChannelSlot(int iChannel)
{
    return iChannel >= 0 && iChannel < kNiLogChannels ? Log().m_aiChannels[iChannel] : -1;
}
