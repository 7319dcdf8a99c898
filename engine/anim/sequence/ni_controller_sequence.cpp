#include "engine/anim/sequence/ni_controller_sequence.h"

NI_IMPLEMENT_CLASS(NiControllerSequence, NiObject)
