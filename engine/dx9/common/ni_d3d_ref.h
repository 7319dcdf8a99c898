#pragma once

#include <utility>

// A counted reference to an interface of the Direct3D 9 layer: storing adds a
// reference, replacing or destroying releases the one held.
template <class T>
class NiD3DRef {
public:
    NiD3DRef() = default;
    NiD3DRef(T* pkObject) { Assign(pkObject); }
    NiD3DRef(const NiD3DRef& kOther) { Assign(kOther.m_pkObject); }
    NiD3DRef(NiD3DRef&& kOther) noexcept : m_pkObject(std::exchange(kOther.m_pkObject, nullptr)) {}
    ~NiD3DRef() { Reset(); }

    NiD3DRef& operator=(T* pkObject)
    {
        Assign(pkObject);
        return *this;
    }
    NiD3DRef& operator=(const NiD3DRef& kOther)
    {
        Assign(kOther.m_pkObject);
        return *this;
    }
    NiD3DRef& operator=(NiD3DRef&& kOther) noexcept
    {
        if (this != &kOther) {
            Reset();
            m_pkObject = std::exchange(kOther.m_pkObject, nullptr);
        }
        return *this;
    }

    // Takes over a reference the caller already holds (a creation's result).
    void Adopt(T* pkObject)
    {
        Reset();
        m_pkObject = pkObject;
    }
    void Reset()
    {
        if (m_pkObject)
            std::exchange(m_pkObject, nullptr)->Release();
    }

    T* Get() const { return m_pkObject; }
    T* operator->() const { return m_pkObject; }
    explicit operator bool() const { return m_pkObject != nullptr; }

private:
    void Assign(T* pkObject)
    {
        if (pkObject == m_pkObject)
            return;
        if (pkObject)
            pkObject->AddRef();
        Reset();
        m_pkObject = pkObject;
    }

    T* m_pkObject = nullptr;
};
