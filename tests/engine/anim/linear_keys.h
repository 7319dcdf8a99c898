#pragma once

#include <initializer_list>

#include "engine/anim/keys/ni_anim_key.h"

// Keys of one channel, interpolated linearly.
template <class Key>
NiKeyArray<Key> LinearKeys(std::initializer_list<Key> kList)
{
    NiKeyArray<Key> kKeys;
    kKeys.m_eType = KI_LINEAR;
    kKeys.m_kKeys = kList;
    return kKeys;
}
