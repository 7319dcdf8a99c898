/*
 * Keeps render states in two doubly linked lists, one for states whose old value is to be saved
 * and one for the rest, and plays them into the render-state manager. SetRenderState looks a state
 * up before adding it, so a state sits in at most one list. Apply sends both lists, Restore walks
 * only the saved one, and neither changes the group.
 */
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"


#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/pass/ni_d3d_pass_pools.h"

NiD3DStateBlock* NiD3DStateBlock::Create() { return NiD3DPassPools::TakeBlock(); }

void NiD3DStateBlock::Release()
{
    for (Entry** ppkHead : {&m_pkUnsaved, &m_pkSaved}) {
        // Each entry is unhooked and blanked before it goes back, so no stale links reach the pool
        // and both heads are null when the block itself is returned.
        while (Entry* pkEntry = *ppkHead) {
            *ppkHead = pkEntry->m_pkNext;
            *pkEntry = Entry{};
            NiD3DPassPools::GiveEntry(pkEntry);
        }
    }
    NiD3DPassPools::GiveBlock(this);
}

// bSaved is written only on a hit, so callers must test the pointer before they use it.
NiD3DStateBlock::Entry* NiD3DStateBlock::Find(uint32_t uiState, bool& bSaved) const
{
    for (Entry* pkEntry = m_pkUnsaved; pkEntry; pkEntry = pkEntry->m_pkNext) {
        if (pkEntry->m_uiState == uiState) {
            bSaved = false;
            return pkEntry;
        }
    }
    for (Entry* pkEntry = m_pkSaved; pkEntry; pkEntry = pkEntry->m_pkNext) {
        if (pkEntry->m_uiState == uiState) {
            bSaved = true;
            return pkEntry;
        }
    }
    return nullptr;
}

void NiD3DStateBlock::Unlink(Entry*& pkHead, Entry* pkEntry)
{
    // An entry without a predecessor is the head, so pkHead must be the head of the very list that
    // holds the entry.
    if (pkEntry->m_pkPrev)
        pkEntry->m_pkPrev->m_pkNext = pkEntry->m_pkNext;
    else
        pkHead = pkEntry->m_pkNext;
    if (pkEntry->m_pkNext)
        pkEntry->m_pkNext->m_pkPrev = pkEntry->m_pkPrev;
    pkEntry->m_pkPrev = pkEntry->m_pkNext = nullptr;
}

void NiD3DStateBlock::PushFront(Entry*& pkHead, Entry* pkEntry)
{
    pkEntry->m_pkPrev = nullptr;
    pkEntry->m_pkNext = pkHead;
    if (pkHead)
        pkHead->m_pkPrev = pkEntry;
    pkHead = pkEntry;
}

void NiD3DStateBlock::SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave)
{
    bool bSaved = false;
    Entry* pkEntry = Find(uiState, bSaved);
    if (!pkEntry) {
        pkEntry = NiD3DPassPools::TakeEntry();
        pkEntry->m_uiState = uiState;
        PushFront(bSave ? m_pkSaved : m_pkUnsaved, pkEntry);
    } else if (bSaved != bSave) {
        // Moving the entry, rather than adding a second one, keeps one value per state: a state
        // set unsaved and then saved ends up only in the saved list.
        Unlink(bSaved ? m_pkSaved : m_pkUnsaved, pkEntry);
        PushFront(bSave ? m_pkSaved : m_pkUnsaved, pkEntry);
    }
    pkEntry->m_uiValue = uiValue;
}

bool NiD3DStateBlock::GetRenderState(uint32_t uiState, uint32_t& uiValue, bool& bSaved) const
{
    const Entry* pkEntry = Find(uiState, bSaved);
    if (pkEntry)
        uiValue = pkEntry->m_uiValue;
    return pkEntry != nullptr;
}

void NiD3DStateBlock::Apply() const
{
    NiDX9RenderState* pkRenderState = NiD3DShaderBinding::GetRenderState();
    if (!pkRenderState)
        return;
    for (const Entry* pkEntry = m_pkUnsaved; pkEntry; pkEntry = pkEntry->m_pkNext)
        pkRenderState->SetRenderState(pkEntry->m_uiState, pkEntry->m_uiValue, false);
    for (const Entry* pkEntry = m_pkSaved; pkEntry; pkEntry = pkEntry->m_pkNext)
        pkRenderState->SetRenderState(pkEntry->m_uiState, pkEntry->m_uiValue, true);
}

void NiD3DStateBlock::Restore() const
{
    NiDX9RenderState* pkRenderState = NiD3DShaderBinding::GetRenderState();
    if (!pkRenderState)
        return;
    for (const Entry* pkEntry = m_pkSaved; pkEntry; pkEntry = pkEntry->m_pkNext)
        pkRenderState->RestoreRenderState(pkEntry->m_uiState);
}
