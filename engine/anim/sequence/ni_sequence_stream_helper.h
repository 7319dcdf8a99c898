#pragma once

#include "engine/core/object/ni_object_net.h"

// The top object of old animation files: its extra data hold the text keys
// and one target name per controller; its controller chain holds the
// keyframe controllers in the same order. Its body is the named object's.
class NiSequenceStreamHelper : public NiObjectNET {
    NI_DECLARE_CLASS(NiSequenceStreamHelper);
    NI_DECLARE_CREATE;

public:
    NiSequenceStreamHelper() = default;
    ~NiSequenceStreamHelper() override = default;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
};
