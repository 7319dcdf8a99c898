#include "game/world/keeps/keep_building.h"

#include <cstdio>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/world/keeps/keep_records.h"
#include "util/text/file_names.h"

bool LoadKeepPieceModel(KeepPieceType& type, const char* modelName, NhdGridTable& grids) {
    // provisional: the full version also reads the piece's hookpoints and prepares its materials for the realm skins
    char path[300];
    std::snprintf(path, sizeof path, "marchfall/nifs/%s.nif", modelName);
    NiObjectStream stream;
    if (!stream.LoadFile(path) || stream.GetTopCount() == 0) return false;
    NiNode* model = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (model == nullptr) return false;
    type.model = model;
    std::snprintf(path, sizeof path, "marchfall/nifs/%s.nhd", modelName);
    int slot = -1;
    type.heightGrid = FileExists(path) && NhdLoad(grids, &slot, path) ? slot : -1;
    return true;
}

void RemoveKeep(int keep) {
    // provisional: the full version also detaches the keep's root from the scene and removes its piece objects
    if (keep >= 0 && keep < kKeepRecordCount) GetKeepRecord(keep) = KeepRecord{};
}
