#pragma once

#include <cstdint>

class NiAVObject;

// One side of a collision test: the registered object and the object it
// stands for while the traversal descends.
struct NiCollisionGroupRecord {
    enum BoundState : int32_t { BOUND_MISSED = 0, BOUND_HIT = 1, BOUND_UNKNOWN = 2 };

    NiCollisionGroupRecord(NiAVObject* pkRoot, int32_t iMaxDepth, int32_t iLeafSize)
        : m_pkRoot(pkRoot), m_pkObject(pkRoot), m_iMaxDepth(iMaxDepth), m_iLeafSize(iLeafSize)
    {
    }
    // A record for a descendant, keeping the parent's root, depth and leaf size.
    NiCollisionGroupRecord ForObject(NiAVObject* pkObject) const
    {
        NiCollisionGroupRecord kChild(m_pkRoot, m_iMaxDepth, m_iLeafSize);
        kChild.m_pkObject = pkObject;
        return kChild;
    }

    bool m_bWhole = false;
    int32_t m_iBoundState = BOUND_UNKNOWN;
    NiAVObject* m_pkRoot;
    NiAVObject* m_pkObject;
    int32_t m_iMaxDepth;
    int32_t m_iLeafSize;
};
