#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/object_ref.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/support/object_stream_bytes.h"

class NiObject;

// The object written to memory (empty when saving fails, without failing
// the test: some tests save scenes that must not load).
std::string Save(NiObject* pkObject);

// A NIF file holding one NiPixelData of RGBA 32 kind words: the given kind
// word, levels of width x height 4-byte pixels at offsets 0, and total bytes
// of pixels (at most the total is written).
NifBytes PixelDataFile(uint32_t uiVersion, uint32_t uiKind, uint32_t uiLevels, uint32_t uiWidth, uint32_t uiHeight,
                       uint32_t uiTotal, uint32_t uiBytesPerPixel = 4);
