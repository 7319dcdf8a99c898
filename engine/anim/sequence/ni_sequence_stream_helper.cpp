/*
 * Gives the class its runtime registration and a copy made through CopyInto, adding no state.
 */
#include "engine/anim/sequence/ni_sequence_stream_helper.h"

NI_IMPLEMENT_CLASS(NiSequenceStreamHelper, NiObjectNET)
NI_IMPLEMENT_CREATE(NiSequenceStreamHelper)

NiObject* NiSequenceStreamHelper::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSequenceStreamHelper;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
