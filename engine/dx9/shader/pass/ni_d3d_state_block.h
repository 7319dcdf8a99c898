#pragma once

#include <cstdint>

// A render-state group: render states a pass or shader sets before drawing,
// each either unsaved or saved (the render-state manager keeps the previous
// value of saved states so that Restore can put it back). Pooled; made with
// Create and given back with Release.
class NiD3DStateBlock {
public:
    static NiD3DStateBlock* Create();
    // Gives every entry and the group back to their pools.
    void Release();

    void SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave);
    // False when the state is not in the group.
    bool GetRenderState(uint32_t uiState, uint32_t& uiValue, bool& bSaved) const;
    // Unsaved entries first, then saved ones (with save).
    void Apply() const;
    // Puts back the previous value of every saved state.
    void Restore() const;

    struct Entry {
        uint32_t m_uiState = 0;
        uint32_t m_uiValue = 0;
        Entry* m_pkPrev = nullptr;
        Entry* m_pkNext = nullptr;
    };

private:
    Entry* Find(uint32_t uiState, bool& bSaved) const;
    static void Unlink(Entry*& pkHead, Entry* pkEntry);
    static void PushFront(Entry*& pkHead, Entry* pkEntry);

    Entry* m_pkUnsaved = nullptr;
    Entry* m_pkSaved = nullptr;
};
