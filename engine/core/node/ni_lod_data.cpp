#include "engine/core/node/ni_lod_data.h"

NI_IMPLEMENT_CLASS(NiLODData, NiObject)

int32_t NiLODData::ms_iForcedDetail = -1;
