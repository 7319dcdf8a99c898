/*
 * Pairs controllers with the objects or properties they drive, and converts between target names
 * and target pointers. Bind turns names into pointers and then frees the names; CurrentNames
 * recovers them by walking the scene below the owner's target, for copying, writing and comparing.
 * Names, controllers and targets are matched by index. Copying takes two steps when the
 * controllers already have targets: MakeCopy leaves the lists empty and FixCopy fills them.
 */
#include "engine/anim/sequence/ni_controller_sequence.h"

#include "engine/anim/controller/ni_controller_manager.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiControllerSequence, NiSequenceBase)
NI_IMPLEMENT_CREATE(NiControllerSequence)

namespace {

// Bind accepts names of up to 259 characters and fails on longer ones.
constexpr size_t kMaxNamePart = 259;

// Names of the targets met below the root, by target index.
void CollectNames(NiAVObject* pkObject, const std::vector<NiObjectNET*>& kTargets, std::vector<std::string>& kNames,
                  std::vector<bool>& kPresent)
{
    // Covers both a null root and empty child slots met in the recursion.
    if (!pkObject)
        return;
    const char* pcName = pkObject->GetName() ? pkObject->GetName() : "";
    // The scan does not stop at a match, because several controllers may drive the same object and
    // each index needs its name.
    for (size_t i = 0; i < kTargets.size(); ++i) {
        if (kTargets[i] == pkObject) {
            kNames[i] = pcName;
            kPresent[i] = true;
        }
    }
    for (uint32_t p = 0; p < pkObject->GetPropertyCount(); ++p) {
        NiProperty* pkProperty = pkObject->GetPropertyAt(p);
        for (size_t i = 0; i < kTargets.size(); ++i) {
            if (pkProperty && kTargets[i] == pkProperty) {
                // For an object "Arm" and a property class "X" this gives "Arm\nPROP\nX", the form
                // Bind takes apart. A property attached to several objects keeps the name of the
                // last one visited.
                kNames[i] = std::string(pcName) + "\nPROP\n" + pkProperty->GetClassName();
                kPresent[i] = true;
            }
        }
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject)))
        for (uint32_t c = 0; c < pkNode->GetArrayCount(); ++c)
            CollectNames(pkNode->GetChildAt(c), kTargets, kNames, kPresent);
}

}  // namespace

// Only the name is owned here. Targets, owner and motion root are plain pointers that this class
// never deletes.
NiControllerSequence::~NiControllerSequence() { delete[] m_pcMotionRootName; }

NiObjectNET* NiControllerSequence::GetTargetAt(uint32_t uiIndex) const
{
    return uiIndex < m_kTargets.size() ? m_kTargets[uiIndex] : nullptr;
}

// All or nothing: on failure the targets are cleared but the names stay, so the call can be
// repeated with another root. After a success the names are gone, and a second call returns false
// unless BuildTargetNames has run first.
bool NiControllerSequence::Bind(NiAVObject* pkRoot)
{
    if (!pkRoot || m_kTargetNames.empty())
        return false;
    m_kTargets.assign(m_kControllers.size(), nullptr);
    bool bBound = true;
    for (size_t i = 0; i < m_kControllers.size() && i < m_kTargetNames.size() && bBound; ++i) {
        if (!m_kTargetNames[i] || !m_kControllers[i])
            continue;
        std::string kName = m_kTargetNames[i];
        std::string kObject = kName, kWord, kClass;
        // In "Arm\nPROP\nX" the breaks are at 3 and 8, giving "Arm", "PROP" and "X". A name
        // without a break is a plain object name; one with a single break is malformed and fails
        // the bind.
        size_t uiFirst = kName.find('\n');
        if (uiFirst != std::string::npos) {
            size_t uiSecond = kName.find('\n', uiFirst + 1);
            if (uiSecond == std::string::npos) {
                bBound = false;
                break;
            }
            kObject = kName.substr(0, uiFirst);
            kWord = kName.substr(uiFirst + 1, uiSecond - uiFirst - 1);
            kClass = kName.substr(uiSecond + 1);
        }
        if (kName.size() > kMaxNamePart || kObject.size() > kMaxNamePart || kClass.size() > kMaxNamePart) {
            bBound = false;
            break;
        }
        NiAVObject* pkObject = pkRoot->FindByName(kObject.c_str());
        if (!pkObject) {
            bBound = false;
            break;
        }
        NiObjectNET* pkTarget = pkObject;
        // If no property has the wanted class, the target stays the object itself and binding goes
        // on.
        if (kWord == "PROP") {
            for (uint32_t p = 0; p < pkObject->GetPropertyCount(); ++p) {
                NiProperty* pkProperty = pkObject->GetPropertyAt(p);
                if (pkProperty && kClass == pkProperty->GetClassName()) {
                    pkTarget = pkProperty;
                    break;
                }
            }
        }
        m_kTargets[i] = pkTarget;
    }
    if (!bBound) {
        m_kTargets.clear();
        m_kTargets.shrink_to_fit();
        return false;
    }
    FreeTargetNames();
    // A motion root that is not found does not fail the bind.
    if (m_pcMotionRootName)
        m_pkMotionRoot = pkRoot->FindByName(m_pcMotionRootName);
    return true;
}

// Needs a bound sequence: with no targets, the present names are freed and nothing replaces them.
// Targets not found below the root get a null name, which keeps the indices aligned.
void NiControllerSequence::BuildTargetNames(NiAVObject* pkRoot)
{
    std::vector<std::string> kNames(m_kTargets.size());
    std::vector<bool> kPresent(m_kTargets.size(), false);
    CollectNames(pkRoot, m_kTargets, kNames, kPresent);
    FreeTargetNames();
    for (size_t i = 0; i < kNames.size(); ++i)
        m_kTargetNames.push_back(kPresent[i] ? NiCopyText(kNames[i].c_str()) : nullptr);
}

NiAVObject* NiControllerSequence::OwnerRoot() const
{
    return m_pkOwner ? m_pkOwner->GetTargetAs<NiAVObject>() : nullptr;
}

// An owner and targets make the scene the source; otherwise the stored names are used. Once Bind
// has freed the names, a sequence without an owner therefore yields an empty list. kPresent tells
// a missing name from an empty one, since both come back as empty text.
std::vector<std::string> NiControllerSequence::CurrentNames(std::vector<bool>& kPresent) const
{
    std::vector<std::string> kNames;
    if (m_pkOwner && !m_kTargets.empty()) {
        kNames.assign(m_kTargets.size(), std::string());
        kPresent.assign(m_kTargets.size(), false);
        CollectNames(OwnerRoot(), m_kTargets, kNames, kPresent);
        return kNames;
    }
    kPresent.clear();
    for (const char* pcName : m_kTargetNames) {
        kNames.emplace_back(pcName ? pcName : "");
        kPresent.push_back(pcName != nullptr);
    }
    return kNames;
}

void NiControllerSequence::Update(float) {}

NiObject* NiControllerSequence::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiControllerSequence;
    NiObject::CopyInto(pkCopy, kContext);
    pkCopy->SetName(m_pcName);
    pkCopy->m_spTextKeyData = m_spTextKeyData;
    NiReplaceText(pkCopy->m_pcMotionRootName, m_pcMotionRootName);
    // These controllers belong to objects that may be copied in the same pass, so the pairs wait
    // for FixCopy.
    if (ControllersHaveTargets())
        return pkCopy;
    std::vector<bool> kPresent;
    std::vector<std::string> kNames = CurrentNames(kPresent);
    for (size_t i = 0; i < m_kControllers.size(); ++i) {
        // Empty slots are dropped, so later controllers can have a lower index in the copy.
        if (!m_kControllers[i])
            continue;
        auto* pkController = static_cast<NiTimeController*>(m_kControllers[i]->MakeCopy(kContext));
        m_kControllers[i]->FixCopy(kContext);
        pkCopy->AddController(i < kPresent.size() && kPresent[i] ? kNames[i].c_str() : nullptr, pkController);
    }
    return pkCopy;
}

bool NiControllerSequence::ControllersHaveTargets() const
{
    return !m_kControllers.empty() && m_kControllers[0] && m_kControllers[0]->GetTarget();
}

void NiControllerSequence::FixCopy(NiCopyContext& kContext) const
{
    NiObject::FixCopy(kContext);
    NiObject* pkCopied = nullptr;
    if (!ControllersHaveTargets() || !kContext.GetAt(this, pkCopied) || !pkCopied)
        return;
    auto* pkCopy = static_cast<NiControllerSequence*>(pkCopied);
    // A copy that already has controllers is left alone, or a repeated call would append every
    // pair again.
    if (!pkCopy->m_kControllers.empty())
        return;
    for (const char* pcName : m_kTargetNames)
        pkCopy->m_kTargetNames.push_back(NiCopyText(pcName));
    for (const auto& spController : m_kControllers)
        pkCopy->m_kControllers.emplace_back(kContext.CopyOrSame(spController.Get()));
    // The targets are added in source order, to stay parallel with the names and controllers. The
    // copy's owner is not set here.
    for (NiObjectNET* pkTarget : m_kTargets)
        pkCopy->m_kTargets.push_back(kContext.CopyOrSame(pkTarget));
    pkCopy->m_pkMotionRoot = kContext.CopyOrSame(m_pkMotionRoot);
}

void NiControllerSequence::ReadBody(NiObjectStream& kStream)
{
    NiSequenceBase::ReadBody(kStream);
    ReadName(kStream);
    char* pcMotionRoot = nullptr;
    kStream.ReadString(pcMotionRoot);
    delete[] m_pcMotionRootName;
    // The string read becomes the sequence's own, and the destructor frees it.
    m_pcMotionRootName = pcMotionRoot;
    ReadTextKeysAndTargets(kStream);
}

const char* NiControllerSequence::WrongClassReason() const
{
    return "a controller sequence links an object of the wrong class";
}

void NiControllerSequence::DetachLinks()
{
    NiSequenceBase::DetachLinks();
    m_kTargets.clear();
    m_pkOwner = nullptr;
    m_pkMotionRoot = nullptr;
}

void NiControllerSequence::WriteBody(NiObjectStream& kStream) const
{
    NiSequenceBase::WriteBody(kStream);
    kStream.WriteString(m_pcName);
    kStream.WriteString(m_pcMotionRootName);
    kStream.WriteLink(m_spTextKeyData);
    std::vector<bool> kPresent;
    std::vector<std::string> kNames = CurrentNames(kPresent);
    uint32_t uiWritten = 0;
    // The count precedes the pairs in the stream, so this test must stay the same as the one in
    // the writing loop. Of three controllers with one target missing, two are counted and two
    // written.
    for (size_t i = 0; i < m_kControllers.size(); ++i)
        if (m_kControllers[i] && i < kPresent.size() && kPresent[i])
            ++uiWritten;
    kStream.Write(uiWritten);
    for (size_t i = 0; i < m_kControllers.size(); ++i) {
        if (!m_kControllers[i] || i >= kPresent.size() || !kPresent[i])
            continue;
        kStream.WriteString(kNames[i].c_str());
        kStream.WriteLink(m_kControllers[i]);
    }
}

bool NiControllerSequence::Matches(const NiObject* pkOther) const
{
    if (!NiSequenceBase::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiControllerSequence*>(pkOther);
    if (!NiSameText(m_pcMotionRootName, o->m_pcMotionRootName))
        return false;
    std::vector<bool> kMinePresent, kTheirsPresent;
    // Comparing worked-out names lets a bound sequence equal an unbound one.
    std::vector<std::string> kMine = CurrentNames(kMinePresent);
    std::vector<std::string> kTheirs = o->CurrentNames(kTheirsPresent);
    if (kMine.size() != kTheirs.size() || m_kControllers.size() != o->m_kControllers.size())
        return false;
    for (size_t i = 0; i < kMine.size() && i < m_kControllers.size(); ++i) {
        if (kMinePresent[i] != kTheirsPresent[i] || kMine[i] != kTheirs[i])
            return false;
        if (!NiObjectsMatch(m_kControllers[i], o->m_kControllers[i]))
            return false;
    }
    return true;
}
