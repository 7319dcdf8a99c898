#pragma once

// A small city zone on disk: "zones/zone120" with its DAT120.MPK tables and
// one pack per tile NIF, each tile a square footprint of its own, an interior
// in one corner and a collision switch above and below the footprint.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/scene/scene_helpers.h"
#include "named_node.h"
#include "tests/game/world/zone_install.h"

namespace city_fixture {

inline constexpr const char* kZone = "zones/zone120";
inline constexpr float kTileSize = 1000.0f;

// A horizontal square in model coordinates: x from x0 to x0 + size, y from
// y0 to y0 + size, at height z.
inline NiAVObject* Square(float x0, float y0, float size, float z) {
    const NiVec3 v[4] = {{x0, y0, z}, {x0 + size, y0, z}, {x0, y0 + size, z}, {x0 + size, y0 + size, z}};
    const std::uint16_t triangles[6] = {0, 1, 2, 2, 1, 3};
    return CreateTriShape(4, v, nullptr, nullptr, nullptr, 2, triangles);
}

// Tile t covers model x from t x 1000 to t x 1000 + 1000 and y 0 to 1000;
// its interior int01 the quarter nearest the origin; its collision switch
// floors at model z -100 and 300.
inline ObjectRef<NiNode> TileScene(int t) {
    const float x0 = static_cast<float>(t) * kTileSize;
    ObjectRef<NiNode> top = Named("tile");
    Named("ext00 (footprint)", top)->AddChild(Square(x0, 0.0f, kTileSize, 0.0f));
    NiNode* footprints = Named("footprints", top);
    Named("int01", footprints)->AddChild(Square(x0, 0.0f, kTileSize / 2, 10.0f));
    NiNode* collision = Named("collisionswitch", top);
    collision->AddChild(Square(x0, 0.0f, kTileSize, -100.0f));
    collision->AddChild(Square(x0, 0.0f, kTileSize, 300.0f));
    Named("collidee", top);
    Named("animXYZdoor", top);
    return top;
}

inline std::vector<std::uint8_t> NifBytes(NiNode* top) {
    NiObjectStream stream;
    stream.InsertTopObject(top);
    char* data = nullptr;
    std::uint32_t size = 0;
    stream.SaveBuffer(data, size);
    std::vector<std::uint8_t> bytes(data, data + size);
    delete[] data;
    return bytes;
}

// The tile NIF name's pack in the zone's NIFS folder.
inline void WriteTilePack(const ZoneInstall& install, const std::string& name, NiNode* top) {
    const std::string stem = name.substr(0, name.rfind('.'));
    install.Archive(std::string(kZone) + "/NIFS/" + stem + ".npk", {{name, NifBytes(top)}});
}

inline void WriteTables(const ZoneInstall& install, const std::string& city, const std::string& adjacency) {
    std::vector<ZoneInstall::Entry> entries = {{"city.csv", ZoneInstall::Text(city)}};
    if (!adjacency.empty()) {
        entries.push_back({"adjacency.csv", ZoneInstall::Text(adjacency)});
    }
    install.Archive(std::string(kZone) + "/DAT120.MPK", entries);
}

// An adjacency table: header, then rows 1 to 50; rows given as {row, values
// of columns 1 on}.
inline std::string Adjacency(const std::vector<std::pair<int, std::vector<int>>>& rows) {
    std::string text = "header\n";
    for (int row = 1; row <= 50; ++row) {
        text += std::to_string(row);
        for (const auto& [number, values] : rows) {
            if (number != row) continue;
            for (int value : values) text.append(",").append(std::to_string(value));
        }
        text += "\n";
    }
    return text;
}

// The scene point above the middle of tile t's footprint (the model is turned
// about y and moved to (32000, 32000, -8000)), or at (dx, dy) into it.
inline NiVec3 ScenePoint(int t, float dx = kTileSize / 2, float dy = kTileSize / 2, float z = -20000.0f) {
    return {32000.0f - (static_cast<float>(t) * kTileSize + dx), 32000.0f + dy, z};
}

}  // namespace city_fixture
