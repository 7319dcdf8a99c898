/*
 * Culls, loads and saves a region bounded by planes, and tests points against it. Three lists say
 * what belongs to the room: exit portals and fixtures are also its children, rebuilt from the
 * lists after a change through the add and remove methods, while entry portals are only
 * referenced. During AppendVisible the entry portals are off, so sight does not turn back through
 * them. Loading goes from ReadBody to ResolveLinks to AfterLinks, where the wall objects of older
 * files become planes; saving writes planes whatever version the room came from.
 */
#include "engine/core/portal/ni_room.h"

#include <algorithm>
#include <vector>

#include "engine/core/portal/ni_old_wall.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiRoom, NiNode)
NI_IMPLEMENT_CREATE(NiRoom)

namespace {

constexpr uint32_t kWallPlaneVersion = NiStreamVersion(5, 0, 0, 7);

// Refuses null and duplicates; false tells the caller that the list is unchanged and no rebuild is
// needed.
template <class T>
bool AddOnce(std::vector<ObjectRef<T>>& kList, T* pkObject)
{
    if (!pkObject || std::find(kList.begin(), kList.end(), pkObject) != kList.end()) {
        return false;
    }
    kList.emplace_back(pkObject);
    return true;
}

template <class T>
ObjectRef<T> RemoveFrom(std::vector<ObjectRef<T>>& kList, T* pkObject)
{
    auto kIter = std::find(kList.begin(), kList.end(), pkObject);
    if (!pkObject || kIter == kList.end()) {
        return nullptr;
    }
    // This reference is taken before the erase, which may drop the last other one; the object then
    // lives on in the caller's hands.
    ObjectRef<T> spRemoved = *kIter;
    kList.erase(kIter);
    return spRemoved;
}

template <class T>
void ResolveList(NiObjectStream& kStream, std::vector<ObjectRef<T>>& kList, const char* pcReason)
{
    const std::vector<T*> kObjects = kStream.NextLinkedDistinct<T>(pcReason, kList);
    kList.insert(kList.end(), kObjects.begin(), kObjects.end());
}

template <class T>
void WriteList(NiObjectStream& kStream, const std::vector<ObjectRef<T>>& kList)
{
    kStream.Write(static_cast<uint32_t>(kList.size()));
    for (const ObjectRef<T>& spObject : kList) {
        kStream.WriteLink(spObject);
    }
}

// Lengths must be equal and each pair must match in place; distinct objects with equal content
// pass.
template <class T>
bool SameList(const std::vector<ObjectRef<T>>& kA, const std::vector<ObjectRef<T>>& kB)
{
    return std::equal(kA.begin(), kA.end(), kB.begin(), kB.end(),
                      [](const ObjectRef<T>& a, const ObjectRef<T>& b) { return a->Matches(b); });
}

}  // namespace

NiRoom::~NiRoom() = default;

void NiRoom::RebuildChildren()
{
    // The lists hold their own references, so emptying the children destroys none of the listed
    // objects. A child found in neither list is dropped.
    RemoveAllChildren();
    for (const ObjectRef<NiPortal>& spPortal : m_kExitPortals) {
        AddChild(spPortal, false);
    }
    for (const ObjectRef<NiAVObject>& spFixture : m_kFixtures) {
        AddChild(spFixture, false);
    }
}

void NiRoom::AddExitPortal(NiPortal* pkPortal)
{
    if (AddOnce(m_kExitPortals, pkPortal)) {
        RebuildChildren();
    }
}

void NiRoom::AddEntryPortal(NiPortal* pkPortal)
{
    if (AddOnce(m_kEntryPortals, pkPortal)) {
        RebuildChildren();
    }
}

void NiRoom::AddFixture(NiAVObject* pkFixture)
{
    if (AddOnce(m_kFixtures, pkFixture)) {
        RebuildChildren();
    }
}

ObjectRef<NiPortal> NiRoom::RemoveExitPortal(NiPortal* pkPortal)
{
    ObjectRef<NiPortal> spRemoved = RemoveFrom(m_kExitPortals, pkPortal);
    if (spRemoved) {
        RebuildChildren();
    }
    return spRemoved;
}

ObjectRef<NiPortal> NiRoom::RemoveEntryPortal(NiPortal* pkPortal)
{
    ObjectRef<NiPortal> spRemoved = RemoveFrom(m_kEntryPortals, pkPortal);
    if (spRemoved) {
        RebuildChildren();
    }
    return spRemoved;
}

bool NiRoom::ContainsPoint(const NiVec3& kPoint) const
{
    // A distance of 0 still counts as inside, and a room without walls contains every point.
    return std::none_of(m_kWalls.begin(), m_kWalls.end(),
                        [&](const Wall& kWall) { return kWall.m_kWorldPlane.Distance(kPoint) < 0.0f; });
}

void NiRoom::AppendVisible(NiCamera& kCamera)
{
    // Portals can lead back here while the room is still being visited; a second entry would also
    // overwrite m_kSavedStates with the switched-off states.
    if (m_bInUse) {
        return;
    }
    m_bInUse = true;
    m_kSavedStates.resize(m_kEntryPortals.size());
    for (size_t i = 0; i < m_kEntryPortals.size(); ++i) {
        // Saving the state keeps a portal that was already inactive from being switched on
        // afterwards.
        m_kSavedStates[i] = m_kEntryPortals[i]->GetActive() ? 1 : 0;
        m_kEntryPortals[i]->SetActive(false);
    }
    NiNode::AppendVisible(kCamera);
    for (size_t i = 0; i < m_kEntryPortals.size(); ++i) {
        m_kEntryPortals[i]->SetActive(m_kSavedStates[i] != 0);
    }
    m_bInUse = false;
}

void NiRoom::ComputeWorldTransform()
{
    NiAVObject::ComputeWorldTransform();
    const NiXform kWorld = GetWorldTransform();
    for (Wall& kWall : m_kWalls) {
        kWall.m_kWorldPlane.Transform(kWall.m_kModelPlane, kWorld);
    }
}

void NiRoom::BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative)
{
    NiMat3x3 kMatrix;
    NiVec3 kOffset;
    BakeInModelSpace(kRotate, kTranslate, bRelative, kMatrix, kOffset);
    NiMat3x3 kInverse;
    // Normals need the inverse transpose to stay perpendicular to their planes when the matrix is
    // not a pure rotation.
    kMatrix.Invert(kInverse);
    for (Wall& kWall : m_kWalls) {
        kWall.m_kModelPlane.m_kNormal = kInverse.TransposeApply(kWall.m_kModelPlane.m_kNormal);
        // Uses the new normal: points move by kOffset, so the constant grows by their shift along
        // it. Normal (1, 0, 0), constant 3 and offset (2, 0, 0) give 5.
        kWall.m_kModelPlane.m_fConstant += kWall.m_kModelPlane.m_kNormal.Dot(kOffset);
    }
    NiNode::BakeTransform(kRotate, kTranslate, bRelative);
}

void NiRoom::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    // Older files store walls as linked objects, resolved and converted later; the three lists
    // after them are entry portals, exit portals and fixtures.
    if (kStream.GetFileVersion() >= kWallPlaneVersion) {
        uint32_t uiWalls = 0;
        if (kStream.ReadCount(uiWalls, 16)) {
            for (uint32_t i = 0; i < uiWalls; ++i) {
                NiPlaneEq kPlane;
                kPlane.Read(kStream);
                AddWall(kPlane);
            }
        }
    } else {
        kStream.ReadLinkList();
    }
    kStream.ReadLinkList();
    kStream.ReadLinkList();
    kStream.ReadLinkList();
}

void NiRoom::ResolveLinks(NiObjectStream& kStream)
{
    NiNode::ResolveLinks(kStream);
    // Lists must be taken in the order ReadBody read them, so the old wall list comes first.
    if (kStream.GetFileVersion() < kWallPlaneVersion) {
        const uint32_t uiCount = kStream.NextLinkCount();
        for (uint32_t i = 0; i < uiCount; ++i) {
            // A wall link to another kind of object is skipped without failing the load.
            if (NiObject* pkLinked = kStream.NextLinkedObject(); NiIsKindOf(&NiAVObject::ms_kClassInfo, pkLinked)) {
                m_kOldWalls.emplace_back(static_cast<NiAVObject*>(pkLinked));
            }
        }
    }
    ResolveList(kStream, m_kEntryPortals, "a room's entry link names an object of another class");
    ResolveList(kStream, m_kExitPortals, "a room's exit link names an object of another class");
    ResolveList(kStream, m_kFixtures, "a room's fixture link names an object of another class");
}

bool NiRoom::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiNode::EnlistLinked(kStream)) {
        return false;
    }
    for (const auto& spPortal : m_kEntryPortals) {
        spPortal->EnlistLinked(kStream);
    }
    for (const auto& spPortal : m_kExitPortals) {
        spPortal->EnlistLinked(kStream);
    }
    for (const auto& spFixture : m_kFixtures) {
        spFixture->EnlistLinked(kStream);
    }
    return true;
}

void NiRoom::AfterLinks(NiObjectStream& kStream)
{
    NiNode::AfterLinks(kStream);
    // Exit portals and fixtures are the room's children; held any other way
    // they could hold the room itself.
    auto NotChild = [this](const NiAVObject* pkObject) { return pkObject->GetParent() != this; };
    if (std::any_of(m_kExitPortals.begin(), m_kExitPortals.end(), NotChild) ||
        std::any_of(m_kFixtures.begin(), m_kFixtures.end(), NotChild)) {
        kStream.Fail("a room lists an exit portal or fixture that is not its child");
        return;
    }
    for (const ObjectRef<NiAVObject>& spOld : m_kOldWalls) {
        if (const auto* pkWall = NiDynamicCast<NiOldWall>(spOld.Get())) {
            NiPlaneEq kPlane;
            // The wall's local transform takes its plane into the room's model space, the space
            // AddWall expects.
            kPlane.Transform(pkWall->GetModelPlane(), pkWall->GetLocalTransform());
            AddWall(kPlane);
        }
    }
    m_kOldWalls.clear();
}

void NiRoom::DetachLinks()
{
    NiNode::DetachLinks();
    m_kOldWalls.clear();
    m_kEntryPortals.clear();
    m_kExitPortals.clear();
    m_kFixtures.clear();
}

void NiRoom::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    // Same order as ReadBody: walls, entries, exits, fixtures. World planes are not saved, since
    // ComputeWorldTransform derives them.
    kStream.Write(GetWallCount());
    for (const Wall& kWall : m_kWalls) {
        kWall.m_kModelPlane.Write(kStream);
    }
    WriteList(kStream, m_kEntryPortals);
    WriteList(kStream, m_kExitPortals);
    WriteList(kStream, m_kFixtures);
}

bool NiRoom::Matches(const NiObject* pkOther) const
{
    if (!NiNode::Matches(pkOther)) {
        return false;
    }
    const auto* pkRoom = static_cast<const NiRoom*>(pkOther);
    // Only model planes are compared, so where the room stands in the world plays no part in this
    // wall test.
    return std::equal(m_kWalls.begin(), m_kWalls.end(), pkRoom->m_kWalls.begin(), pkRoom->m_kWalls.end(),
                      [](const Wall& a, const Wall& b) { return a.m_kModelPlane.Equals(b.m_kModelPlane); }) &&
           SameList(m_kEntryPortals, pkRoom->m_kEntryPortals) && SameList(m_kExitPortals, pkRoom->m_kExitPortals) &&
           SameList(m_kFixtures, pkRoom->m_kFixtures);
}
