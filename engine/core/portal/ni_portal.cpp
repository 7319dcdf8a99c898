#include "engine/core/portal/ni_portal.h"

NI_IMPLEMENT_CLASS(NiPortal, NiAVObject)
