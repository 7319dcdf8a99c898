/*
 * Keeps keyframe sequences in a map sorted by name, records itself as their owner and passes each
 * update on to them. Sequences enter through AddSequence, whether they come from a caller, a copy,
 * a link or another file. Reading has a fixed order: ReadBody loads the sequences held in other
 * files and counts or parks the embedded ones, ResolveLinks turns those into sequences, and
 * AfterLinks binds them all to the target. Copying is split likewise, with MakeCopy filling the
 * map and FixCopy binding.
 */
#include "engine/anim/controller/ni_keyframe_manager.h"

#include "engine/anim/controller/ni_copy_loop.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"

NI_IMPLEMENT_CLASS(NiKeyframeManager, NiTimeController)
NI_IMPLEMENT_CREATE(NiKeyframeManager)

namespace {

// A sequence without a name gets the same key that GetSequenceByName uses for a null name.
std::string KeyOf(const NiSequence* pkSequence) { return pkSequence->GetName() ? pkSequence->GetName() : ""; }

bool IsOldFile(const NiObjectStream& kStream) { return kStream.GetFileVersion() <= NiStreamVersion(4, 1, 0, 2); }

}  // namespace

NiKeyframeManager::~NiKeyframeManager() { DisownSequences(); }

// A sequence is reference counted and can outlive the manager, so its owner must be cleared before
// the manager lets go of it. One that has passed to another owner is left alone.
void NiKeyframeManager::DisownSequences()
{
    for (auto& [kName, spSequence] : m_kSequencesByName)
        if (spSequence->GetOwner() == this)
            spSequence->SetOwner(nullptr);
}

void NiKeyframeManager::Enter(NiSequence* pkSequence)
{
    // The sequence being replaced loses its owner before the assignment below drops the map's
    // reference, which may be the last one. Entering the same sequence again must not clear the
    // owner it was just given, hence the comparison with pkSequence.
    auto kFound = m_kSequencesByName.find(KeyOf(pkSequence));
    if (kFound != m_kSequencesByName.end() && kFound->second != pkSequence && kFound->second->GetOwner() == this)
        kFound->second->SetOwner(nullptr);
    m_kSequencesByName[KeyOf(pkSequence)] = pkSequence;
}

bool NiKeyframeManager::AddSequence(NiSequence* pkSequence, bool bBind)
{
    // A sequence that has an owner is refused, even when that owner is this manager; it has to be
    // disowned first.
    if (!pkSequence || pkSequence->GetOwner())
        return false;
    pkSequence->SetOwner(this);
    // Readers and copiers pass false here because the target may not be ready yet, and call
    // BindAll later.
    if (bBind && !pkSequence->Bind(GetTargetAs<NiAVObject>()))
        return false;
    Enter(pkSequence);
    return true;
}

NiSequence* NiKeyframeManager::GetSequenceByName(const char* pcName) const
{
    auto kFound = m_kSequencesByName.find(pcName ? pcName : "");
    return kFound == m_kSequencesByName.end() ? nullptr : kFound->second.Get();
}

void NiKeyframeManager::Start(float) {}

void NiKeyframeManager::Stop() {}

void NiKeyframeManager::SetTarget(NiObjectNET*) {}

bool NiKeyframeManager::IsTransformController() const { return true; }

bool NiKeyframeManager::ModifiesGeometry() const { return false; }

bool NiKeyframeManager::SupportsSequences() const { return false; }

void NiKeyframeManager::BlendUpdate(float, float, bool) {}

// There is no SkipUpdate test, and Start and Stop do nothing, so the manager's own timing state
// does not hold the sequences back.
void NiKeyframeManager::Update(float fTime)
{
    for (auto& [kName, spSequence] : m_kSequencesByName)
        spSequence->Update(fTime);
}

bool NiKeyframeManager::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

void NiKeyframeManager::BindAll()
{
    NiAVObject* pkRoot = GetTargetAs<NiAVObject>();
    for (auto& [kName, spSequence] : m_kSequencesByName)
        spSequence->Bind(pkRoot);
}

NiObject* NiKeyframeManager::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiKeyframeManager;
    CopyInto(pkCopy, kContext);
    for (const auto& [kName, spSequence] : m_kSequencesByName) {
        // The reference keeps the new copy alive until the map holds it, and releases it should
        // AddSequence refuse it.
        ObjectRef<NiSequence> spCopy = static_cast<NiSequence*>(spSequence->MakeCopy(kContext));
        pkCopy->AddSequence(spCopy, false);
    }
    return pkCopy;
}

// Runs on the original and looks up its copy in the context. The base class goes first, since
// BindAll binds the sequences to whatever target the copy has by then.
void NiKeyframeManager::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (kContext.GetAt(this, pkCopy) && pkCopy != nullptr)
        static_cast<NiKeyframeManager*>(pkCopy)->BindAll();
}

void NiKeyframeManager::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    m_uiLinkedSequences = 0;
    uint32_t uiCount = 0;
    // Each entry is at least its flag and a link or a name length.
    if (!kStream.ReadCount(uiCount, 5))
        return;
    for (uint32_t i = 0; i < uiCount && !kStream.Failed(); ++i) {
        if (IsOldFile(kStream)) {
            ReadOldEntry(kStream);
            continue;
        }
        // A zero flag means an embedded sequence, of which only the link is read now; ResolveLinks
        // later takes as many links as are counted here. Any other value means a name, a file name
        // and an index.
        uint8_t ucFromFile = 0;
        kStream.Read(ucFromFile);
        if (ucFromFile == 0) {
            kStream.ReadLink();
            ++m_uiLinkedSequences;
            continue;
        }
        char* pcName = nullptr;
        char* pcFile = nullptr;
        uint32_t uiIndex = 0;
        kStream.ReadString(pcName);
        kStream.ReadString(pcFile);
        kStream.Read(uiIndex);
        // The result is not looked at: a sequence that cannot be loaded is left out and reading
        // goes on. The strings are freed below in either case.
        if (!kStream.Failed())
            AddSequenceFromFile(pcFile, uiIndex, pcName);
        delete[] pcName;
        delete[] pcFile;
    }
}

// Here the name comes before the two kinds of entry part, unlike in the newer layout. An embedded
// entry is spread over the body as names and links, so it is parked in m_kOldSequences until the
// links can be resolved.
void NiKeyframeManager::ReadOldEntry(NiObjectStream& kStream)
{
    uint8_t ucFromFile = 0;
    kStream.Read(ucFromFile);
    char* pcName = nullptr;
    kStream.ReadString(pcName);
    if (ucFromFile != 0) {
        char* pcFile = nullptr;
        uint32_t uiIndex = 0;
        kStream.ReadString(pcFile);
        kStream.Read(uiIndex);
        if (!kStream.Failed())
            AddSequenceFromFile(pcFile, uiIndex, pcName);
        delete[] pcFile;
        delete[] pcName;
        return;
    }
    OldSequence kOld;
    kOld.m_bNamed = pcName != nullptr;
    kOld.m_kName = pcName ? pcName : "";
    delete[] pcName;
    kStream.Read(kOld.m_uiTimingIndex);
    kStream.ReadLink();
    uint32_t uiPairs = 0;
    // Each pair is at least a name length and a link.
    if (!kStream.ReadCount(uiPairs, 8))
        return;
    for (uint32_t p = 0; p < uiPairs && !kStream.Failed(); ++p) {
        char* pcTarget = nullptr;
        kStream.ReadString(pcTarget);
        // The flag keeps a missing name apart from an empty one, so that ResolveOldEntries can
        // pass null for the former. Both vectors must grow together, as they share an index.
        kOld.m_kTargetNamed.push_back(pcTarget != nullptr);
        kOld.m_kTargetNames.emplace_back(pcTarget ? pcTarget : "");
        delete[] pcTarget;
        kStream.ReadLink();
    }
    m_kOldSequences.push_back(std::move(kOld));
}

// Links must be taken in the order ReadOldEntry read them: for each entry its text keys, then one
// controller per pair. Two entries with one and two pairs use five links: keys, controller, keys,
// controller, controller.
void NiKeyframeManager::ResolveOldEntries(NiObjectStream& kStream)
{
    for (const OldSequence& kOld : m_kOldSequences) {
        ObjectRef<NiSequence> spSequence =
            new NiSequence(kOld.m_bNamed ? kOld.m_kName.c_str() : nullptr, static_cast<uint32_t>(kOld.m_kTargetNames.size()));
        spSequence->SetTimingIndex(kOld.m_uiTimingIndex);
        const char* pcWrongClass = "a keyframe manager links an object of the wrong class";
        spSequence->SetTextKeys(kStream.NextLinkedAs<NiTextKeyExtraData>(pcWrongClass));
        for (size_t p = 0; p < kOld.m_kTargetNames.size(); ++p) {
            auto* pkController = kStream.NextLinkedAs<NiTimeController>(pcWrongClass);
            spSequence->AddController(kOld.m_kTargetNamed[p] ? kOld.m_kTargetNames[p].c_str() : nullptr, pkController);
        }
        AddSequence(spSequence, false);
    }
    m_kOldSequences.clear();
    m_kOldSequences.shrink_to_fit();
}

void NiKeyframeManager::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    if (IsOldFile(kStream)) {
        ResolveOldEntries(kStream);
        return;
    }
    const char* pcNotSequence = "a keyframe manager links an object that is not a keyframe sequence";
    // AddSequence refuses null, so a link that resolves to nothing adds no entry.
    for (uint32_t i = 0; i < m_uiLinkedSequences; ++i)
        AddSequence(kStream.NextLinkedAs<NiSequence>(pcNotSequence), false);
    m_uiLinkedSequences = 0;
}

void NiKeyframeManager::AfterLinks(NiObjectStream& kStream)
{
    NiTimeController::AfterLinks(kStream);
    // The stream is failed before any sequence is bound when copying this object would lead back
    // to it.
    if (NiCopyComesBack(this)) {
        kStream.Fail(kCopyLoopReason);
        return;
    }
    BindAll();
}

void NiKeyframeManager::DetachLinks()
{
    NiTimeController::DetachLinks();
    // Owners are cleared while the map still lists the sequences; after the clear there would be
    // no way to reach them.
    DisownSequences();
    m_kSequencesByName.clear();
}

bool NiKeyframeManager::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    for (const auto& [kName, spSequence] : m_kSequencesByName)
        if (!spSequence->GetFileName())
            spSequence->EnlistLinked(kStream);
    return true;
}

void NiKeyframeManager::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(GetSequenceCount());
    for (const auto& [kName, spSequence] : m_kSequencesByName) {
        if (spSequence->GetFileName()) {
            kStream.Write(static_cast<uint8_t>(1));
            kStream.WriteString(spSequence->GetName());
            kStream.WriteString(spSequence->GetFileName());
            kStream.Write(spSequence->GetFileIndex());
        } else {
            kStream.Write(static_cast<uint8_t>(0));
            kStream.WriteLink(spSequence);
        }
    }
}

bool NiKeyframeManager::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiKeyframeManager*>(pkOther);
    if (GetSequenceCount() != o->GetSequenceCount())
        return false;
    // Both maps are sorted by name, so walking them side by side pairs the entries by rank. The
    // equal counts checked above keep this iterator from running past the end.
    auto kTheirs = o->m_kSequencesByName.begin();
    for (const auto& [kName, spSequence] : m_kSequencesByName) {
        if (!spSequence->Matches(kTheirs->second))
            return false;
        ++kTheirs;
    }
    return true;
}

void NiKeyframeManager::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeUInt("sequences", GetSequenceCount()));
}
