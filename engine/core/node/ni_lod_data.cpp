/*
 * Holds the engine-wide imposed detail number and builds copies on the concrete class's Duplicate.
 */
#include "engine/core/node/ni_lod_data.h"

NI_IMPLEMENT_CLASS(NiLODData, NiObject)

int32_t NiLODData::ms_iForcedDetail = -1;

NiObject* NiLODData::MakeCopy(NiCopyContext& kContext) const
{
    NiLODData* pkCopy = Duplicate();
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
