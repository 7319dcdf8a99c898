#include "engine/anim/sequence/ni_sequence_stream_helper.h"

NI_IMPLEMENT_CLASS(NiSequenceStreamHelper, NiObjectNET)
