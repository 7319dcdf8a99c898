#pragma once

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

private:
    std::unordered_map<const NiObject*, NiObject*> m_kMap;
};
