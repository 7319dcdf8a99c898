/*
 * Turns the dungeon's lists into scene objects: each usable room record becomes a room node with a
 * template clone, collision groups and pickers. BuildRooms has to run first, because props,
 * portals and links reach a room through the objects stored in its record and skip rooms that were
 * not built. BuildProps comes before LinkRooms, since a prop can fill door slots that LinkRooms
 * hands to neighbouring rooms. BuildPortals reads world-space vertices, so it relies on the update
 * that ends a room's placement. Water planes depend on no room and are kept in their own records.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/property/ni_property.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/environment/water/plane_mesh.h"
#include "game/render/scene/scene_search.h"
#include "game/render/shaders/pipeline/dungeon_fixture_shader.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/dungeon/portal_polygon.h"
#include "game/world/dungeon/water_plane_alpha.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/log_hooks.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/water/water_surfaces.h"
#include "util/text/bounded_text.h"

// Building the dungeon's scene from its lists: rooms, props, water planes,
// portals and the links between rooms.

namespace {

constexpr float kRoomFrameAngle = 3.14159f;
constexpr float kPi = 3.14159265358979f;
// With the half turn about Y, a point (x, y, z) inside a frame lands near (32000 - x, 32000 + y,
// -16000 - z): (100, 200, 300) becomes about (31900, 32200, -16300). Height is therefore mirrored
// in world space.
const NiVec3 kDungeonFrameOffset(32000.0f, 32000.0f, -16000.0f);
// Limits how far FindNearRooms walks through portals; it is compared with one room's bound radius,
// then with the sum of two.
constexpr float kNearRoomRadius = 3500.0f;
constexpr int kRoomClimbs = 19;

// The node comes back as a raw pointer, so the caller must store it in an ObjectRef or attach it
// to a parent.
NiNode* NamedNode(const char* name) {
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

// Changes the local transform alone, with the angle in radians. World transforms and bounds follow
// at the next update of the object or of a parent.
void SetRotation(NiAVObject* object, float angle, const float axis[3]) {
    object->m_localRotate.SetAxisAngle(angle, axis[0], axis[1], axis[2]);
}

void SetTranslation(NiAVObject* object, const float position[3]) {
    object->SetTranslation(position[0], position[1], position[2]);
}

// Geometry without a shader gets the dungeon fixture shader.
void AttachDefaultShaders(NiAVObject* object) {
    // A node's child array can contain empty slots, and the recursion passes them on unchecked.
    if (object == nullptr) return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object)) {
        if (geometry->GetShader() == nullptr) geometry->SetShader(new DungeonFixtureShader);
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) AttachDefaultShaders(node->GetChildAt(i));
    }
}

// Ignores case, and an unnamed object simply does not match.
bool NameBegins(const char* name, const char* prefix) {
    return name != nullptr && strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

// Moss puddles and water spots draw after the surfaces they lie on.
void SetDecalDrawOrder(NiAVObject* object) {
    if (object == nullptr) return;
    if (NiDynamicCast<NiGeometry>(object) != nullptr) {
        const NiProperty* material = object->FindProperty(NiProperty::MATERIAL);
        if (material != nullptr && NameBegins(material->GetName(), "VidozazMossPuddle")) {
            SetAccumulatorOrder(object, 1);
        }
        return;
    }
    auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return;
    // Here the name sits on the parent node while the draw order goes on its first child, and only
    // if that child is geometry. The loop below still visits the children, so nested nodes are
    // examined too.
    if (NameBegins(node->GetName(), "waterspots") && node->GetArrayCount() > 0 &&
        NiDynamicCast<NiGeometry>(node->GetChildAt(0)) != nullptr) {
        SetAccumulatorOrder(node->GetChildAt(0), 1);
    }
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) SetDecalDrawOrder(node->GetChildAt(i));
}

float WaterProxyDepth(NiAVObject* object) {
    if (object == nullptr) return 0.0f;
    if (auto* shape = NiDynamicCast<NiTriShape>(object)) {
        // Takes the negated world height of the first vertex alone, which speaks for the whole
        // shape only where the water is level. The object's world transforms must be up to date.
        const std::vector<NiVec3> points = CollectWorldVertices(*shape);
        return points.empty() ? 0.0f : -points[0].z;
    }
    if (NiDynamicCast<NiGeometry>(object) != nullptr) return 0.0f;
    auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return 0.0f;
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        const float depth = WaterProxyDepth(node->GetChildAt(i));
        // Zero doubles as "nothing found", so the search goes on to the next child until one gives
        // another value.
        if (depth != 0.0f) return depth;
    }
    return 0.0f;
}

void TagWaterShapes(NiAVObject* object) {
    if (object == nullptr) return;
    if (NiDynamicCast<NiTriShape>(object) != nullptr) {
        AddStringExtraData(object, "water");
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) TagWaterShapes(node->GetChildAt(i));
    }
}

// Pickers take nodes only. A null picker or object, or an object that is no node, is passed over,
// so callers can hand in the results of name searches unchecked.
void AddTarget(MultiRootPicker* picker, NiAVObject* object) {
    auto* node = NiDynamicCast<NiNode>(object);
    if (picker != nullptr && node != nullptr) picker->m_kTargets.emplace_back(node);
}

// A room without a "Collidee" has no groups, and additions to it are dropped here. Unlike a
// picker, a group also takes an object that is not a node.
void AddCollidee(NiCollisionGroup* group, NiAVObject* object) {
    if (group != nullptr && object != nullptr) group->AddCollidee(object, true, -1, 1);
}


// The first -1 ends the list, so entries must stay packed at the front. Append keeps them so by
// filling the first gap.
bool Contains(const std::int16_t* list, int size, int value) {
    for (int i = 0; i < size && list[i] != -1; ++i) {
        if (list[i] == value) return true;
    }
    return false;
}

// Writes the value into the first empty entry; false when there is none.
bool Append(std::int16_t* list, int size, int value) {
    for (int i = 0; i < size; ++i) {
        if (list[i] == -1) {
            list[i] = static_cast<std::int16_t>(value);
            return true;
        }
    }
    return false;
}

}  // namespace

// The shader default is a static setting shared by all geometry. It is changed just for the copy
// and then set to true, so geometry created afterwards is not affected. The index and the
// template's node must be valid, which BuildRooms and BuildProps check first.
NiNode* cDungeon::CloneTemplate(int templateIndex) const {
    NiGeometry::SetDefaultShaderDefault(!gb11Alpha_);
    auto* clone = static_cast<NiNode*>(lists_->templates[templateIndex].node->Copy());
    NiGeometry::SetDefaultShaderDefault(true);
    return clone;
}

void cDungeon::BuildRooms() {
    for (int d = 0; d < lists_->roomCount; ++d) {
        DungeonPlacement& room = lists_->rooms[d];
        room.waterPlanes.fill(-1);
        if (room.templateIndex < 0 || room.templateIndex >= lists_->templateCount ||
            lists_->templates[room.templateIndex].node == nullptr) {
            // The record stays in the list with a null room. Room numbers in props and portals are
            // indices into this list, so removing it would shift them.
            WorldDebugLog("dungeon.place: room %d names template %d, which does not exist; the room is left out\n", d,
                          room.templateIndex);
            continue;
        }
        BuildRoom(d);
    }
}

// Builds this tree: the NiRoom holds the frame, "Fixtures" and "Objects"; the frame holds the
// placement node; the placement holds the template clone and the water nodes. The frame carries
// the transform common to all rooms, the placement the room's own angle and position. Parts are
// looked up by name below the frame, and those not found leave their pointers null.
void cDungeon::BuildRoom(int d) {
    DungeonPlacement& room = lists_->rooms[d];
    const DungeonTemplate& source = lists_->templates[room.templateIndex];
    char name[64];

    NiNode* clone = CloneTemplate(room.templateIndex);
    auto* placement = new NiNode;
    placement->AddChild(clone);
    if (applyFix_) AttachDefaultShaders(clone);
    SetDecalDrawOrder(clone);

    auto* frame = NamedNode(source.node->GetName());
    frame->AddChild(placement);
    FormatBounded(name, sizeof name, "cloned_fixture_%03d", d);
    room.room = new NiRoom;
    room.room->SetName(name);
    room.fixturesNode = NamedNode("Fixtures");
    room.objectsNode = NamedNode("Objects");
    room.room->AddFixture(frame);
    room.room->AddFixture(room.fixturesNode);
    room.room->AddFixture(room.objectsNode);
    room.frameNode = frame;
    room.placementNode = placement;
    // Collision data is made for the whole room first; the modes and groups below then work on
    // parts of it.
    NiCollisionHelpers::CreateCollisionData(room.room);
    NiCollisionHelpers::CreateWorldVertices(room.room);

    // The new name carries the room's index, "Bounding - 12" for room 12. A room without this node
    // gives roomPicker_ no target.
    if (auto* bounding = NiDynamicCast<NiNode>(FindObjectByNamePrefix(frame, "Bounding", 0, "dungswitch"))) {
        FormatBounded(name, sizeof name, "Bounding - %d", d);
        bounding->SetName(name);
        roomPicker_.m_kTargets.emplace_back(bounding);
    }
    room.collidee = FindObjectByNamePrefix(frame, "Collidee", 0, "dungswitch");
    // Everything that collides hangs on this node: without it the room gets no groups, and its
    // doors and climbs are not even looked up. LinkRooms then also records no neighbours for the
    // room.
    if (room.collidee != nullptr) {
        SetCollisionModeRecursive(room.collidee);
        room.collisionGroup = std::make_unique<NiCollisionGroup>();
        room.cameraCollisionGroup = std::make_unique<NiCollisionGroup>();
        AddCollidee(room.collisionGroup.get(), room.collidee);
        AddCollidee(room.cameraCollisionGroup.get(), room.collidee);
        // Climbs, here and in the numbered loop below, join the collision group but not the
        // camera's.
        if (NiAVObject* climbs = FindObjectByNamePrefix(frame, "Climbs", 0, "dungswitch")) {
            SetCollisionMode(climbs, kCollideTriangles);
            AddCollidee(room.collisionGroup.get(), climbs);
        }
        // Numbers must run without a gap: with door001 and door003 the search ends at the missing
        // door002. Slots thus fill from 1 upwards, and LinkRooms counts on that when it stops at
        // the first empty one.
        for (int j = 1; j < kRoomDoorSlots; ++j) {
            FormatBounded(name, sizeof name, "door%03d", j);
            NiAVObject* door = FindObjectByNamePrefix(frame, name, 7, "dungswitch");
            if (door == nullptr) break;
            room.doors[j] = door;
            SetCollisionMode(door, kCollideTriangles);
            AddCollidee(room.collisionGroup.get(), door);
            AddCollidee(room.cameraCollisionGroup.get(), door);
        }
        for (int j = 1; j <= kRoomClimbs; ++j) {
            FormatBounded(name, sizeof name, "climb%03d", j);
            NiAVObject* climb = FindObjectByNamePrefix(frame, name, 0, "dungswitch");
            if (climb == nullptr) break;
            SetCollisionMode(climb, kCollideTriangles);
            AddCollidee(room.collisionGroup.get(), climb);
        }
    }
    // The floor picker prefers "pickee" and falls back to the collidee. With neither there is no
    // floor picker, and later targets for it are dropped by AddTarget.
    room.pickee = FindObjectByNamePrefix(frame, "pickee", 0, "dungswitch");
    if (room.pickee != nullptr) {
        SetCollisionMode(room.pickee, kCollideTriangles);
        room.floorPicker = std::make_unique<MultiRootPicker>();
        AddTarget(room.floorPicker.get(), room.pickee);
    } else if (room.collidee != nullptr) {
        room.floorPicker = std::make_unique<MultiRootPicker>();
        AddTarget(room.floorPicker.get(), room.collidee);
    }
    if (room.collidee != nullptr) {
        room.collideePicker = std::make_unique<MultiRootPicker>();
        AddTarget(room.collideePicker.get(), room.collidee);
    }
    room.waterProxy = FindObjectByNamePrefix(frame, "waterproxy", 0, "dungswitch");
    // The water can be hit by both pickers and by the camera's group, but it is not added to the
    // room's ordinary collision group.
    if (room.waterProxy != nullptr) {
        SetCollisionMode(room.waterProxy, kCollideTriangles);
        AddTarget(room.floorPicker.get(), room.waterProxy);
        AddTarget(room.collideePicker.get(), room.waterProxy);
        AddCollidee(room.cameraCollisionGroup.get(), room.waterProxy);
        TagWaterShapes(room.waterProxy);
    }
    room.visible = FindObjectByNamePrefix(frame, "Visible", 7, "dungswitch");

    frame->m_localRotate.SetAxisAngle(kRoomFrameAngle, 0.0f, 1.0f, 0.0f);
    frame->m_localTranslate = kDungeonFrameOffset;
    SetRotation(placement, room.angle, room.axis);
    SetTranslation(placement, room.position);
    // Computes world transforms and bounds for the transforms just set. The water depth below, the
    // portal polygons and the radii in FindNearRooms all build on such an update.
    room.room->RunUpdate(0.0f, false);

    DistanceFadeRegister* fade = GetDistanceFadeRegister();
    if (source.distanceFade && fade != nullptr) {
        fade->RegisterTree(frame);
        room.distanceFadeRegistered = true;
    }
    // Renamed only now, after the searches above were given the plain name. Template 12 in room 3
    // yields "dungswitch00012 00003".
    if (NiAVObject* dungSwitch = FindObjectByNamePrefix(clone, "dungswitch", 0, nullptr)) {
        FormatBounded(name, sizeof name, "dungswitch%05d %05d", room.templateIndex, d);
        dungSwitch->SetName(name);
    }
    // Must follow the update, as it reads world vertices. A water vertex at height 100 in the
    // frame has world z of about -16100, which gives a depth of about 16100.
    room.waterProxyDepth = WaterProxyDepth(room.waterProxy);

    FormatBounded(name, sizeof name, "cDungeon::m_Fixtures[%d] waterParent", d);
    NiNode* waterParent = NamedNode(name);
    placement->AddChild(waterParent);
    FormatBounded(name, sizeof name, "cDungeon::m_Fixtures[%d] waterAttach", d);
    NiNode* waterAttach = NamedNode(name);
    // A second half turn about Y, below the frame's own. In a room whose placement has no rotation
    // the two cancel, and the axes of the water root line up with those of the room node again.
    waterAttach->m_localRotate.SetAxisAngle(kPi, 0.0f, 1.0f, 0.0f);
    waterAttach->m_localTranslate = kDungeonFrameOffset;
    waterParent->AddChild(waterAttach);
    FormatBounded(name, sizeof name, "cDungeon::m_Fixtures[%d]::water_root", d);
    room.waterRoot = NamedNode(name);
    // These nodes are added after the room's update, so their world transforms are first computed
    // by a later one, at the latest in AttachRooms.
    waterAttach->AddChild(room.waterRoot);
}

// The rooms are built, furnished and joined by portals before they join the
// root: the root's bound spans every room, and refreshing it with each room,
// prop or portal (every portal change of a room updates up to the root)
// would make the build quadratic in the number of rooms.
void cDungeon::AttachRooms() {
    for (int d = 0; d < lists_->roomCount; ++d) {
        if (lists_->rooms[d].room != nullptr) root_->AddChild(lists_->rooms[d].room);
    }
    root_->RunUpdate(0.0f, false);
}

void cDungeon::BuildProps() {
    for (int k = 0; k < lists_->propCount; ++k) {
        const DungeonPlacement& prop = lists_->props[k];
        // Besides a usable template a prop needs a room that was built, because BuildProp writes
        // straight into that room's groups, pickers and door slots.
        if (prop.templateIndex < 0 || prop.templateIndex >= lists_->templateCount ||
            lists_->templates[prop.templateIndex].node == nullptr || BuiltRoom(prop.roomIndex) == nullptr) {
            WorldDebugLog("dungeon.prop: prop %d names template %d in room %d, which do not exist; the prop is left out\n",
                          k, prop.templateIndex, prop.roomIndex);
            continue;
        }
        BuildProp(k);
    }
}

void cDungeon::BuildProp(int k) {
    DungeonPlacement& prop = lists_->props[k];
    DungeonPlacement& room = lists_->rooms[prop.roomIndex];
    const DungeonTemplate& source = lists_->templates[prop.templateIndex];
    char name[96];

    NiNode* clone = CloneTemplate(prop.templateIndex);
    // The prop's index follows the template's name, so "fixture_template 012" becomes
    // "fixture_template 012 005" for prop 5.
    FormatBounded(name, sizeof name, "%s %03d", source.node->GetName(), k);
    clone->SetName(name);
    prop.propNode = clone;
    NiCollisionHelpers::CreateCollisionData(clone);
    NiCollisionHelpers::CreateWorldVertices(clone);

    char parentName[40] = "collisionswitch";
    // The switch gets a name of its own from template and prop index, and the collidee is sought
    // under that name first, then under the plain one. Without a switch both searches use the
    // plain name.
    if (NiAVObject* collisionSwitch = FindObjectByNamePrefix(clone, "collisionswitch", 0, nullptr)) {
        FormatBounded(parentName, sizeof parentName, "collisionswitch%05d %05d", prop.templateIndex, k);
        collisionSwitch->SetName(parentName);
    }
    prop.collidee = FindObjectByNamePrefix(clone, "Collidee", 0, parentName);
    if (prop.collidee == nullptr) prop.collidee = FindObjectByNamePrefix(clone, "Collidee", 0, "collisionswitch");
    if (prop.collidee != nullptr) {
        SetCollisionModeRecursive(prop.collidee);
        AddCollidee(room.collisionGroup.get(), prop.collidee);
        AddCollidee(room.cameraCollisionGroup.get(), prop.collidee);
    }
    for (int j = 1; j < kRoomDoorSlots; ++j) {
        FormatBounded(name, sizeof name, "door%03d", j);
        // In a prop the door object is the "Collidee" found under "door001", "door002" and so on;
        // the first number missing ends the search.
        NiAVObject* door = FindObjectByNamePrefix(clone, "Collidee", 0, name);
        if (door == nullptr) break;
        // The door takes the room's first free slot: if the room has two doors of its own, the
        // prop's first goes into slot 3. With all nine taken it still collides in this room, but
        // LinkRooms, which reads the slots, does not pass it to neighbours.
        for (int slot = 1; slot < kRoomDoorSlots; ++slot) {
            if (room.doors[slot] == nullptr) {
                room.doors[slot] = door;
                break;
            }
        }
        SetCollisionMode(door, kCollideTriangles);
        AddCollidee(room.collisionGroup.get(), door);
        AddCollidee(room.cameraCollisionGroup.get(), door);
    }
    prop.pickee = FindObjectByNamePrefix(clone, "pickee", 0, "collisionswitch");
    if (prop.pickee != nullptr) {
        SetCollisionMode(prop.pickee, kCollideTriangles);
        AddTarget(room.floorPicker.get(), prop.pickee);
    } else {
        AddTarget(room.floorPicker.get(), prop.collidee);
    }
    AddTarget(room.collideePicker.get(), prop.collidee);
    prop.visible = FindObjectByNamePrefix(clone, "Visible", 0, "collisionswitch");

    // Hanging below the placement node, the prop has its position and angle in the room's own
    // space and follows the room's transform.
    room.placementNode->AddChild(clone);
    SetRotation(clone, prop.angle, prop.axis);
    SetTranslation(clone, prop.position);
    // The sign is dropped, so -1.5 scales like 1.5.
    clone->m_fLocalScale = std::fabs(prop.scale);
    RefreshSceneObject(room.placementNode);

    DistanceFadeRegister* fade = GetDistanceFadeRegister();
    if (source.distanceFade && fade != nullptr) {
        // What gets registered is the room's whole frame, which now includes the prop, and the
        // flag is set on the room's record rather than the prop's.
        fade->RegisterTree(room.frameNode);
        room.distanceFadeRegistered = true;
    }
}

void cDungeon::BuildWaterPlanes() {
    for (int w = 0; w < lists_->waterPlaneCount; ++w) {
        DungeonWaterPlane& plane = lists_->waterPlanes[w];
        char name[32];
        FormatBounded(name, sizeof name, "water_plane_%03d", w);
        plane.node = NamedNode(name);
        // The mesh is spanned from A, D and B; corner C is not read.
        const NiVec3 a(plane.corners[0][0], plane.corners[0][1], plane.corners[0][2]);
        const NiVec3 b(plane.corners[1][0], plane.corners[1][1], plane.corners[1][2]);
        const NiVec3 d(plane.corners[3][0], plane.corners[3][1], plane.corners[3][2]);
        // An edge length in units of 512, but at least 1: a length of 1536 gives 3, a length of
        // 200 gives 1.
        const float u = std::max(1.0f, (d - a).Length() / 512.0f);
        const float v = std::max(1.0f, (b - a).Length() / 512.0f);
        ObjectRef<NiTriShape> surface =
            CreatePlaneMesh(a, NiPoint2{0.0f, 0.0f}, d, NiPoint2{0.0f, v}, b, NiPoint2{u, 0.0f}, 10, 10);
        plane.surfaceHandle = RegisterWaterSurface(surface, plane.kind);
        if (surface != nullptr) {
            // Lava keeps its surface unnamed and without the water alpha; the other kinds get
            // both.
            if (plane.kind != kPlaneLava) {
                surface->SetName("waterproxy dungeon");
                SetWaterPlaneAlpha(surface);
            }
            plane.surface = surface;
            plane.node->AddChild(surface);
            RefreshSceneObject(plane.node);
        }
        SetTranslation(plane.node, plane.position);
    }
}

void cDungeon::BuildPortals() {
    for (int p = 0; p < lists_->portalCount; ++p) {
        DungeonPortal& record = lists_->portals[p];
        // A record leads one way, from fromRoom to toRoom, so a passage open in both directions
        // takes two records. A record that fails a check below keeps a null portal, yet LinkRooms
        // still links its rooms if both were built.
        const DungeonPlacement* from = BuiltRoom(record.fromRoom);
        const DungeonPlacement* to = BuiltRoom(record.toRoom);
        if (from == nullptr || to == nullptr) continue;
        char name[16];
        FormatBounded(name, sizeof name, "portal%02d", record.number);
        // Eight is the length of a name such as "portal07", which leaves room for a suffix like
        // the "_!door" tested below.
        auto* object = NiDynamicCast<NiNode>(FindObjectByPrefix(from->frameNode, name, 8));
        if (object == nullptr) continue;
        // Set before the geometry is checked, so a record can be marked as a door and still have
        // no portal object.
        record.door = std::strstr(object->GetName(), "_!door") != nullptr;
        auto* geometry = object->GetArrayCount() > 0 ? NiDynamicCast<NiTriBasedGeom>(object->GetChildAt(0)) : nullptr;
        if (geometry == nullptr) continue;
        // The outline comes from the first child's vertices in world space, so the from room must
        // already have been placed and updated.
        const std::vector<NiVec3> polygon = BuildPortalPolygon(CollectWorldVertices(*geometry));
        if (polygon.empty()) continue;
        record.portal = new NiPortal(static_cast<std::uint16_t>(polygon.size()), polygon.data(), to->room, true);
        // The same portal object is an exit of one room and an entry of the other, and both rooms
        // are updated afterwards.
        from->room->AddExitPortal(record.portal);
        to->room->AddEntryPortal(record.portal);
        RefreshSceneObject(record.portal);
        from->room->RunUpdate(0.0f, false);
        to->room->RunUpdate(0.0f, false);
    }
}

// Makes each from room collide with and pick against the rooms its portals lead to, then works out
// the near rooms. It links one direction per record, and needs the rooms' doors complete,
// including those from props.
void cDungeon::LinkRooms() {
    DungeonLists& lists = *lists_;
    for (int d = 0; d < lists.roomCount; ++d) lists.rooms[d].portalNeighbours.fill(-1);
    for (int p = 0; p < lists.portalCount; ++p) {
        const DungeonPortal& portal = lists.portals[p];
        if (BuiltRoom(portal.fromRoom) == nullptr || BuiltRoom(portal.toRoom) == nullptr) continue;
        DungeonPlacement& a = lists.rooms[portal.fromRoom];
        const DungeonPlacement& b = lists.rooms[portal.toRoom];
        // The neighbour list doubles as the record of what was already added, so a second portal
        // between the same two rooms does not put the collidee and doors into the groups again.
        if (b.collidee != nullptr && a.collisionGroup != nullptr &&
            !Contains(a.portalNeighbours.data(), kRoomPortalNeighbours, portal.toRoom)) {
            AddCollidee(a.collisionGroup.get(), b.collidee);
            AddCollidee(a.cameraCollisionGroup.get(), b.collidee);
            for (int j = 1; j < kRoomDoorSlots && b.doors[j] != nullptr; ++j) {
                AddCollidee(a.collisionGroup.get(), b.doors[j]);
                AddCollidee(a.cameraCollisionGroup.get(), b.doors[j]);
            }
            // The group entries are made before this, so an eleventh neighbour's collidee is in
            // the groups, but it gets no entry and FindNearRooms does not step through it.
            if (!Append(a.portalNeighbours.data(), kRoomPortalNeighbours, portal.toRoom)) {
                WorldDebugLog("portals.csv: room %d has more than %d neighbours; room %d is not linked\n",
                              portal.fromRoom, kRoomPortalNeighbours, portal.toRoom);
            }
        }
        // The pickers do not depend on the neighbour list: they are extended even if b has no
        // collidee or the list is full. As in BuildRoom, the floor picker prefers the pickee.
        AddTarget(a.floorPicker.get(), b.pickee != nullptr ? b.pickee : b.collidee);
        AddTarget(a.collideePicker.get(), b.collidee);
        AddTarget(a.floorPicker.get(), b.waterProxy);
        AddTarget(a.collideePicker.get(), b.waterProxy);
    }
    // Needs a pass of its own, because the walk reads the neighbour lists of other rooms, which
    // are complete only after the last portal.
    for (int d = 0; d < lists.roomCount; ++d) FindNearRooms(d);
}

// Collects the room itself and then rooms up to three portals away. It follows each neighbour to
// its end before taking the next, so with 20 entries filled, a direct neighbour late in the list
// can be left out in favour of farther rooms behind an earlier one.
void cDungeon::FindNearRooms(int r) {
    DungeonLists& lists = *lists_;
    auto& nearRooms = lists.rooms[r].nearRooms;
    nearRooms.fill(-1);
    nearRooms[0] = static_cast<std::int16_t>(r);
    auto add = [&nearRooms](int room) {
        // Rooms reached by several ways are entered once; when the list is full, further rooms are
        // dropped without a message.
        if (!Contains(nearRooms.data(), kRoomNearRooms, room)) Append(nearRooms.data(), kRoomNearRooms, room);
    };
    auto radius = [&lists](int room) {
        const NiRoom* node = lists.rooms[room].room;
        return node != nullptr ? node->m_kWorldBound.m_fRadius : 0.0f;
    };
    for (std::int16_t n : lists.rooms[r].portalNeighbours) {
        if (n == -1) break;
        add(n);
        // The neighbour itself is already in the list; only a room smaller than the limit is
        // looked through. The negated test also stops at a radius that is not a number.
        if (!(radius(n) < kNearRoomRadius)) continue;
        for (std::int16_t m : lists.rooms[n].portalNeighbours) {
            if (m == -1) break;
            add(m);
            // Both rooms on the way count together: radii of 1000 and 2000 make 3000 and let the
            // third step happen, while 1000 and 2600 make 3600 and end the walk at m.
            if (!(radius(n) + radius(m) < kNearRoomRadius)) continue;
            for (std::int16_t o : lists.rooms[m].portalNeighbours) {
                if (o == -1) break;
                add(o);
            }
        }
    }
}
