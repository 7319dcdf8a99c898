#pragma once

#include <algorithm>
#include <cstddef>

// Plain arrays owned through bare pointers by geometry blocks: copying one
// for a clone and comparing two where either may be absent.

// A new array holding the first count elements, or null when there is no
// array or nothing to copy. The caller owns the result (delete[]).
template <class T>
T* NiCloneArray(const T* pkArray, std::size_t uiCount)
{
    if (!pkArray || uiCount == 0) {
        return nullptr;
    }
    T* pkNew = new T[uiCount];
    std::copy_n(pkArray, uiCount, pkNew);
    return pkNew;
}

// True when both arrays are absent, or both present with equal first count
// elements.
template <class T>
bool NiSameArray(const T* pkA, const T* pkB, std::size_t uiCount)
{
    if (!pkA || !pkB) {
        return !pkA && !pkB;
    }
    return std::equal(pkA, pkA + uiCount, pkB);
}
