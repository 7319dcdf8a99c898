#pragma once

#include "engine/anim/keys/ni_color_keys.h"
#include "engine/anim/keys/ni_float_keys.h"
#include "engine/anim/keys/ni_pos_keys.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/core/stream/ni_object_stream.h"

// One key channel in a stream: a u32 count, then when it is not 0 the u32
// type and the keys; derived fields are computed after reading. A damaged
// channel fails the load and is left empty.
template <class Keys>
void NiReadKeyChannel(NiObjectStream& kStream, Keys& kKeys)
{
    kKeys = Keys();
    uint32_t uiCount = 0;
    if (!kStream.Read(uiCount) || uiCount == 0)
        return;
    uint32_t uiType = 0;
    kStream.Read(uiType);
    kKeys.m_eType = static_cast<NiKeyInterp>(uiType);
    if (kStream.Failed() || !NiLoadKeys(kStream, uiCount, kKeys)) {
        kKeys = Keys();
        return;
    }
    NiFillDerived(kKeys);
}

template <class Keys>
void NiWriteKeyChannel(NiObjectStream& kStream, const Keys& kKeys)
{
    kStream.Write(kKeys.GetCount());
    if (kKeys.IsEmpty())
        return;
    kStream.Write(static_cast<uint32_t>(kKeys.m_eType));
    NiSaveKeys(kStream, kKeys);
}
