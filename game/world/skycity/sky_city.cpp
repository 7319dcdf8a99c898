/*
 * Builds a zone from template NIFs cloned into rooms, then answers point queries against it with
 * upward rays. Load reads the lists from the zone archive, loads the templates, builds the rooms,
 * places the props in them and finally links rooms through portals. That order matters: props go
 * into a room's picker and groups, and portal links share collision objects between finished
 * rooms. Point queries first find the room through roomPicker_, whose targets carry the room index
 * in their name, and then use that room's own picker for the floor. Query coordinates have the
 * load origin subtracted before the ray is cast.
 */
#include "game/world/skycity/sky_city.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/textures/texture_palettes.h"
#include "game/world/animation/scene_animation.h"
#include "game/world/city/city_world.h"
#include "game/world/patches/nif_patches.h"
#include "game/world/scene/content_repairs.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "util/archive/archive_file.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kDungeonNifFolder = 18;
constexpr int kSkyRenderGroup = 17;
constexpr float kRoomOffsetXY = 32000.0f;
constexpr float kRoomOffsetZ = -16000.0f;
// The floor ray starts this far below the queried point, so a floor slightly under the feet is
// still met by a ray that travels up.
constexpr float kFloorLift = 40.0f;
constexpr int kClimbs = 19;
constexpr std::size_t kBoundingNumberAt = 11;  // after "Bounding - "
constexpr const char* kDungSwitch = "dungswitch";
const NiVec3 kUp(0.0f, 0.0f, 1.0f);

// Case-insensitive, and a null object simply fails to match, so the parent of a detached root can
// be passed straight in.
bool NameIs(const NiAVObject* object, const char* name) {
    return object != nullptr && object->GetName() != nullptr && strcasecmp(object->GetName(), name) == 0;
}

// The first object of the tree named so whose parent carries parentName.
NiAVObject* FindUnder(NiAVObject* root, const char* name, const char* parentName) {
    // Lets the recursion pass in empty child slots.
    if (root == nullptr) {
        return nullptr;
    }
    // A node with the right name under the wrong parent is not returned, but the search still goes
    // on into its children, depth first.
    if (NameIs(root, name) && NameIs(root->GetParent(), parentName)) {
        return root;
    }
    if (const auto* node = NiDynamicCast<NiNode>(root)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* found = FindUnder(node->GetChildAt(i), name, parentName)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Null and anything that is not a node are ignored, so callers may pass optional parts without
// testing them first.
void AddTarget(MultiRootPicker& picker, NiAVObject* object) {
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        picker.m_kTargets.emplace_back(node);
    }
}

// Hits on back faces must count, because the rays go up and meet a floor from beneath.
std::unique_ptr<MultiRootPicker> NewPicker() {
    auto picker = std::make_unique<MultiRootPicker>();
    picker->m_bFrontFacesOnly = false;
    return picker;
}

// Collidees and doors go into both groups, climbs only into the first. A room without groups is
// skipped without error.
void AddToGroups(SkyCityPlacement& room, NiAVObject* object, bool second) {
    if (object == nullptr) {
        return;
    }
    if (room.firstGroup) room.firstGroup->AddCollidee(object, true, -1, 1);
    if (second && room.secondGroup) room.secondGroup->AddCollidee(object, true, -1, 1);
}

// The tag goes on the shapes and not just on the root, because GetFloorDistance looks for it on
// the object the ray hit.
void TagWater(NiAVObject* object) {
    if (NiDynamicCast<NiTriShape>(object) != nullptr) {
        AddStringExtraData(object, "water");
    }
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                TagWater(child);
            }
        }
    }
}

// The angle is handed over just as the list gives it, with no unit conversion.
void PlaceNode(NiAVObject& node, const SkyCityPlaceLine& line) {
    node.m_localRotate.SetAxisAngle(line.angle, line.axisX, line.axisY, line.axisZ);
    node.SetTranslation(line.x, line.y, line.z);
}

// Swaps the extension: "hall.nif" becomes "hall.npk" in the dungeon NIF folder. A name without a
// dot is kept whole and gets the extension added.
std::string PackPathOf(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    return std::string(GetFolderName(kDungeonNifFolder)) + "/" + (dot == std::string::npos ? name : name.substr(0, dot)) +
           ".npk";
}

// Rejects -1, which the list reader uses as the default index, along with anything past the end.
bool ValidIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

}  // namespace

// Unload still uses parent_, so the node given to Load must outlive this object.
cSkyCity::~cSkyCity() { Unload(); }

// Stores the code before unloading, since Unload reports errorCode_ and leaves it and errorText_
// as they are.
std::int16_t cSkyCity::Fail(std::int16_t code) {
    errorCode_ = code;
    Unload();
    return code;
}

// Returns kSkyCityLoaded or the code of the step that failed. The lists are appended to the
// members, so a loaded zone has to go through Unload before Load is called again.
std::int16_t cSkyCity::Load(const char* zoneFolder, NiNode* parentNode, float originX, float originY) {
    originX_ = originX;
    originY_ = originY;
    parent_ = parentNode;
    errorText_.clear();
    if (parentNode == nullptr) {
        return errorCode_ = kSkyCityNoParent;
    }
    if (zoneFolder == nullptr || zoneFolder[0] == '\0') {
        return errorCode_ = kSkyCityNoFolder;
    }
    const std::size_t length = std::strlen(zoneFolder);
    // The last three characters of the folder give the number: "zones/zone045" yields 45 and the
    // archive "zones/zone045/DAT045.MPK". A folder of three characters or fewer is parsed from its
    // start.
    zoneNumber_ = std::atoi(zoneFolder + (length > 3 ? length - 3 : 0));
    char path[512];
    FormatBounded(path, sizeof(path), "%s/DAT%03d.MPK", zoneFolder, zoneNumber_);
    ArchiveFile archive;
    if (!archive.Open(path, true)) {
        return errorCode_ = kSkyCityNoArchive;
    }
    SkyCityLists lists;
    ReadSkyCityLists(archive, lists);
    archive.Close();
    if (lists.chunks.empty()) {
        return Fail(kSkyCityNoChunks);
    }
    if (lists.rooms.empty()) {
        return Fail(kSkyCityNoPlaces);
    }
    // Missing portals do not stop the load. The code is kept for ErrorCode, the rooms just get no
    // neighbours, and Load can still return kSkyCityLoaded.
    if (!lists.portalsFound) {
        errorCode_ = kSkyCityNoPlaces;
    }
    for (const std::string& name : lists.chunks) {
        chunks_.push_back(SkyCityChunk{PackPathOf(name), name, nullptr});
    }
    // Rooms and props keep the order of their lists, because portals and props refer to rooms by
    // that index.
    for (const SkyCityPlaceLine& line : lists.rooms) {
        rooms_.emplace_back().line = line;
    }
    for (const SkyCityPlaceLine& line : lists.props) {
        props_.emplace_back().line = line;
    }
    portals_ = lists.portals;
    noSky_ = lists.noSky != 0;
    materialEmittance_ = lists.materialEmittance != 0;
    vertexEmittance_ = lists.vertexEmittance != 0;
    // The sky is optional: if it cannot be loaded, skyNif_ stays null and the zone loads without
    // it.
    if (!lists.skyNif.empty()) {
        LoadSkyNif(lists.skyNif);
    }
    // One template that fails abandons the whole zone, since BuildRoom copies templateNode without
    // testing it.
    if (!LoadChunkTemplates()) {
        const std::string text = errorText_;
        const std::int16_t code = Fail(errorCode_);
        errorText_ = text;
        return code;
    }
    shellRoom_ = new NiRoom();
    shellRoom_->SetName("ShellRoom");
    // Must exist before the first BuildRoom call, which adds the room's bounding node to it.
    roomPicker_ = NewPicker();
    for (std::size_t d = 0; d < rooms_.size(); ++d) {
        BuildRoom(static_cast<int>(d), rooms_[d]);
    }
    parent_->AddChild(shellRoom_);
    // Runs once over the finished rooms. Props are not attached yet, so PlaceProps does the same
    // for its own clones.
    NiCollisionHelpers::CreateCollisionData(shellRoom_);
    NiCollisionHelpers::CreateWorldVertices(shellRoom_);
    // Needs the pickers, groups and placement nodes from BuildRoom.
    PlaceProps();
    LinkPortals();
    LinkPortalCollision();
    for (SkyCityPlacement& room : rooms_) {
        // Rooms with an invalid template index have no placement node.
        if (room.placementNode) {
            NumberAnimNodes(room.placementNode, 1);
            if (CreateSpeedTreesFromNodes(room.placementNode, 1) > 1) {
                room.placementNode->RunUpdate(0.0f, false);
            }
        }
    }
    return kSkyCityLoaded;
}

// Loads one wrapped, patched and hidden-where-needed template per chunk, which BuildRoom and
// PlaceProps then copy. It stops at the first failure with errorCode_ and errorText_ set, leaving
// the clean-up to Load.
bool cSkyCity::LoadChunkTemplates() {
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        SkyCityChunk& chunk = chunks_[i];
        ArchiveFile pack;
        if (!pack.Open(chunk.packPath.c_str(), true) || !pack.HasEntry(chunk.entryName.c_str())) {
            errorCode_ = kSkyCityNoTemplateEntry;
            errorText_ = "Could not load Template Info " + chunk.entryName + " from file " + chunk.packPath;
            return false;
        }
        std::uint32_t size = 0;
        const std::uint8_t* data = pack.ReadEntry(chunk.entryName.c_str(), &size);
        NiObjectStream stream;
        PrepareNifStream(kWorldPalette, stream);
        NiAVObject* top = nullptr;
        if (data != nullptr && stream.LoadBuffer(reinterpret_cast<const char*>(data), size)) {
            // Takes the first top-level object that is a node or geometry and skips other kinds.
            for (std::uint32_t t = 0; t < stream.GetTopCount() && top == nullptr; ++t) {
                NiObject* object = stream.GetTopObject(t);
                // Both types derive from NiAVObject, which is what makes the static cast below
                // valid.
                if (NiDynamicCast<NiNode>(object) != nullptr || NiDynamicCast<NiGeometry>(object) != nullptr) {
                    top = static_cast<NiAVObject*>(object);
                }
            }
        }
        // Reached when the entry exists but could not be read or parsed, or holds no node or
        // geometry. A missing pack or entry has its own code above.
        if (top == nullptr) {
            errorCode_ = kSkyCityTemplateFailed;
            errorText_ = "Could not load Template " + chunk.entryName + " from file " + chunk.packPath;
            return false;
        }
        // The wrapper makes the template a node even when the NIF's top object is bare geometry.
        // PlaceProps relies on this when it casts the copy to NiNode.
        ObjectRef<NiNode> node = new NiNode();
        char name[32];
        FormatBounded(name, sizeof(name), "fixture_template %03d", static_cast<int>(i));
        node->SetName(name);
        node->AddChild(top);
        NiObjectNET::SetCloneNameMode(1);
        ApplyNifPatches(chunk.packPath.c_str(), node);
        // Keeps helper geometry from being drawn while leaving it in the tree, where BuildRoom
        // finds it for collision and picking. It is done on the template, before any clone is
        // made.
        for (const char* hidden : {"Attachpoints", "Bounding", "Collidee", "pickee", "shadowcaster"}) {
            if (NiAVObject* object = FindUnder(node, hidden, kDungSwitch)) {
                object->SetAppCulled(true);
            }
        }
        // Covers the other switch name a collidee can sit under. BuildRoom looks only under
        // kDungSwitch for the room's collidee.
        if (NiAVObject* object = FindUnder(node, "Collidee", "collisionswitch")) {
            object->SetAppCulled(true);
        }
        FixContentTextures(node);
        SetRenderGroupRecursive(node, kSkyRenderGroup);
        node->RunUpdate(0.0f, false);
        chunk.templateNode = node;
    }
    return true;
}

// Sets up one room as roomNode, then placementNode, then the template clone. The fixtures and
// objects nodes are siblings of roomNode under the shell room, so they do not inherit the room's
// rotation or offset.
void cSkyCity::BuildRoom(int index, SkyCityPlacement& room) {
    const int chunk = room.line.templateIndex;
    // Filled before the index check, so that a skipped room also reads as having no neighbours.
    // The arrays start as zeros, and 0 is a valid room index.
    room.neighbours.fill(-1);
    room.viewList.fill(-1);
    // A room with a bad template stays in rooms_ as an empty record, so the indices of later rooms
    // do not shift.
    if (!ValidIndex(chunk, chunks_.size())) {
        return;
    }
    const SkyCityChunk& source = chunks_[static_cast<std::size_t>(chunk)];
    room.placementNode = new NiNode();
    room.placementNode->AddChild(static_cast<NiAVObject*>(source.templateNode->Copy()));
    room.roomNode = new NiNode();
    room.roomNode->SetName(source.entryName.c_str());
    room.roomNode->AddChild(room.placementNode);
    room.fixtures = new NiNode();
    room.fixtures->SetName("Fixtures");
    room.objects = new NiNode();
    room.objects->SetName("Objects");
    shellRoom_->AddChild(room.roomNode);
    shellRoom_->AddChild(room.fixtures);
    shellRoom_->AddChild(room.objects);

    NiNode* root = room.roomNode;
    // Writes the room index into the node name, for example "Bounding - 7", which is how GetRoomAt
    // turns a hit back into a room. A room without this node cannot be found by position.
    if (NiAVObject* bounding = FindUnder(root, "Bounding", kDungSwitch)) {
        char name[32];
        FormatBounded(name, sizeof(name), "Bounding - %d", index);
        bounding->SetName(name);
        AddTarget(*roomPicker_, bounding);
    }
    // The groups exist only for rooms with a collidee, and climbs and doors are collected only
    // then.
    room.collidee = FindUnder(root, "Collidee", kDungSwitch);
    if (room.collidee != nullptr) {
        SetCollisionModeRecursive(room.collidee);
        room.firstGroup = std::make_unique<NiCollisionGroup>();
        room.secondGroup = std::make_unique<NiCollisionGroup>();
        AddToGroups(room, room.collidee, true);
        if (NiAVObject* climbs = FindUnder(root, "Climbs", kDungSwitch)) {
            SetCollisionModeRecursive(climbs);
            AddToGroups(room, climbs, false);
        }
        // Doors are numbered from door001 without gaps, as the first missing number ends the
        // search. The seven-character prefix match also accepts names with a suffix, such as
        // "door001_a". Door j is kept in slot j - 1, so used slots are contiguous.
        for (int j = 1; j <= kSkyCityDoors; ++j) {
            char name[8];
            FormatBounded(name, sizeof(name), "door%03d", j);
            NiAVObject* door = FindObjectByPrefix(root, name, 7);
            if (door == nullptr) {
                break;
            }
            SetCollisionModeRecursive(door);
            AddToGroups(room, door, true);
            room.doors[static_cast<std::size_t>(j - 1)] = door;
        }
        // Climbs follow the same rule of no gaps, but need the exact name.
        for (int j = 1; j <= kClimbs; ++j) {
            char name[12];
            FormatBounded(name, sizeof(name), "climb%03d", j);
            NiAVObject* climb = FindObjectByName(root, name);
            if (climb == nullptr) {
                break;
            }
            SetCollisionModeRecursive(climb);
            AddToGroups(room, climb, false);
        }
    }
    // The pickee is preferred for rays and the collidee stands in for it. With neither, the room
    // has no picker, gets no props and reports a floor distance of 0.
    room.pickee = FindUnder(root, "pickee", kDungSwitch);
    if (room.pickee != nullptr || room.collidee != nullptr) {
        NiAVObject* target = room.pickee != nullptr ? room.pickee : room.collidee;
        if (room.pickee != nullptr) {
            SetCollisionModeRecursive(room.pickee);
        }
        room.picker = NewPicker();
        AddTarget(*room.picker, target);
    }
    room.waterProxy = FindObjectByName(root, "waterproxy");
    if (room.waterProxy != nullptr) {
        SetCollisionModeRecursive(room.waterProxy);
        if (room.picker) AddTarget(*room.picker, room.waterProxy);
        // Testing firstGroup is enough because both groups are created together. Water goes only
        // into the second group.
        if (room.firstGroup) room.secondGroup->AddCollidee(room.waterProxy, true, -1, 1);
        TagWater(room.waterProxy);
    }
    room.visible = FindUnder(root, "Visible", kDungSwitch);
    room.exterior = FindUnder(root, "Exterior", "Visible");

    // The half turn about Y negates x and z before the shared offset is added. A room listed at
    // (1000, 2000, 500) ends up at (31000, 34000, -16500) within the shell room.
    room.roomNode->m_localRotate.SetRotationY(std::numbers::pi_v<float>);
    room.roomNode->SetTranslation(kRoomOffsetXY, kRoomOffsetXY, kRoomOffsetZ);
    PlaceNode(*room.placementNode, room.line);
    RefreshSceneObject(room.placementNode);
    shellRoom_->RunUpdate(0.0f, false);
}

// Hangs a template clone under the placement node of its room, so the coordinates in the prop list
// are relative to the room and not to the zone.
void cSkyCity::PlaceProps() {
    for (std::size_t p = 0; p < props_.size(); ++p) {
        SkyCityPlacement& prop = props_[p];
        const int chunk = prop.line.templateIndex;
        const int roomIndex = prop.line.roomIndex;
        // A skipped prop stays in props_ with a null propNode, so code that walks the props must
        // test for it.
        if (!ValidIndex(chunk, chunks_.size()) || !ValidIndex(roomIndex, rooms_.size())) {
            continue;
        }
        SkyCityPlacement& room = rooms_[static_cast<std::size_t>(roomIndex)];
        if (!room.picker || !room.placementNode) {
            continue;
        }
        const SkyCityChunk& source = chunks_[static_cast<std::size_t>(chunk)];
        // The cast holds because LoadChunkTemplates wraps each template in a NiNode.
        prop.propNode = static_cast<NiNode*>(source.templateNode->Copy());
        char name[300];
        FormatBounded(name, sizeof(name), "SKYPROP %s %03d", source.packPath.c_str(), static_cast<int>(p));
        prop.propNode->SetName(name);
        // The pass over the shell room in Load came before this clone existed.
        NiCollisionHelpers::CreateCollisionData(prop.propNode);
        NiCollisionHelpers::CreateWorldVertices(prop.propNode);
        // For props the part may sit anywhere in the clone, whereas a room's collidee must be
        // directly under the switch node.
        prop.collidee = FindObjectByName(prop.propNode, "collidee");
        if (prop.collidee != nullptr) {
            SetCollisionModeRecursive(prop.collidee);
            AddToGroups(room, prop.collidee, true);
        }
        prop.pickee = FindObjectByName(prop.propNode, "pickee");
        if (prop.pickee != nullptr) {
            SetCollisionModeRecursive(prop.pickee);
        }
        // If the prop has neither part, the null is ignored by AddTarget.
        AddTarget(*room.picker, prop.pickee != nullptr ? prop.pickee : prop.collidee);
        prop.visible = FindObjectByName(prop.propNode, "visible");
        PlaceNode(*prop.propNode, prop.line);
        room.placementNode->AddChild(prop.propNode);
        RefreshSceneObject(room.placementNode);
    }
}

// Fills the neighbour lists from the portals, then derives what can be seen from each room. A
// portal line links one way only, so two rooms are mutual neighbours only if both directions are
// listed.
void cSkyCity::LinkPortals() {
    const auto count = rooms_.size();
    for (const SkyCityPortalLine& portal : portals_) {
        if (!ValidIndex(portal.from, count) || !ValidIndex(portal.to, count)) {
            continue;
        }
        auto& neighbours = rooms_[static_cast<std::size_t>(portal.from)].neighbours;
        // The first -1 marks the end of the used slots. A repeated target is not stored again, and
        // once the ten slots are full further targets are dropped.
        const auto end = std::find(neighbours.begin(), neighbours.end(), std::int16_t{-1});
        if (std::find(neighbours.begin(), end, portal.to) == end && end != neighbours.end()) {
            *end = portal.to;
        }
    }
    // The view list is the room, its neighbours and their neighbours, cut off at its fixed size.
    // With portals 3 to 5, 3 to 1, 5 to 3 and 5 to 2, room 3 collects 3, 5, 2, 1 and ends as 3, 1,
    // 2, 5 followed by -1.
    for (std::size_t j = 0; j < count; ++j) {
        SkyCityPlacement& room = rooms_[j];
        std::size_t used = 0;
        // A room already listed (a neighbour's neighbour met before) is not
        // listed twice.
        const auto add = [&](std::int16_t r) {
            const auto end = room.viewList.begin() + static_cast<std::ptrdiff_t>(used);
            if (used < room.viewList.size() && std::find(room.viewList.begin(), end, r) == end) {
                room.viewList[used++] = r;
            }
        };
        add(static_cast<std::int16_t>(j));
        for (std::int16_t n : room.neighbours) {
            if (n < 0 || used >= room.viewList.size()) break;
            add(n);
            for (std::int16_t m : rooms_[static_cast<std::size_t>(n)].neighbours) {
                if (m < 0 || used >= room.viewList.size()) break;
                add(m);
            }
        }
        // The room itself stays first and only the used part after it is sorted, which keeps the
        // -1 entries at the end. The max keeps the range from ending before it begins.
        std::sort(room.viewList.begin() + 1, room.viewList.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(used, 1)));
        for (std::size_t v = 0; v < used; ++v) {
            // Runs parallel to viewList. An entry is null when that room was never built.
            room.viewNodes[v] = rooms_[static_cast<std::size_t>(room.viewList[v])].roomNode;
        }
    }
}

// Lets a room collide with and pick the rooms its portals lead to, so that crossing a portal does
// not depend on switching groups first. Climbs and props of the neighbour are not shared.
void cSkyCity::LinkPortalCollision() {
    const auto count = rooms_.size();
    for (const SkyCityPortalLine& portal : portals_) {
        if (!ValidIndex(portal.from, count) || !ValidIndex(portal.to, count)) {
            continue;
        }
        SkyCityPlacement& a = rooms_[static_cast<std::size_t>(portal.from)];
        const SkyCityPlacement& b = rooms_[static_cast<std::size_t>(portal.to)];
        if (b.collidee != nullptr && a.firstGroup) {
            AddToGroups(a, b.collidee, true);
            for (NiAVObject* door : b.doors) {
                // Doors fill their slots from the front, so the first null ends them.
                if (door == nullptr) break;
                AddToGroups(a, door, true);
            }
        }
        if (a.picker) {
            // Makes the same choice as BuildRoom, and either target may be null here.
            AddTarget(*a.picker, b.pickee != nullptr ? b.pickee : b.collidee);
            AddTarget(*a.picker, b.waterProxy);
        }
    }
}

// Any failure returns quietly with skyNif_ still null. The loaded object is not attached to the
// scene here; SkyNif hands it out.
void cSkyCity::LoadSkyNif(const std::string& name) {
    const std::string folder = GetFolderName(kDungeonNifFolder);
    ArchiveFile pack;
    if (!pack.Open((folder + "/" + name + ".npk").c_str(), true)) {
        return;
    }
    NiObjectStream stream;
    if (!stream.LoadFile((folder + "/" + name + ".nif").c_str()) || stream.GetTopCount() == 0) {
        return;
    }
    auto* top = NiDynamicCast<NiAVObject>(stream.GetTopObject(0));
    if (top == nullptr) {
        return;
    }
    SetRenderGroupRecursive(top, kSkyRenderGroup);
    top->SetName(name.c_str());
    skyNif_ = top;
}

// Takes the zone out of the scene and drops what Load built. The returned errorCode_ is the one
// left by loading, not a result of the unload.
std::int16_t cSkyCity::Unload() {
    for (SkyCityPlacement& room : rooms_) {
        // Emptied before any room is destroyed, because a group also holds objects that belong to
        // neighbouring rooms.
        for (std::unique_ptr<NiCollisionGroup>* group : {&room.firstGroup, &room.secondGroup}) {
            if (*group) {
                (*group)->RemoveAll();
            }
        }
    }
    // After a load that failed early there is no shell room, or it has no parent yet.
    if (shellRoom_ && shellRoom_->GetParent() != nullptr) {
        shellRoom_->GetParent()->RemoveChild(shellRoom_);
    }
    rooms_.clear();
    props_.clear();
    chunks_.clear();
    portals_.clear();
    roomPicker_.reset();
    shellRoom_ = nullptr;
    skyNif_ = nullptr;
    // Null if Load was never called or was given no parent.
    if (parent_ != nullptr) {
        parent_->RunUpdate(0.0f, false);
    }
    return errorCode_;
}

// The bounds check behind the getters, so that the -1 from GetRoomAt can be passed on and comes
// back as null.
const SkyCityPlacement* cSkyCity::RoomRecord(int room) const {
    return ValidIndex(room, rooms_.size()) ? &rooms_[static_cast<std::size_t>(room)] : nullptr;
}

// The pick rewrites the results stored in the picker even though the method is const, so calls
// must not overlap.
const NiAVObject* cSkyCity::PickRoomObject(float x, float y, float z) const {
    if (!roomPicker_ || roomPicker_->Pick(NiVec3(x - originX_, y - originY_, z), kUp) == 0) {
        return nullptr;
    }
    const NiRayPickResult* hit = NearestPickResult(*roomPicker_);
    return hit != nullptr ? hit->m_spObject.Get() : nullptr;
}

// Climbs from the hit shape to the nearest ancestor whose name starts with "bo" and reads the
// number after the prefix: "Bounding - 7" gives 7. Returns -1 when nothing is hit, the name is too
// short to hold a number or the index is out of range.
int cSkyCity::GetRoomAt(float x, float y, float z) const {
    for (const NiAVObject* at = PickRoomObject(x, y, z); at != nullptr; at = at->GetParent()) {
        const char* name = at->GetName();
        if (name != nullptr && strncasecmp(name, "bo", 2) == 0) {
            if (std::strlen(name) <= kBoundingNumberAt) {
                return -1;
            }
            const int room = std::atoi(name + kBoundingNumberAt);
            return ValidIndex(room, rooms_.size()) ? room : -1;
        }
    }
    return -1;
}

// Returns the height of the surface relative to z. With z at 100 and a floor at 90, the ray starts
// at 60, hits after 30 and the result is -10. A result of 0 also stands for no room, no picker or
// no hit.
float cSkyCity::GetFloorDistance(float x, float y, float z, bool* inWater) const {
    *inWater = false;
    const SkyCityPlacement* room = RoomRecord(GetRoomAt(x, y, z));
    if (room == nullptr || !room->picker ||
        room->picker->Pick(NiVec3(x - originX_, y - originY_, z - kFloorLift), kUp) == 0) {
        return 0.0f;
    }
    const NiRayPickResult* hit = NearestPickResult(*room->picker);
    if (hit == nullptr) {
        return 0.0f;
    }
    float distance = hit->m_fDistance;
    // Water counts only if the next result is missing or farther than the water distance plus the
    // lift. For a water hit at 30, below is 70: a second hit at 50 leaves inWater false and
    // returns -10, while one at 90 sets it and returns 30.
    if (HasStringExtraDataContaining(hit->m_spObject, "water")) {
        const float below = distance + kFloorLift;
        const NiRayPickResult* second = nullptr;
        for (const NiRayPickResult* result : room->picker->m_kResults) {
            if (result != nullptr && result != hit) {
                second = result;
                break;
            }
        }
        if (second == nullptr || below < second->m_fDistance) {
            *inWater = true;
            distance = below;
        }
    }
    return distance - kFloorLift;
}

// Stricter than GetRoomAt: the hit must lie in a "bv" node directly under a numbered bounding
// node. There is one shell room for the zone, so the result tells that the point is inside, not
// which room holds it.
NiRoom* cSkyCity::GetShellRoomAt(float x, float y, float z) const {
    for (const NiAVObject* at = PickRoomObject(x, y, z); at != nullptr; at = at->GetParent()) {
        const char* name = at->GetName();
        if (name != nullptr && strncasecmp(name, "bv", 2) == 0) {
            const NiNode* bounding = at->GetParent();
            const char* owner = bounding != nullptr ? bounding->GetName() : nullptr;
            if (owner == nullptr || strncasecmp(owner, "Bounding - ", kBoundingNumberAt) != 0) {
                return nullptr;
            }
            return ValidIndex(std::atoi(owner + kBoundingNumberAt), rooms_.size()) ? shellRoom_.Get() : nullptr;
        }
    }
    return nullptr;
}

// The group stays owned by the room record and goes away with Unload. Null also means a room
// without a collidee.
NiCollisionGroup* cSkyCity::GetFirstCollisionGroup(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->firstGroup.get() : nullptr;
}

NiCollisionGroup* cSkyCity::GetSecondCollisionGroup(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->secondGroup.get() : nullptr;
}

NiNode* cSkyCity::GetFixturesNode(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->fixtures : nullptr;
}

NiNode* cSkyCity::GetObjectsNode(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->objects : nullptr;
}

NiNode* cSkyCity::GetRoomNode(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->roomNode.Get() : nullptr;
}

NiNode* cSkyCity::GetPlacementNode(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr ? record->placementNode.Get() : nullptr;
}

// Null for a room that was never built. The array has kSkyCityViewList entries and a full list has
// no closing -1, so readers must also stop at that size.
const std::int16_t* cSkyCity::GetViewList(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr && record->roomNode ? record->viewList.data() : nullptr;
}

// Valid for the same indices as GetViewList.
NiNode* const* cSkyCity::GetViewNodes(int room) const {
    const SkyCityPlacement* record = RoomRecord(room);
    return record != nullptr && record->roomNode ? record->viewNodes.data() : nullptr;
}

// Moves the sky to the given point and poses it at the total time so far, so dt is the step since
// the last call and not an absolute time.
void cSkyCity::UpdateSkyNif(float x, float y, float z, float dt) {
    if (!skyNif_) {
        return;
    }
    skyNif_->SetTranslation(x, y, z);
    skyTime_ += dt;
    PoseTreeAt(skyNif_, skyTime_);
}
