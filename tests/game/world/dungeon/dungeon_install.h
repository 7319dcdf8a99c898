#pragma once

#include <string>
#include <vector>

#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/world/named_node.h"
#include "tests/game/world/nif_bytes.h"
#include "tests/game/world/zone_install.h"

// Dungeon templates and a dungeon zone written into a test installation.
// Templates are authored with +z up; a room's frame turns them half a turn
// about y and moves them by (32000, 32000, -16000), so a template point
// (x, y, z) of a room placed at (px, py, pz) lies at scene
// (32000 - x - px, 32000 + y + py, -16000 - z - pz).

// A square of the given size at height z in the template frame, from (x, y),
// seen from both sides; extra points are appended to the first triangle's
// vertex list as given (for duplicate-vertex polygons).
inline NiTriShape* Quad(const char* name, NiNode* parent, float z, float size = 1000.0f, float x = 0.0f,
                        float y = 0.0f) {
    const NiVec3 vertices[4] = {{x, y, z}, {x + size, y, z}, {x + size, y + size, z}, {x, y + size, z}};
    const std::uint16_t triangles[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    NiTriShape* shape = CreateTriShape(4, vertices, nullptr, nullptr, nullptr, 4, triangles);
    shape->SetName(name);
    parent->AddChild(shape);
    return shape;
}

// A portal polygon standing at x = 1000 (the room's far wall), with the
// given vertices listed in the order given.
inline NiTriShape* WallPolygon(const char* name, NiNode* parent, const std::vector<NiVec3>& points) {
    std::vector<std::uint16_t> triangles;
    for (std::uint16_t i = 1; i + 1u < points.size(); ++i) triangles.insert(triangles.end(), {0, i, std::uint16_t(i + 1)});
    NiTriShape* shape = CreateTriShape(static_cast<std::uint16_t>(points.size()), points.data(), nullptr, nullptr,
                                       nullptr, static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
    shape->SetName(name);
    parent->AddChild(shape);
    return shape;
}

struct HallOptions {
    int doors = 1;
    float pickeeZ = 0.0f;
    float pickeeX = 0.0f;
    bool pickee = true;
    bool collidee = true;
    bool waterProxy = false;
    bool portals = true;
    const char* fadeName = nullptr;
};

// A 1000-unit room: a bounding floor, a collidee floor and ceiling (z 300),
// a pickee floor, doors and three portals on its far wall: portal01, a
// door portal "portal03_!door" and portal02 with a vertex listed twice.
inline ObjectRef<NiNode> Hall(const HallOptions& options = {}) {
    ObjectRef<NiNode> top = Named("hall");
    NiNode* dungSwitch = Named("dungswitch", top);
    Quad("bounds", Named("Bounding", dungSwitch), 0.0f);
    if (options.collidee) {
        NiNode* collidee = Named("Collidee", dungSwitch);
        Quad("floor", collidee, 0.0f);
        Quad("ceiling", collidee, 300.0f);
    }
    if (options.pickee) Quad("walk", Named("pickee", dungSwitch), options.pickeeZ, 1000.0f, options.pickeeX);
    if (options.waterProxy) Quad("surface", Named("waterproxy", dungSwitch), 0.0f);
    for (int j = 1; j <= options.doors; ++j) {
        char name[16];
        std::snprintf(name, sizeof name, "door%03d", j);
        Quad("leaf", Named(name, dungSwitch), 0.0f, 10.0f);
    }
    Named("Visible", dungSwitch);
    if (options.portals) {
        WallPolygon("p", Named("portal01", top), {{1000, 0, 0}, {1000, 500, 0}, {1000, 500, 200}, {1000, 0, 200}});
        WallPolygon("p", Named("portal03_!door", top),
                    {{1000, 600, 0}, {1000, 900, 0}, {1000, 900, 200}, {1000, 600, 200}});
        WallPolygon("p", Named("portal02", top),
                    {{1000, 0, 0}, {1000, 500, 200}, {1000, 500, 0}, {1000, 0, 200}, {1000, 500, 0}});
    }
    if (options.fadeName != nullptr) Quad("faded", Named(options.fadeName, top), 50.0f, 10.0f);
    return top;
}

// A prop whose "collisionswitch" holds a collidee and door001..door00n.
inline ObjectRef<NiNode> Crate(int doors) {
    ObjectRef<NiNode> top = Named("crate");
    NiNode* collisionSwitch = Named("collisionswitch", top);
    Quad("box", Named("Collidee", collisionSwitch), 20.0f, 50.0f);
    for (int j = 1; j <= doors; ++j) {
        char name[16];
        std::snprintf(name, sizeof name, "door%03d", j);
        Quad("lid", Named("Collidee", Named(name, top)), 40.0f, 10.0f);
    }
    return top;
}

// The dungeon zone "zones/zone100" and its template packs.
class DungeonInstall : public ZoneInstall {
public:
    static constexpr const char* kZoneFolder = "zones/zone100";

    void Template(const std::string& nif, NiNode* top) const {
        const std::string stem = nif.substr(0, nif.find('.'));
        Archive("Zones/DNIFs/" + stem + ".npk", {{nif, NifBytes(top)}});
    }

    // The zone archive with the given entries (name, text).
    void Zone(const std::vector<std::pair<std::string, std::string>>& files) const {
        std::vector<Entry> entries;
        for (const auto& [name, text] : files) entries.push_back({name, Text(text)});
        Archive(std::string(kZoneFolder) + "/DAT100.MPK", entries);
    }
};
