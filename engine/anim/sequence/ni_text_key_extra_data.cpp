#include "engine/anim/sequence/ni_text_key_extra_data.h"

NI_IMPLEMENT_CLASS(NiTextKeyExtraData, NiExtraData)
