#include "engine/anim/sequence/ni_sequence.h"

NI_IMPLEMENT_CLASS(NiSequence, NiObject)
