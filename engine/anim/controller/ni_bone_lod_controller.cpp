/*
 * Switches a figure between levels by changing flag bits on bones and shapes and by handing shapes
 * the skin instance of the chosen level. SetLOD does all the switching; the lists it works on come
 * from SetLevels, from a stream or from a copy. Loading goes through ReadBody, ResolveLinks and
 * AfterLinks in that order, and copying through MakeCopy and then FixCopy. Both routes first carry
 * the level as a bare number and apply it through ApplyStoredLevel once the object pointers are in
 * place.
 */
#include "engine/anim/controller/ni_bone_lod_controller.h"

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

NI_IMPLEMENT_CLASS(NiBoneLODController, NiTimeController)
NI_IMPLEMENT_CREATE(NiBoneLODController)

namespace {

constexpr uint16_t kHidden = 0x0001;
constexpr uint16_t kSelectiveUpdate = 0x0002;

// Sets one group of flag bits and clears another, leaving the rest alone; a bit in both groups
// ends up cleared. Hiding a shape with flags 0x0006 gives (0x0006 | 0x0001) & ~0x0002 = 0x0005.
// Null objects are skipped, so the sets may hold null entries.
void SetFlagBits(NiAVObject* pkObject, uint16_t usSet, uint16_t usClear)
{
    if (pkObject)
        pkObject->SetFlags(static_cast<uint16_t>((pkObject->GetFlags() | usSet) & ~usClear));
}

// Lists of sets match when each set is absent in both, or present in both
// with matching entries.
template <class Set, class SameEntry>
bool SameSets(const std::vector<std::unique_ptr<Set>>& kMine, const std::vector<std::unique_ptr<Set>>& kTheirs,
              SameEntry fnSameEntry)
{
    if (kMine.size() != kTheirs.size())
        return false;
    for (size_t i = 0; i < kMine.size(); ++i) {
        const Set* pkA = kMine[i].get();
        const Set* pkB = kTheirs[i].get();
        if (!pkA || !pkB) {
            // Two absent sets match, but an absent set does not match an empty one.
            if (pkA != pkB)
                return false;
            continue;
        }
        if (pkA->size() != pkB->size())
            return false;
        for (size_t e = 0; e < pkA->size(); ++e)
            if (!fnSameEntry((*pkA)[e], (*pkB)[e]))
                return false;
    }
    return true;
}

}  // namespace

NiBoneLODController::NiBoneLODController() = default;

NiBoneLODController::~NiBoneLODController() = default;

// Replaces all level data without touching any flag on the old or new objects; a following SetLOD
// does that. The index of a bone or skin set is what SetLOD compares with the level number, so the
// order of the vectors matters.
void NiBoneLODController::SetLevels(uint32_t uiNumLODs, std::vector<BoneSet> kBoneSets,
                                    std::vector<SkinSet> kSkinSets, std::vector<NiGeometry*> kShapes)
{
    m_uiNumLODs = uiNumLODs;
    m_kBoneSets.clear();
    for (BoneSet& kSet : kBoneSets)
        m_kBoneSets.push_back(std::make_unique<BoneSet>(std::move(kSet)));
    m_kSkinSets.clear();
    for (SkinSet& kSet : kSkinSets)
        m_kSkinSets.push_back(std::make_unique<SkinSet>(std::move(kSet)));
    m_kShapes = std::move(kShapes);
    // Back to no level, so that SetLOD accepts any valid level next, even the number that was
    // active with the old sets.
    m_iLOD = -1;
}

// Bones are handled first, then every shape is hidden, and last the shapes of the chosen level are
// shown again with their skins. A refused call changes nothing.
bool NiBoneLODController::SetLOD(int32_t iLOD)
{
    // Refuses a figure without levels, the level already active and numbers outside -1 to
    // m_uiNumLODs - 1. Values below -1 are turned away before the cast to unsigned, which would
    // make them huge.
    if (m_uiNumLODs == 0 || iLOD == m_iLOD || iLOD < -1 ||
        (iLOD != -1 && static_cast<uint32_t>(iLOD) >= m_uiNumLODs))
        return false;
    for (size_t i = 0; i < m_kBoneSets.size(); ++i) {
        if (!m_kBoneSets[i])
            continue;
        // With three bone sets, level 1 clears the selective-update bit on set 0 and sets it on
        // sets 1 and 2. Level 0 sets it on all three, and -1 clears it on all three. A bone listed
        // in several sets keeps the result of the last one.
        bool bStop = iLOD != -1 && i >= static_cast<size_t>(iLOD);
        for (NiAVObject* pkBone : *m_kBoneSets[i])
            SetFlagBits(pkBone, bStop ? kSelectiveUpdate : 0, bStop ? 0 : kSelectiveUpdate);
    }
    // Hiding everything first means the previous level need not be known. A shape used in a skin
    // set must also be in m_kShapes, or a later change of level will not hide it.
    for (NiGeometry* pkShape : m_kShapes)
        SetFlagBits(pkShape, kHidden, kSelectiveUpdate);
    // A level without a skin set of its own shows no shape.
    if (iLOD != -1 && static_cast<size_t>(iLOD) < m_kSkinSets.size() && m_kSkinSets[iLOD]) {
        // The same shape can appear in the sets of several levels with a different skin instance
        // in each, so the skin is assigned anew at every switch.
        for (SkinPair& kPair : *m_kSkinSets[iLOD]) {
            SetFlagBits(kPair.m_pkShape, kSelectiveUpdate, kHidden);
            if (kPair.m_pkShape)
                kPair.m_pkShape->SetSkinInstance(kPair.m_spSkinInstance);
        }
    }
    m_iLOD = iLOD;
    return true;
}

// Levels change only through SetLOD, so passing time has no effect.
void NiBoneLODController::Update(float) {}

bool NiBoneLODController::TargetIsValid() const
{
    return GetTargetAs<NiNode>() != nullptr;
}

// Carries out a level that was only stored as a number. m_iLOD goes to -1 first, because SetLOD
// refuses the level it believes is active. If the stored level is out of range, SetLOD refuses it
// and the controller stays at -1.
void NiBoneLODController::ApplyStoredLevel()
{
    int32_t iLOD = m_iLOD;
    m_iLOD = -1;
    SetLOD(iLOD);
}

// Runs after ResolveLinks has filled the sets; applied any earlier, the level would reach no bones
// or shapes.
void NiBoneLODController::AfterLinks(NiObjectStream& kStream)
{
    NiTimeController::AfterLinks(kStream);
    ApplyStoredLevel();
}

// Copies only the numbers. The sets point at other objects, whose copies may not exist yet, so
// FixCopy fills them in.
NiObject* NiBoneLODController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiBoneLODController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_iLOD = m_iLOD;
    pkCopy->m_uiNumLODs = m_uiNumLODs;
    return pkCopy;
}

// Rebuilds the sets of the copy with pointers translated through the copy context, then applies
// the level to those objects. Nothing is done when the context has no copy of this controller.
void NiBoneLODController::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    NiObject* pkObject = nullptr;
    if (!kContext.GetAt(this, pkObject) || !pkObject)
        return;
    auto* pkCopy = static_cast<NiBoneLODController*>(pkObject);
    pkCopy->m_kBoneSets.clear();
    for (const auto& upSet : m_kBoneSets) {
        if (!upSet) {
            // Absent sets keep their place, since the position of a set is its level number.
            pkCopy->m_kBoneSets.push_back(nullptr);
            continue;
        }
        auto upCopy = std::make_unique<BoneSet>();
        for (NiAVObject* pkBone : *upSet)
            upCopy->push_back(kContext.CopyOrSame(pkBone));
        pkCopy->m_kBoneSets.push_back(std::move(upCopy));
    }
    pkCopy->m_kSkinSets.clear();
    for (const auto& upSet : m_kSkinSets) {
        if (!upSet) {
            pkCopy->m_kSkinSets.push_back(nullptr);
            continue;
        }
        auto upCopy = std::make_unique<SkinSet>();
        for (const SkinPair& kPair : *upSet) {
            SkinPair kNew;
            kNew.m_pkShape = kContext.CopyOrSame(kPair.m_pkShape);
            // The skin instance is copied here for its pair, while bones and shapes are looked up
            // in the context.
            if (kPair.m_spSkinInstance)
                kNew.m_spSkinInstance = static_cast<NiSkinInstance*>(kPair.m_spSkinInstance->MakeCopy(kContext));
            upCopy->push_back(std::move(kNew));
        }
        pkCopy->m_kSkinSets.push_back(std::move(upCopy));
    }
    pkCopy->m_kShapes.clear();
    for (NiGeometry* pkShape : m_kShapes)
        pkCopy->m_kShapes.push_back(kContext.CopyOrSame(pkShape));
    pkCopy->ApplyStoredLevel();
}

// Reads the numbers and creates the sets empty; the object pointers follow in ResolveLinks. The
// order of reads here must stay in step with WriteBody.
void NiBoneLODController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.Read(m_iLOD);
    kStream.Read(m_uiNumLODs);
    uint32_t uiSets = 0;
    kStream.ReadCount(uiSets, 4);
    m_kBoneSets.clear();
    m_kBoneSets.resize(uiSets);
    for (auto& upSet : m_kBoneSets) {
        // Every set is created, even one with no entries, which lets ResolveLinks use the sets
        // without a null test.
        upSet = std::make_unique<BoneSet>();
        kStream.ReadLinkList();
    }
    uiSets = 0;
    kStream.ReadCount(uiSets, 4);
    m_kSkinSets.clear();
    m_kSkinSets.resize(uiSets);
    for (auto& upSet : m_kSkinSets) {
        upSet = std::make_unique<SkinSet>();
        uint32_t uiPairs = 0;
        kStream.ReadCount(uiPairs, 8);
        // Notes the number of pairs, not of links: three pairs are noted as 3 but read six links.
        // ResolveLinks takes two links for each one counted.
        kStream.NoteLinkCount(uiPairs);
        for (uint32_t i = 0; i < uiPairs; ++i) {
            kStream.ReadLink();
            kStream.ReadLink();
        }
    }
    kStream.ReadLinkList();
}

// Takes counts and links in exactly the order ReadBody noted them: bone sets, skin sets, then
// shapes. Leaving out or swapping one would shift every link after it.
void NiBoneLODController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    const char* pcWrongClass = "a bone level-of-detail controller links an object of the wrong class";
    for (auto& upSet : m_kBoneSets) {
        uint32_t uiCount = kStream.NextLinkCount();
        for (uint32_t i = 0; i < uiCount; ++i)
            upSet->push_back(kStream.NextLinkedAs<NiAVObject>(pcWrongClass));
    }
    for (auto& upSet : m_kSkinSets) {
        uint32_t uiCount = kStream.NextLinkCount();
        for (uint32_t i = 0; i < uiCount; ++i) {
            SkinPair kPair;
            kPair.m_pkShape = kStream.NextLinkedAs<NiGeometry>(pcWrongClass);
            kPair.m_spSkinInstance = kStream.NextLinkedAs<NiSkinInstance>(pcWrongClass);
            upSet->push_back(std::move(kPair));
        }
    }
    uint32_t uiShapes = kStream.NextLinkCount();
    m_kShapes.clear();
    for (uint32_t i = 0; i < uiShapes; ++i)
        m_kShapes.push_back(kStream.NextLinkedAs<NiGeometry>(pcWrongClass));
}

// Adds the skin instances, which the controller holds by reference. Those of inactive levels
// matter here, as their shapes may currently carry another level's skin. Bones and shapes are
// plain pointers and are not enlisted.
bool NiBoneLODController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    for (const auto& upSet : m_kSkinSets)
        if (upSet)
            for (const SkinPair& kPair : *upSet)
                if (kPair.m_spSkinInstance)
                    kPair.m_spSkinInstance->EnlistLinked(kStream);
    return true;
}

void NiBoneLODController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_iLOD);
    kStream.Write(m_uiNumLODs);
    kStream.Write(static_cast<uint32_t>(m_kBoneSets.size()));
    for (const auto& upSet : m_kBoneSets) {
        // An absent set is written as a count of 0, which keeps the later sets at their level
        // numbers; it is read back as an empty set.
        kStream.Write(upSet ? static_cast<uint32_t>(upSet->size()) : 0u);
        if (upSet)
            for (NiAVObject* pkBone : *upSet)
                kStream.WriteLink(pkBone);
    }
    kStream.Write(static_cast<uint32_t>(m_kSkinSets.size()));
    for (const auto& upSet : m_kSkinSets) {
        kStream.Write(upSet ? static_cast<uint32_t>(upSet->size()) : 0u);
        if (upSet)
            for (const SkinPair& kPair : *upSet) {
                kStream.WriteLink(kPair.m_pkShape);
                kStream.WriteLink(kPair.m_spSkinInstance);
            }
    }
    kStream.Write(static_cast<uint32_t>(m_kShapes.size()));
    for (NiGeometry* pkShape : m_kShapes)
        kStream.WriteLink(pkShape);
}

// The cast below needs the base comparison to have refused objects of other classes. The numbers
// and the shape count are compared first, which also keeps the last loop within both shape lists.
bool NiBoneLODController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiBoneLODController*>(pkOther);
    if (m_iLOD != o->m_iLOD || m_uiNumLODs != o->m_uiNumLODs || m_kShapes.size() != o->m_kShapes.size())
        return false;
    auto SamePair = [](const SkinPair& kA, const SkinPair& kB) {
        return NiObjectsMatch(kA.m_pkShape, kB.m_pkShape) && NiObjectsMatch(kA.m_spSkinInstance, kB.m_spSkinInstance);
    };
    if (!SameSets(m_kBoneSets, o->m_kBoneSets, NiObjectsMatch) || !SameSets(m_kSkinSets, o->m_kSkinSets, SamePair))
        return false;
    for (size_t i = 0; i < m_kShapes.size(); ++i)
        if (!NiObjectsMatch(m_kShapes[i], o->m_kShapes[i]))
            return false;
    return true;
}

void NiBoneLODController::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeInt("m_iLOD", m_iLOD));
    kTexts.Add(NiDescribeUInt("m_uiNumLODs", m_uiNumLODs));
}
