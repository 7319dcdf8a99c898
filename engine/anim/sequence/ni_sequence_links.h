#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/controller/ni_time_controller.h"
#include "engine/anim/sequence/ni_text_key_extra_data.h"

class NiObjectStream;

// The links that both sequence forms stream: their text keys, then one
// controller for each target name.

// Reads the target names of uiCount (name, controller link) pairs onto kNames.
void NiReadSequenceTargets(NiObjectStream& kStream, uint32_t uiCount, std::vector<char*>& kNames);

// Resolves the text keys' link and one controller link per target; false when
// a link names an object of the wrong class.
bool NiResolveSequenceLinks(NiObjectStream& kStream, size_t uiTargets, ObjectRef<NiTextKeyExtraData>& spTextKeys,
                            std::vector<ObjectRef<NiTimeController>>& kControllers);

void NiEnlistSequenceLinks(NiObjectStream& kStream, NiTextKeyExtraData* pkTextKeys,
                           const std::vector<ObjectRef<NiTimeController>>& kControllers);
