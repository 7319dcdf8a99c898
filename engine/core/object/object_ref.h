#pragma once

#include <utility>

// A counted reference slot. Assigning releases the old object and takes a
// reference to the new one; assigning the object already held does nothing.
// T is an NiCountedObject or a class derived from it.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* pkObject) { Assign(pkObject); }
    ObjectRef(const ObjectRef& kOther) { Assign(kOther.m_pkObject); }
    ObjectRef(ObjectRef&& kOther) noexcept : m_pkObject(std::exchange(kOther.m_pkObject, nullptr)) {}
    template <class U>
    ObjectRef(const ObjectRef<U>& kOther) { Assign(kOther.Get()); }
    ~ObjectRef() { Assign(nullptr); }

    ObjectRef& operator=(T* pkObject)
    {
        Assign(pkObject);
        return *this;
    }
    ObjectRef& operator=(const ObjectRef& kOther)
    {
        Assign(kOther.m_pkObject);
        return *this;
    }
    ObjectRef& operator=(ObjectRef&& kOther) noexcept
    {
        if (this != &kOther) {
            T* pkOld = std::exchange(m_pkObject, std::exchange(kOther.m_pkObject, nullptr));
            if (pkOld)
                pkOld->DecRefCount();
        }
        return *this;
    }

    // The new object gains its reference before the old one is released, so
    // an object reachable only through the old one is never destroyed early.
    ObjectRef& Assign(T* pkObject)
    {
        if (pkObject == m_pkObject)
            return *this;
        if (pkObject)
            pkObject->IncRefCount();
        T* pkOld = m_pkObject;
        m_pkObject = pkObject;
        if (pkOld)
            pkOld->DecRefCount();
        return *this;
    }
    ObjectRef& AssignFromRef(const ObjectRef& kOther) { return Assign(kOther.m_pkObject); }

    T* Get() const { return m_pkObject; }
    T* operator->() const { return m_pkObject; }
    T& operator*() const { return *m_pkObject; }
    operator T*() const { return m_pkObject; }

private:
    T* m_pkObject = nullptr;
};
