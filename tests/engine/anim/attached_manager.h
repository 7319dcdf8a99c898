#pragma once

#include "engine/core/object/ni_object_net.h"

// Managers reach their target through the stream; a test attaches one to its
// root here.
template <class Manager>
class AttachedManager : public Manager {
public:
    void Attach(NiObjectNET* pkRoot)
    {
        this->m_pTarget = pkRoot;
        pkRoot->PushController(this);
    }
};
