// A patch NIF from untrusted bytes, packed beside a zone piece in a memory
// installation and applied to the piece (both path and named patches). The
// engine is started, so that the patch's objects are made and applied.

#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "fuzz/engine/object_stream_fuzz.h"
#include "fuzz/game/world/memory_install.h"
#include "game/world/patches/nif_patches.h"
#include "tests/game/world/named_node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartEngineOnce();
    if (size > 1 << 16) {
        return 0;
    }
    PutMemoryArchive("nifs/piece_p00.npk", {{"piece_p00.nif", std::vector<std::uint8_t>(data, data + size)}});
    ObjectRef<NiNode> piece = new NiNode;
    piece->SetName("piece");
    NiNode* fixtures = Named("Fixtures", piece);
    Named("lamp01_glow", Named("lamp01", fixtures));
    for (const char* part : {"pickee", "collidee", "bounding", "visible"}) Named("part", Named(part, piece));
    ApplyNifPatches("nifs/piece.nif", piece);
    return 0;
}
