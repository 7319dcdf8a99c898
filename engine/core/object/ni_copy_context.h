#pragma once

#include <type_traits>
#include <unordered_map>

class NiObject;

// The map of one running deep copy: each source object to its copy.
class NiCopyContext {
public:
    NiCopyContext() : m_kMap(37) {}

    void SetAt(const NiObject* pkSource, NiObject* pkCopy) { m_kMap[pkSource] = pkCopy; }

    // True when the source has a copy; the value is untouched when absent.
    bool GetAt(const NiObject* pkSource, NiObject*& pkCopy) const
    {
        auto kIter = m_kMap.find(pkSource);
        if (kIter == m_kMap.end())
            return false;
        pkCopy = kIter->second;
        return true;
    }

    bool RemoveAt(const NiObject* pkSource) { return m_kMap.erase(pkSource) != 0; }

    // The source's copy made in this copy operation, viewed as the source's
    // class; null when it has none or the source is null.
    template <class T>
    std::remove_const_t<T>* CopyOf(T* pkSource) const
    {
        NiObject* pkCopy = nullptr;
        if (pkSource && GetAt(pkSource, pkCopy))
            return static_cast<std::remove_const_t<T>*>(pkCopy);
        return nullptr;
    }

    // The source's copy made in this copy operation, or the source itself
    // when it has none; null stays null.
    template <class T>
    T* CopyOrSame(T* pkSource) const
    {
        T* pkCopy = CopyOf(pkSource);
        return pkCopy ? pkCopy : pkSource;
    }

private:
    std::unordered_map<const NiObject*, NiObject*> m_kMap;
};
