#pragma once

#include <cstdint>

// The reference count of a pass record that lives either in its pool or on
// its own: the last release deletes a record made with new and hands one taken
// from its pool to the record's ReturnToPool, which resets it and gives it
// back. Record derives from NiD3DPooledCount<Record>.
template <class Record>
class NiD3DPooledCount {
public:
    void IncRefCount() { ++m_uiRefCount; }
    void DecRefCount()
    {
        if (--m_uiRefCount != 0)
            return;
        auto* pkRecord = static_cast<Record*>(this);
        if (m_bPooled)
            pkRecord->ReturnToPool();
        else
            delete pkRecord;
    }
    uint32_t GetRefCount() const { return m_uiRefCount; }

protected:
    NiD3DPooledCount() = default;
    ~NiD3DPooledCount() = default;

    // Said by Create of a record taken from its pool.
    void MarkPooled() { m_bPooled = true; }

private:
    uint32_t m_uiRefCount = 0;
    bool m_bPooled = false;
};
