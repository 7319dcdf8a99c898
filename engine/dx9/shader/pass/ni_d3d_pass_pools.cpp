#include "engine/dx9/shader/pass/ni_d3d_pass_pools.h"

#include <cstdint>

#include "engine/dx9/shader/pass/ni_d3d_record_pool.h"

namespace {

// Members go in reverse order: the passes first, then the stages and groups
// they held, then the arrays and entries those held.
struct Pools {
    NiD3DRecordPool<NiD3DStateBlock::Entry> m_kEntries{16};
    NiD3DRecordPool<NiD3DStageState::StateArrays> m_kArrays{8};
    NiD3DRecordPool<NiD3DStateBlock> m_kBlocks{8};
    NiD3DRecordPool<NiD3DStageState> m_kStages{8};
    NiD3DRecordPool<NiD3DRenderPass> m_kPasses{8};
    // Passes, stages and groups out of their pools.
    uint32_t m_uiOut = 0;
    bool m_bClosing = false;
};

Pools* s_pkPools = nullptr;

void FreeWhenUnused()
{
    if (!s_pkPools || !s_pkPools->m_bClosing || s_pkPools->m_uiOut != 0)
        return;
    // Records freed with the pools give their arrays and entries back while
    // those pools still stand; the pointer goes only afterwards.
    delete s_pkPools;
    s_pkPools = nullptr;
}

Pools& Existing()
{
    if (!s_pkPools)
        s_pkPools = new Pools;
    return *s_pkPools;
}

template <class T>
T* TakeCounted(NiD3DRecordPool<T> Pools::*pkMember)
{
    NiD3DPassPools::Open();
    ++s_pkPools->m_uiOut;
    return (s_pkPools->*pkMember).Take();
}

template <class T>
void GiveCounted(NiD3DRecordPool<T> Pools::*pkMember, T* pkRecord)
{
    if (!s_pkPools)
        return;
    NiD3DRecordPool<T>& kPool = s_pkPools->*pkMember;
    const uint32_t uiFree = kPool.GetFreeCount();
    kPool.Give(pkRecord);
    if (kPool.GetFreeCount() == uiFree)
        return;
    --s_pkPools->m_uiOut;
    FreeWhenUnused();
}

// Closes the pools when the process ends: those still in use stay until
// their last record comes back.
struct CloseAtExit {
    ~CloseAtExit() { NiD3DPassPools::Close(); }
} s_kCloseAtExit;

}  // namespace

void NiD3DPassPools::Open() { Existing().m_bClosing = false; }

void NiD3DPassPools::Close()
{
    if (!s_pkPools)
        return;
    s_pkPools->m_bClosing = true;
    FreeWhenUnused();
}

NiD3DRenderPass* NiD3DPassPools::TakePass() { return TakeCounted(&Pools::m_kPasses); }
void NiD3DPassPools::GivePass(NiD3DRenderPass* pkPass) { GiveCounted(&Pools::m_kPasses, pkPass); }
NiD3DStageState* NiD3DPassPools::TakeStage() { return TakeCounted(&Pools::m_kStages); }
void NiD3DPassPools::GiveStage(NiD3DStageState* pkStage) { GiveCounted(&Pools::m_kStages, pkStage); }
NiD3DStateBlock* NiD3DPassPools::TakeBlock() { return TakeCounted(&Pools::m_kBlocks); }
void NiD3DPassPools::GiveBlock(NiD3DStateBlock* pkBlock) { GiveCounted(&Pools::m_kBlocks, pkBlock); }

NiD3DStageState::StateArrays* NiD3DPassPools::TakeArrays()
{
    return Existing().m_kArrays.Take();
}

void NiD3DPassPools::GiveArrays(NiD3DStageState::StateArrays* pkArrays)
{
    if (s_pkPools)
        s_pkPools->m_kArrays.Give(pkArrays);
}

NiD3DStateBlock::Entry* NiD3DPassPools::TakeEntry()
{
    return Existing().m_kEntries.Take();
}

void NiD3DPassPools::GiveEntry(NiD3DStateBlock::Entry* pkEntry)
{
    if (s_pkPools)
        s_pkPools->m_kEntries.Give(pkEntry);
}
