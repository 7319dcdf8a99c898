#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/object_ref.h"
#include "tests/engine/core/objects/nif_bytes.h"

class NiObject;

// The object written to memory (empty when saving fails).
std::string Save(NiObject* pkObject);
// The first top object read from the bytes, or null when loading fails.
ObjectRef<NiObject> Load(const std::string& kBytes);
// The object written to memory and read back, or null.
ObjectRef<NiObject> RoundTrip(NiObject* pkObject);

// A NIF file holding one NiPixelData of RGBA 32 kind words: the given kind
// word, levels of width x height 4-byte pixels at offsets 0, and total bytes
// of pixels (at most the total is written).
NifBytes PixelDataFile(uint32_t uiVersion, uint32_t uiKind, uint32_t uiLevels, uint32_t uiWidth, uint32_t uiHeight,
                       uint32_t uiTotal, uint32_t uiBytesPerPixel = 4);
