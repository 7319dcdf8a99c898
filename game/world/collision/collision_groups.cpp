/*
 * Sweeps the player and a camera probe against collision groups and turns the contacts into a
 * slide or a shortest free time. SweepPlayer stores the move and runs the groups, whose callback
 * fills the contact list that ResolvePlayerContacts and CheckBoundaryContacts then read.
 * ProbeCamera works the same way but keeps only the earliest contact time. All of it shares one
 * state, which CreateCollisionGroups makes and DestroyCollisionGroups drops. On terrain the state
 * owns its world and camera groups; indoors it borrows those of the player's place, so they must
 * be refreshed as the player moves.
 */
#include "game/world/collision/collision_groups.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/collision/ni_collision_intersect.h"
#include "engine/collision/group/ni_collision_group.h"
#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/collision/boundary_walls.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/zones/zone_cells.h"

namespace {

// Removes slightly more than the part of the move that runs into the surface, so the slide leaves
// it a little.
constexpr float kSlideFactor = 1.02f;
// A slide that runs into another surface by no more than this counts as rounding error, not as
// blocked.
constexpr float kSlideTolerance = -0.00001f;
constexpr float kBoundaryShortening = 0.99f;
constexpr float kFigureHalfWidth = 14.0f;
constexpr float kFigureHalfHeight = 24.0f;
constexpr float kFigureDrop = 56.0f;
constexpr float kProbeHalfSize = 10.0f;

// One surface the player's move runs into. The normal has unit length and d, the move's dot
// product with it, is negative. The node is not owned, so read contacts before the scene drops
// objects.
struct Contact {
    NiAVObject* node;
    NiVec3 normal;
    float d;
};

// The world (A) and camera (B) groups are the terrain world's own, or the
// indoor world's for the player's part of it; the player group (C) is ours.
struct CollisionState {
    // Set only on terrain. A null here is how ForgetLentCollisionGroups knows that the two
    // pointers below are borrowed.
    std::unique_ptr<NiCollisionGroup> ownWorld;
    std::unique_ptr<NiCollisionGroup> ownCamera;
    NiCollisionGroup* world = nullptr;
    NiCollisionGroup* camera = nullptr;
    NiCollisionGroup player;
    ObjectRef<NiAVObject> playerNode;
    ObjectRef<NiAVObject> probe;
    NiVec3 move;
    NiVec3 probeMove;
    std::vector<Contact> contacts;
};

// The collision callbacks receive only the hit record, so they reach the state through this
// function. A null state means no groups exist.
std::unique_ptr<CollisionState>& State() {
    static std::unique_ptr<CollisionState> state;
    return state;
}

// The smallest contact time seen by the probe, as a fraction of its move; 1 means the whole way is
// free. It lives outside the state and so outlasts it.
float& ProbeMinimum() {
    static float minimum = 1.0f;
    return minimum;
}

void AddCollidee(NiCollisionGroup* group, NiAVObject* object) {
    // Indoors there may be no group at the player's place, and the object is then left out.
    if (group == nullptr) {
        return;
    }
    NiCollisionHelpers::CreateWorldVertices(object);
    group->AddCollidee(object, true, -1, 1);
}

void RemoveFrom(NiCollisionGroup* group, NiAVObject* object) {
    if (group != nullptr) {
        group->RemoveObject(object);
    }
}

// The side of a contact record that is not the given node. The engine keeps
// the normals in the order of the group's records (roots) while the touching
// objects may come in either order, so each is chosen by its own pair.
void OtherSide(const NiCollisionIntersect& hit, const NiAVObject* self, NiAVObject*& other, NiVec3& normal) {
    other = hit.m_pkObject0 == self ? hit.m_pkObject1 : hit.m_pkObject0;
    normal = hit.m_pkRoot0 == self ? hit.m_kNormal1 : hit.m_kNormal0;
}

int PlayerContact(NiCollisionIntersect& hit) {
    CollisionState* state = State().get();
    if (state == nullptr) {
        return 0;
    }
    NiAVObject* other = nullptr;
    NiVec3 normal;
    OtherSide(hit, state->playerNode, other, normal);
    // A normal of zero length gives no direction to slide along, so the contact is dropped.
    if (normal.Unitize() == 0.0f) {
        return 0;
    }
    const float d = state->move.Dot(normal);
    // A move along or away from the surface has d of 0 or more and is no obstacle. Contacts past
    // the limit are dropped, which bounds the pairwise test in ResolvePlayerContacts.
    if (d < 0.0f && state->contacts.size() < static_cast<std::size_t>(kMaxPlayerContacts)) {
        state->contacts.push_back({other, normal, d});
    }
    return 0;
}

int ProbeContact(NiCollisionIntersect& hit) {
    CollisionState* state = State().get();
    if (state == nullptr) {
        return 0;
    }
    NiAVObject* other = nullptr;
    NiVec3 normal;
    OtherSide(hit, state->probe, other, normal);
    // Only the sign of the product matters, so the normal needs no unit length here. Surfaces the
    // probe is leaving do not shorten its way.
    if (state->probeMove.Dot(normal) < 0.0f && hit.m_fTime < ProbeMinimum()) {
        ProbeMinimum() = hit.m_fTime;
    }
    return 0;
}

// Reuses the object's collision data when it has some, so a callback set on it earlier is kept,
// and replaces only the box.
void GiveBox(NiAVObject* object, const NiVec3& extents, const NiVec3& centre) {
    NiCollisionData* data = NiCollisionData::FromObject(object);
    if (data == nullptr) {
        data = new NiCollisionData(object);
    }
    data->SetModelABV(new NiBoxBV(extents, centre, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
}

const char* NameOf(const NiAVObject* object) { return object != nullptr && object->GetName() != nullptr ? object->GetName() : ""; }

}  // namespace

// Any earlier state is replaced without taking the player or probe out of borrowed groups, so
// DestroyCollisionGroups has to run first. Indoors the world and camera groups stay null until the
// first refresh.
int CreateCollisionGroups() {
    if (WorldKind() == kNoWorld) {
        return 0;
    }
    State() = std::make_unique<CollisionState>();
    if (WorldKind() == kTerrainWorld) {
        State()->ownWorld = std::make_unique<NiCollisionGroup>();
        State()->ownCamera = std::make_unique<NiCollisionGroup>();
        State()->world = State()->ownWorld.get();
        State()->camera = State()->ownCamera.get();
    }
    ProbeMinimum() = 1.0f;
    return 1;
}

// Only swaps the two pointers; the player and probe are not moved between groups. Use
// RefreshPlayerCollision once they are registered. Terrain keeps its own groups and returns 0.
int RefreshWorldCollisionGroups(float x, float y, float z) {
    CollisionState* state = State().get();
    if (state == nullptr) {
        return 0;
    }
    switch (WorldKind()) {
        case kCityWorld:
            state->world = WldCityGetFirstCollisionGroupAt(x, y, z);
            state->camera = WldCityGetSecondCollisionGroupAt(x, y, z);
            return 1;
        case kDungeonWorld:
            state->world = WldDungeonGetCollisionGroupAt(x, y, z);
            state->camera = WldDungeonGetCameraCollisionGroupAt(x, y, z);
            return 1;
        case kSkyCityWorld:
            state->world = WldSkyCityGetFirstCollisionGroupAt(x, y, z);
            state->camera = WldSkyCityGetSecondCollisionGroupAt(x, y, z);
            return 1;
        default:
            return 0;
    }
}

void RefreshPlayerCollision(NiAVObject* figureRoot, float x, float y, float z) {
    if (State() == nullptr) {
        return;
    }
    // Removing the probe clears the state's reference, so this copy keeps it alive and lets it be
    // added again below.
    const ObjectRef<NiAVObject> probe = State()->probe;
    // The player and probe must leave the old groups while the state still points to them; after
    // the refresh those groups can no longer be reached from here and would keep both as
    // colliders.
    UnregisterPlayerNode(State()->playerNode);
    RemoveCameraProbe();
    RefreshWorldCollisionGroups(x, y, z);
    RegisterPlayerNode(figureRoot);
    AddCameraProbe(probe);
}

// For use when the indoor world takes its groups away: the pointers are dropped without touching
// the groups. On terrain nothing happens, since the state owns its groups.
void ForgetLentCollisionGroups() {
    if (CollisionState* state = State().get(); state != nullptr && state->ownWorld == nullptr) {
        state->world = nullptr;
        state->camera = nullptr;
    }
}

NiAVObject* RegisteredPlayerNode() { return State() != nullptr ? State()->playerNode.Get() : nullptr; }

void DestroyCollisionGroups() {
    if (CollisionState* state = State().get()) {
        // The indoor worlds' groups outlive the zone's use of them: leave them
        // without our player node and probe.
        if (state->playerNode != nullptr) {
            RemoveFrom(state->world, state->playerNode);
        }
        if (state->probe != nullptr) {
            RemoveFrom(state->camera, state->probe);
        }
    }
    State().reset();
}

// A null figure changes nothing, so the earlier player stays registered. Otherwise at most one
// node is the player, and it joins two groups: the world group, which may be missing or change
// with the place, and the state's own player group, which stays.
void RegisterPlayerNode(NiAVObject* figureRoot) {
    if (State() == nullptr || figureRoot == nullptr) {
        return;
    }
    UnregisterPlayerNode(State()->playerNode);
    State()->playerNode = figureRoot;
    NiCollisionData* data = NiCollisionData::FromObject(figureRoot);
    if (data == nullptr) {
        data = new NiCollisionData(figureRoot);
    }
    data->SetCollideCallback(PlayerContact);
    if (State()->world != nullptr) {
        State()->world->AddCollider(figureRoot, true, -1, 1);
    }
    State()->player.AddCollider(figureRoot, true, -1, 1);
}

void UnregisterPlayerNode(NiAVObject* figureRoot) {
    // A figure other than the registered one is ignored, so a late call for an old figure cannot
    // remove the current player.
    if (State() == nullptr || figureRoot == nullptr || State()->playerNode != figureRoot) {
        return;
    }
    RemoveFrom(State()->world, figureRoot);
    State()->player.RemoveObject(figureRoot);
    State()->playerNode = nullptr;
}

void AddCameraProbe(NiAVObject* probe) {
    if (State() == nullptr || probe == nullptr) {
        return;
    }
    RemoveCameraProbe();
    GiveBox(probe, {kProbeHalfSize, kProbeHalfSize, kProbeHalfSize}, {0, 0, 0});
    SetCollisionMode(probe, kCollideNone);
    NiCollisionData::FromObject(probe)->SetCollideCallback(ProbeContact);
    // The probe is remembered even without a camera group, so that RefreshPlayerCollision can add
    // it once there is one.
    State()->probe = probe;
    if (State()->camera != nullptr) {
        State()->camera->AddCollider(probe, true, -1, 1);
    }
}

void RemoveCameraProbe() {
    if (State() != nullptr && State()->probe != nullptr) {
        RemoveFrom(State()->camera, State()->probe);
        State()->probe = nullptr;
    }
}

// Indoors the object joins only the groups of the current place. A later refresh carries over the
// player and probe, not the collidees added here.
void AddWorldCollidee(NiAVObject* collidee) {
    if (State() == nullptr || collidee == nullptr) {
        return;
    }
    AddCollidee(State()->world, collidee);
    AddCollidee(State()->camera, collidee);
}

void RemoveWorldCollidee(NiAVObject* collidee) {
    if (State() != nullptr && collidee != nullptr) {
        RemoveFrom(State()->world, collidee);
        RemoveFrom(State()->camera, collidee);
    }
}

void AddFixtureNode(NiAVObject* fixture) {
    if (fixture != nullptr && fixture->GetParent() != nullptr) {
        AddWorldCollidee(fixture);
    }
}

void RemoveFixtureNode(NiAVObject* fixture) {
    if (WorldKind() == kTerrainWorld) {
        RemoveWorldCollidee(fixture);
    }
}

// Jump quads go into the player group, so they stay in force when the world group is swapped and
// the camera probe does not meet them.
void AddJumpQuad(int zone, int i) {
    if (NiAVObject* quad = GetZoneJumpQuad(zone, i); State() != nullptr && quad != nullptr) {
        AddCollidee(&State()->player, quad);
    }
}

void RemoveJumpQuad(int zone, int i) {
    if (NiAVObject* quad = GetZoneJumpQuad(zone, i); State() != nullptr && quad != nullptr) {
        State()->player.RemoveObject(quad);
    }
}

void AddBoundaryWall(int zone, int line, int wall) {
    if (NiAVObject* node = GetBoundaryWall(zone, line, wall); State() != nullptr && node != nullptr) {
        AddCollidee(State()->world, node);
    }
}

void RemoveBoundaryWall(int zone, int line, int wall) {
    if (NiAVObject* node = GetBoundaryWall(zone, line, wall); State() != nullptr && node != nullptr) {
        RemoveFrom(State()->world, node);
    }
}

void RefreshFixtureCollision(NiAVObject* fixture, bool update) {
    if (fixture == nullptr) {
        return;
    }
    SetCollisionModeRecursive(fixture);
    if (update) {
        RefreshSceneObject(fixture);
    }
}

void RegisterFigureCollision(NiAVObject* figure, int, float height, int, bool riding) {
    if (figure == nullptr) {
        return;
    }
    const float lift = riding ? 0.0f : height;
    // With a height of 80 the box centre is at z = 80 - 56 = 24; when riding, the height is left
    // out and it is at -56.
    GiveBox(figure, {kFigureHalfWidth, kFigureHalfWidth, kFigureHalfHeight}, {0.0f, 0.0f, lift - kFigureDrop});
    SetCollisionMode(figure, kCollideNone);
    RefreshSceneObject(figure);
}

// Takes the target in world coordinates and tests the way there without moving the player. A
// result of 1 says only that the sweep ran; ResolvePlayerContacts tells whether something was hit.
int SweepPlayer(float x, float y, float z) {
    CollisionState* state = State().get();
    if (state == nullptr || state->playerNode == nullptr) {
        return 0;
    }
    const WorldOrigin& origin = CurrentWorldOrigin();
    const NiVec3 at = state->playerNode->GetLocalTransform().m_kTranslate;
    // Scene z is world z negated. With the origin at (1000, 0) and the node at (10, 0, -50), the
    // target (1020, 0, 50) gives the move (10, 0, 0).
    state->move = {x - origin.x - at.x, y - origin.y - at.y, -z - at.z};
    NiCollisionData* data = NiCollisionData::FromObject(state->playerNode);
    // The velocity is the whole move, so testing over a time of 1 covers exactly the way to the
    // target.
    data->SetLocalVelocity(state->move);
    data->SetWorldVelocity(state->move);
    state->contacts.clear();
    state->playerNode->RunUpdate(0.0f, false);
    // The player group runs first, so its contacts take the first places in the limited list and
    // are tried first as slides.
    for (NiCollisionGroup* group : {&state->player, state->world}) {
        if (group == nullptr) {
            continue;
        }
        group->RefreshColliderBounds();
        group->TestCollisions(1.0f);
    }
    return 1;
}

// Returns 0 without contacts, the contact count with a usable slide, or the negated count when no
// slide is free. The slide is zero in the first and last case, so the result must be checked
// before it is used. The jump and climb outputs are written only on a matching name, so the caller
// sets them beforehand.
int ResolvePlayerContacts(float* dx, float* dy, float* dz, int* jump, int* climb) {
    const auto output = [&](const NiVec3& slide) {
        if (dx != nullptr) *dx = slide.x;
        if (dy != nullptr) *dy = slide.y;
        if (dz != nullptr) *dz = -slide.z;
    };
    output({});
    CollisionState* state = State().get();
    if (state == nullptr || state->contacts.empty()) {
        return 0;
    }
    for (const Contact& contact : state->contacts) {
        const char* name = NameOf(contact.node);
        // Exactly "jump" and three more characters: "jump012" gives 12. With several such contacts
        // the last one wins.
        if (std::strlen(name) == 7 && std::strncmp(name, "jump", 4) == 0 && jump != nullptr) {
            *jump = std::atoi(name + 4);
        }
        // "sclimb" also contains "climb", so it has to be tested first.
        if (climb != nullptr && std::strstr(name, "sclimb") != nullptr) {
            *climb = kWallClimb;
        } else if (climb != nullptr && std::strstr(name, "climb") != nullptr) {
            *climb = kClimb;
        }
    }
    const std::vector<Contact>& contacts = state->contacts;
    const int count = static_cast<int>(contacts.size());
    for (const Contact& candidate : contacts) {
        // For the move (-10, 5, 0) against the normal (1, 0, 0), d is -10 and the slide is (-10 +
        // 10.2, 5, 0) = (0.2, 5, 0).
        const NiVec3 slide = state->move - candidate.normal * (kSlideFactor * candidate.d);
        bool free = true;
        for (const Contact& other : contacts) {
            // A second contact with the same wall passes, as the slide points slightly away from
            // it. In a corner with normals (1, 0, 0) and (0, 1, 0), the move (-10, -10, 0) slides
            // to (0.2, -10, 0), which runs into the other wall; both candidates fail and the
            // result is -2.
            if (&other != &candidate && slide.Dot(other.normal) < kSlideTolerance) {
                free = false;
                break;
            }
        }
        if (free) {
            output(slide);
            return count;
        }
    }
    return -count;
}

// Both conditions must hold but may come from different contacts: one with an object named
// "boundary", and one that takes more than a hundredth off the move.
bool CheckBoundaryContacts() {
    const CollisionState* state = State().get();
    if (state == nullptr) {
        return false;
    }
    bool boundary = false;
    bool shortened = false;
    const float moveLength = state->move.Length();
    for (const Contact& contact : state->contacts) {
        boundary = boundary || std::strcmp(NameOf(contact.node), "boundary") == 0;
        // For a move of length 10, a d of -1 leaves about 9.95 and is a mere graze, while -2
        // leaves about 9.80, below the limit of 9.9.
        shortened = shortened || (state->move - contact.normal * contact.d).Length() < kBoundaryShortening * moveLength;
    }
    return boundary && shortened;
}

float& CameraContactMinimum() { return ProbeMinimum(); }

// The result is read through CameraContactMinimum, which a probe can only lower: the caller sets
// it back to 1 first, or an earlier, nearer contact stays in force. A value of 0.4 afterwards
// means the way is free for 40 percent of the move.
int ProbeCamera(const NiVec3& from, const NiVec3& to) {
    CollisionState* state = State().get();
    if (state == nullptr || state->probe == nullptr || state->camera == nullptr) {
        return 0;
    }
    state->probe->SetTranslation(from.x, from.y, from.z);
    state->probeMove = {to.x - from.x, to.y - from.y, -(to.z - from.z)};
    NiCollisionData* data = NiCollisionData::FromObject(state->probe);
    data->SetLocalVelocity(state->probeMove);
    data->SetWorldVelocity(state->probeMove);
    state->probe->RunUpdate(0.0f, false);
    state->camera->RefreshColliderBounds();
    state->camera->TestCollisions(1.0f);
    return 1;
}
