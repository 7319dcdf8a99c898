#pragma once

#include <mutex>

// Keeps every live object of a class in one list, oldest first: an object
// enters the list when it is made and leaves it when it is destroyed. A class
// takes a list by deriving from NiLiveList of itself; walkers hold the list
// lock.
template <class T>
class NiLiveList {
public:
    NiLiveList(const NiLiveList&) = delete;
    NiLiveList& operator=(const NiLiveList&) = delete;

    // The list, head first.
    static T* GetListHead() { return static_cast<T*>(ms_pkHead); }
    T* GetListNext() const { return static_cast<T*>(m_pkNext); }

    static std::recursive_mutex& ListLock()
    {
        // Never destroyed: objects held by globals leave the list at exit.
        static std::recursive_mutex* s_pkLock = new std::recursive_mutex;
        return *s_pkLock;
    }

protected:
    NiLiveList()
    {
        std::lock_guard<std::recursive_mutex> kGuard(ListLock());
        m_pkPrev = ms_pkTail;
        if (ms_pkTail)
            ms_pkTail->m_pkNext = this;
        else
            ms_pkHead = this;
        ms_pkTail = this;
    }

    ~NiLiveList()
    {
        std::lock_guard<std::recursive_mutex> kGuard(ListLock());
        if (m_pkPrev)
            m_pkPrev->m_pkNext = m_pkNext;
        else
            ms_pkHead = m_pkNext;
        if (m_pkNext)
            m_pkNext->m_pkPrev = m_pkPrev;
        else
            ms_pkTail = m_pkPrev;
    }

private:
    static inline NiLiveList* ms_pkHead = nullptr;
    static inline NiLiveList* ms_pkTail = nullptr;
    NiLiveList* m_pkPrev = nullptr;
    NiLiveList* m_pkNext = nullptr;
};
