#include "game/figures/scene/named_copy.h"

#include "engine/core/scene/ni_av_object.h"

ObjectRef<NiAVObject> CopyKeepingNames(const NiAVObject* pkSource)
{
    if (!pkSource)
        return nullptr;
    const CopiesKeepNames kNamed;
    ObjectRef<NiObject> spCopy = pkSource->Copy();
    return ObjectRef<NiAVObject>(NiDynamicCast<NiAVObject>(spCopy.Get()));
}
