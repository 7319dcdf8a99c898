#pragma once

#include <cstdint>

// Root of everything reference counted, also of shared objects that are never
// streamed. A new object has count 0; the first holder takes the first
// reference and the release that brings the count to 0 destroys it.
class NiCountedObject {
public:
    NiCountedObject() = default;
    NiCountedObject(const NiCountedObject&) = delete;
    NiCountedObject& operator=(const NiCountedObject&) = delete;
    virtual ~NiCountedObject() = default;

    void IncRefCount() { ++m_uiRefCount; }
    void DecRefCount()
    {
        if (--m_uiRefCount == 0)
            delete this;
    }
    uint32_t GetRefCount() const { return m_uiRefCount; }

private:
    uint32_t m_uiRefCount = 0;
};
