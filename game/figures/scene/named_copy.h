#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/core/object/ni_object_net.h"

class NiAVObject;

// Copies made while it lives keep the names of what they copy, so that the
// nodes of a copied model are found by the same names as the original's.
class CopiesKeepNames {
public:
    CopiesKeepNames() : m_uiPrevious(NiObjectNET::GetCloneNameMode()) { NiObjectNET::SetCloneNameMode(1); }
    ~CopiesKeepNames() { NiObjectNET::SetCloneNameMode(m_uiPrevious); }
    CopiesKeepNames(const CopiesKeepNames&) = delete;
    CopiesKeepNames& operator=(const CopiesKeepNames&) = delete;

private:
    uint32_t m_uiPrevious;
};

// A copy of the object with the names kept; none when it cannot be copied.
ObjectRef<NiAVObject> CopyKeepingNames(const NiAVObject* pkSource);
