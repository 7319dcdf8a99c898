/*
 * Turns the packed lists of a zone into a scene under the caller's root and takes that scene apart
 * again. Load stores the root, origin and portal choice, then hands the opened archive to
 * ReadLists, which fills the shared DungeonLists record, loads the templates and runs the builders
 * on them. The steps depend on that order: rooms are cloned from loaded templates and join the
 * root after their portals are built. Success is judged by the error count in the lists. Unload,
 * which the destructor runs, detaches the rooms before it releases what hangs on them.
 */
#include "game/world/dungeon/dungeon_world.h"

#include <cstring>
#include <string>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_parts.h"
#include "game/render/scene/scene_search.h"
#include "game/render/textures/texture_palettes.h"
#include "game/world/dungeon/dungeon_files.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/patches/nif_patches.h"
#include "game/world/scene/content_repairs.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/render_group.h"
#include "util/archive/archive_file.h"
#include "util/folders/data_folders.h"
#include "util/stream/text_source.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"

namespace {

constexpr int kTemplateFolder = 18;
constexpr int kFallbackTemplateFolder = 19;
constexpr int kDungeonRenderGroup = 49;
constexpr int kSkyRenderGroup = 17;

// The zone number formed by the folder's last three characters.
int ZoneNumber(const char* zoneFolder) {
    // A path of three characters or fewer is parsed whole; for a folder ending in "zone029" the
    // text parsed is "029".
    const std::size_t length = std::strlen(zoneFolder);
    return ParseInt(zoneFolder + (length > 3 ? length - 3 : 0));
}

// Hiding sets the culled flag and leaves the object in the tree; a tree without a match is left as
// it is.
void HideSwitchPart(NiAVObject* tree, const char* name, const char* parent) {
    if (NiAVObject* object = FindObjectByNamePrefix(tree, name, 0, parent)) object->SetAppCulled(true);
}

}  // namespace

cDungeon::cDungeon() : lists_(std::make_unique<DungeonLists>()) {}

cDungeon::~cDungeon() { Unload(); }

// Stops at the first step that fails and keeps what was built so far. The template and fixture
// files are parsed without a data check and a missing portals list ends the load, while the
// sector, proxy, prop and water files may be absent.
bool cDungeon::ReadLists(ArchiveFile& archive) {
    DungeonLists& lists = *lists_;
    auto entry = [&archive](const char* name) { return std::make_unique<TextSource>(name, &archive, false, ""); };
    auto place = entry("dungeon.place");
    auto chunk = entry("dungeon.chunk");
    auto props = entry("dungeon.prop");
    auto water = entry("dungeon.water");
    auto portals = entry("portals.csv");
    auto sector = entry("sector.dat");
    auto nifProxies = entry("nifproxy.csv");
    auto textureProxies = entry("texproxy.csv");
    auto waterLinks = entry("dungeon.water.csv");

    DungeonSector settings;
    // Without sector data the defaults of DungeonSector stay in force.
    if (sector->HasData()) ReadDungeonSector(*sector, settings);
    gb11Alpha_ = settings.gb11Alpha != 0;
    if (nifProxies->HasData()) LoadTemplateProxyFile(*nifProxies, lists);
    if (textureProxies->HasData()) LoadTextureProxyFile(*textureProxies, lists);
    if (!LoadTemplateFile(*chunk, lists) || !LoadFixturesFile(*place, lists)) return false;
    if (props->HasData()) LoadPropsFile(*props, lists);
    if (water->HasData()) LoadWaterFile(*water, lists);
    // The portals list is required even when buildPortals_ is false. A missing list returns
    // without an error text, so Load adds the error itself.
    if (!portals->HasData() || !LoadPortalsFile(*portals, lists)) return false;
    applyFix_ = settings.applyFix != 0;
    materialEmittance_ = settings.materialEmittance != 0;
    vertexEmittance_ = settings.vertexEmittance != 0;
    if (settings.skyNif[0] != '\0') LoadSkyNif(settings.skyNif);
    // The template nodes must exist before the builders run, because the rooms are cloned from
    // them.
    if (!LoadFixtureTemplates()) return false;
    BuildRooms();
    BuildProps();
    BuildWaterPlanes();
    if (buildPortals_) BuildPortals();
    // Attaching comes after the portals are built, since a portal change in an attached room
    // refreshes the bounds up to the root.
    AttachRooms();
    // The link file may be absent, but one that is present and cannot be read fails the load,
    // although the rooms already hang under the root.
    if (waterLinks->HasData() && !LoadWaterPlaneLinks(*waterLinks, lists)) return false;
    LinkRooms();
    for (int d = 0; d < lists.roomCount; ++d) {
        if (lists.rooms[d].room != nullptr) NumberAnimNodes(lists.rooms[d].room, 1);
    }
    return true;
}

bool cDungeon::Load(const char* zoneFolder, NiNode* rootNode, bool buildPortals, float originX, float originY) {
    lists_->errorCount = 0;
    loaded_ = false;
    // These members are set before ReadLists because the builders it calls take no such
    // parameters.
    root_ = rootNode;
    originX_ = originX;
    originY_ = originY;
    buildPortals_ = buildPortals;
    char archivePath[kDungeonPathSize + 16];
    // The number is padded to three digits, so 29 gives "DAT029.MPK".
    FormatBounded(archivePath, sizeof archivePath, "%s/DAT%03d.MPK", zoneFolder, ZoneNumber(zoneFolder));
    ArchiveFile archive;
    archive.Open(archivePath, false);
    // A load that stops without a text of its own (no portals list, a
    // template pack that did not open) still counts as one error.
    if (!ReadLists(archive) && lists_->errorCount == 0) ++lists_->errorCount;
    // The count decides, not the result of ReadLists, so an error recorded by a step that let the
    // load go on still makes it fail.
    loaded_ = lists_->errorCount == 0;
    return loaded_;
}

bool cDungeon::LoadFixtureTemplates() {
    for (int i = 0; i < lists_->templateCount; ++i) {
        if (!LoadTemplate(i)) return false;
    }
    return true;
}

// Leaves a wrapper node in the template record, with the loaded object as its child. Every failure
// returns before entry.node is assigned, so a failed template keeps the node value it had.
bool cDungeon::LoadTemplate(int index) {
    DungeonTemplate& entry = lists_->templates[index];
    std::string packPath = entry.packPath;
    ArchiveFile pack;
    if (!pack.Open(packPath.c_str(), false)) {
        // The second attempt keeps just the name part of the listed path and looks in the fallback
        // folder. packPath is overwritten as well, so that ApplyNifPatches later receives the path
        // that really opened.
        NiPathParts parts;
        parts.Split(entry.packPath);
        packPath = std::string(GetFolderName(kFallbackTemplateFolder)) + "/" + parts.m_acName + ".npk";
        if (!pack.Open(packPath.c_str(), false)) return false;
    }
    if (!pack.HasEntry(entry.entryName)) {
        AddDungeonError(*lists_, "_LoadFixtureTemplates (stream) - Couldn't load \"%s\" from packfile!",
                        entry.entryName);
        return false;
    }
    std::uint32_t size = 0;
    const std::uint8_t* data = pack.ReadEntry(entry.entryName, &size);
    NiObjectStream stream;
    PrepareNifStream(0, stream);
    NiAVObject* top = nullptr;
    if (data != nullptr && stream.LoadBuffer(reinterpret_cast<const char*>(data), size)) {
        // The first top object that is a node or a geometry wins and others are passed over.
        // Testing for these two types is also what makes the static_cast valid.
        for (std::uint32_t i = 0; i < stream.GetTopCount() && top == nullptr; ++i) {
            NiObject* object = stream.GetTopObject(i);
            if (NiDynamicCast<NiNode>(object) != nullptr || NiDynamicCast<NiGeometry>(object) != nullptr) {
                top = static_cast<NiAVObject*>(object);
            }
        }
    }
    if (top == nullptr) {
        AddDungeonError(*lists_, "_LoadFixtureTemplates (stream) - Load for \"%s\" failed!", entry.entryName);
        return false;
    }
    pack.Close();
    top->SetName(entry.entryName);
    char name[32];
    FormatBounded(name, sizeof name, "fixture_template %03d", index);
    // The wrapper gives the steps below a node to work on even when the loaded object is a bare
    // geometry. Index 7 is named "fixture_template 007".
    entry.node = new NiNode;
    entry.node->SetName(name);
    entry.node->AddChild(top);

    NiObjectNET::SetCloneNameMode(1);
    ApplyNifPatches(packPath.c_str(), entry.node);
    // Recorded once from the patched tree, so that the answer is at hand without walking the names
    // again for a placement.
    entry.distanceFade = HasDistanceFade(entry.node);
    for (const char* part : {"Attachpoints", "Bounding", "Collidee", "pickee"}) {
        HideSwitchPart(entry.node, part, "dungswitch");
    }
    // "Collidee" is looked for under this second switch too; a template that lacks one of the
    // switches is simply not changed by that call.
    HideSwitchPart(entry.node, "Collidee", "collisionswitch");
    FixContentTextures(entry.node);
    RemoveAmbientLights(entry.node);
    SetRenderGroupRecursive(entry.node, kDungeonRenderGroup);
    return true;
}

// The sky is optional: every failure here returns without recording an error, so the zone still
// loads and skyNif_ keeps its value. A name "sky1" means entry "sky1.nif" in pack "sky1.npk".
void cDungeon::LoadSkyNif(const char* name) {
    ArchiveFile pack;
    const std::string folder = GetFolderName(kTemplateFolder);
    if (!pack.Open((folder + "/" + name + ".npk").c_str(), false)) return;
    const std::string entryName = std::string(name) + ".nif";
    std::uint32_t size = 0;
    const std::uint8_t* data = pack.HasEntry(entryName.c_str()) ? pack.ReadEntry(entryName.c_str(), &size) : nullptr;
    NiObjectStream stream;
    if (data == nullptr || !stream.LoadBuffer(reinterpret_cast<const char*>(data), size) ||
        stream.GetTopCount() == 0) {
        return;
    }
    // Unlike LoadTemplate, this considers the first top object and does not search the later ones.
    auto* sky = NiDynamicCast<NiAVObject>(stream.GetTopObject(0));
    if (sky == nullptr) return;
    SetRenderGroupRecursive(sky, kSkyRenderGroup);
    sky->SetName(name);
    skyNif_ = sky;
}

// Copes with a load that stopped partway, since rooms, portals, groups and the root are tested for
// null. The list records and their counts stay; the scene objects they refer to are released.
void cDungeon::Unload() {
    DungeonLists& lists = *lists_;
    // The rooms leave the root first: every change of a room's portals
    // refreshes the bounds up to the root, which spans every room.
    for (int d = 0; d < lists.roomCount; ++d) {
        if (lists.rooms[d].room != nullptr && root_ != nullptr) root_->RemoveChild(lists.rooms[d].room);
    }
    // GetRoomNode must still find both rooms of a portal, so this loop runs before the records
    // below give up their rooms.
    for (int p = 0; p < lists.portalCount; ++p) {
        DungeonPortal& portal = lists.portals[p];
        if (portal.portal == nullptr) continue;
        if (NiRoom* from = GetRoomNode(portal.fromRoom)) from->RemoveExitPortal(portal.portal);
        if (NiRoom* to = GetRoomNode(portal.toRoom)) to->RemoveEntryPortal(portal.portal);
        portal.portal = nullptr;
    }
    // The picker is emptied first so that it keeps no targets or results from rooms that are about
    // to go.
    roomPicker_.m_kTargets.clear();
    roomPicker_.ClearResults();
    DistanceFadeRegister* fade = GetDistanceFadeRegister();
    for (int d = 0; d < lists.roomCount; ++d) {
        DungeonPlacement& room = lists.rooms[d];
        room.floorPicker.reset();
        room.collideePicker.reset();
        if (room.collisionGroup != nullptr) room.collisionGroup->RemoveAll();
        if (room.cameraCollisionGroup != nullptr) room.cameraCollisionGroup->RemoveAll();
        room.collisionGroup.reset();
        room.cameraCollisionGroup.reset();
        // Entries are matched by owner pointer, so this must be the node the tree was registered
        // under. A null register has already taken its entries with it.
        if (room.distanceFadeRegistered && fade != nullptr) fade->UnregisterOwner(room.frameNode);
        room.waterRoot = nullptr;
        room.room = nullptr;
    }
    for (int i = 0; i < lists.templateCount; ++i) lists.templates[i].node = nullptr;
    for (int w = 0; w < lists.waterPlaneCount; ++w) {
        lists.waterPlanes[w].surface = nullptr;
        lists.waterPlanes[w].node = nullptr;
    }
    skyNif_ = nullptr;
    // Updates the root once more without its rooms, while root_ still refers to it.
    if (root_ != nullptr) root_->RunUpdate(0.0f, false);
    root_ = nullptr;
}
