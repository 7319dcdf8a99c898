/*
 * Keeps plain pointers in order in nodes that NewNode takes from NiNodePool and DeleteNode gives
 * back. Every insertion and removal repairs the neighbour links, the head, the tail and the count
 * together. Removal by value goes through FindPos, a scan from the head, and then RemovePos, so it
 * takes time in proportion to the length. The elements themselves are never deleted here.
 */
#pragma once

#include <cstdint>
#include <new>

#include "engine/core/container/ni_node_pool.h"

// Doubly linked list of plain pointers with nodes from the shared node pool.
// Positions are node handles; none is null.
template <class T>
class NiPtrList {
public:
    struct Node {
        Node* m_pkNext;
        Node* m_pkPrev;
        T* m_pkElement;
    };
    // NewNode builds a Node inside a pool slot of fixed size, so a larger Node would write past
    // the slot.
    static_assert(sizeof(Node) <= NiNodePool::NODE_SIZE);
    using Position = Node*;

    NiPtrList() = default;
    NiPtrList(const NiPtrList&) = delete;
    NiPtrList& operator=(const NiPtrList&) = delete;
    // A subclass part is already gone when this runs, so DeleteNode resolves to the version in
    // this class. A subclass with its own DeleteNode has to empty the list in its own destructor.
    virtual ~NiPtrList() { RemoveAll(); }

    uint32_t GetSize() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    Position GetHeadPos() const { return m_pkHead; }
    Position GetTailPos() const { return m_pkTail; }
    T* GetHead() const { return m_pkHead ? m_pkHead->m_pkElement : nullptr; }
    T* GetTail() const { return m_pkTail ? m_pkTail->m_pkElement : nullptr; }
    static T* Get(Position pos) { return pos->m_pkElement; }
    // The element at pos; pos moves to the following node.
    static T* GetNext(Position& pos)
    {
        T* pkElement = pos->m_pkElement;
        pos = pos->m_pkNext;
        return pkElement;
    }

    void AddHead(T* pkElement)
    {
        Node* pkNode = NewNode();
        pkNode->m_pkElement = pkElement;
        pkNode->m_pkNext = m_pkHead;
        if (m_pkHead)
            m_pkHead->m_pkPrev = pkNode;
        else
            m_pkTail = pkNode;
        m_pkHead = pkNode;
        ++m_uiCount;
    }
    void AddTail(T* pkElement)
    {
        Node* pkNode = NewNode();
        pkNode->m_pkElement = pkElement;
        pkNode->m_pkPrev = m_pkTail;
        if (m_pkTail)
            m_pkTail->m_pkNext = pkNode;
        else
            m_pkHead = pkNode;
        m_pkTail = pkNode;
        ++m_uiCount;
    }
    Position FindPos(const T* pkElement) const
    {
        for (Node* pkNode = m_pkHead; pkNode; pkNode = pkNode->m_pkNext)
            if (pkNode->m_pkElement == pkElement)
                return pkNode;
        return nullptr;
    }
    // Unlinks the node; pos moves to the following one. Returns the element.
    T* RemovePos(Position& pos)
    {
        Node* pkNode = pos;
        if (pkNode->m_pkPrev)
            pkNode->m_pkPrev->m_pkNext = pkNode->m_pkNext;
        else
            m_pkHead = pkNode->m_pkNext;
        if (pkNode->m_pkNext)
            pkNode->m_pkNext->m_pkPrev = pkNode->m_pkPrev;
        else
            m_pkTail = pkNode->m_pkPrev;
        // The successor and the element are read before DeleteNode, since the node then belongs to
        // the pool again.
        pos = pkNode->m_pkNext;
        T* pkElement = pkNode->m_pkElement;
        DeleteNode(pkNode);
        --m_uiCount;
        return pkElement;
    }
    // The removed element, or the argument when absent.
    T* Remove(T* pkElement)
    {
        Position pos = FindPos(pkElement);
        // With duplicates only the entry nearest the head goes. The result is the same pointer
        // whether or not it was listed.
        return pos ? RemovePos(pos) : pkElement;
    }
    void RemoveAll()
    {
        for (Node* pkNode = m_pkHead; pkNode;) {
            Node* pkNext = pkNode->m_pkNext;
            DeleteNode(pkNode);
            pkNode = pkNext;
        }
        m_pkHead = m_pkTail = nullptr;
        m_uiCount = 0;
    }

protected:
    // The braces null both links, which AddHead and AddTail rely on for the side they do not set.
    virtual Node* NewNode() { return new (NiNodePool::Take()) Node{}; }
    virtual void DeleteNode(Node* pkNode) { NiNodePool::Give(pkNode); }

private:
    Node* m_pkHead = nullptr;
    Node* m_pkTail = nullptr;
    uint32_t m_uiCount = 0;
};
