/*
 * Loads a stream in a fixed order: header, class table, block groups, object bodies, top links,
 * link resolving, then after-link work. ReadAll drives the phases and stops at the first that
 * fails. They share m_kObjects, whose order must match the file because a link is an index into
 * it. Files older than class tables create their objects one at a time as bodies are read; newer
 * ones create them all beforehand. Once past the header, success and failure both end by emptying
 * the table and dropping the group uses.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/stream/ni_byte_stream.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_lock.h"

namespace {

constexpr uint32_t kClassTableVersion = NiStreamVersion(5, 0, 0, 1);
constexpr uint32_t kGroupVersion = NiStreamVersion(5, 0, 0, 6);
constexpr uint32_t kUserVersionVersion = NiStreamVersion(10, 0, 1, 8);
constexpr uint32_t kMaxClassName = 256;

}  // namespace

bool NiObjectStream::ReadHeader()
{
    char acLine[128];
    ReadHeaderLine(acLine, sizeof(acLine));
    if (!std::strstr(acLine, "File Format"))
        return FailWith(NiStreamError::kNotNif, "Not a NIF file");
    uint32_t uiVersion = 0;
    if (!Read(uiVersion))
        return false;
    if (uiVersion < kNiOldestReadVersion)
        return FailWith(NiStreamError::kTooOld, "NIF version is too old.");
    if (uiVersion > kNiWriteVersion)
        return FailWith(NiStreamError::kUnknownVersion, "Unknown NIF version.");
    m_uiVersion = uiVersion;
    if (m_uiVersion >= kUserVersionVersion) {
        uint32_t uiUserVersion = 0;
        if (!Read(uiUserVersion))
            return false;
        m_uiUserVersion = uiUserVersion;
        // Only zero gets through. A value with the top bit set, such as 0xFFFFFFFF, is negative
        // here and reported as too old; 1 is reported as unknown.
        if (static_cast<int32_t>(uiUserVersion) < 0)
            return FailWith(NiStreamError::kTooOld, "NIF user defined version is too old.");
        if (uiUserVersion > 0)
            return FailWith(NiStreamError::kUnknownVersion, "Unknown NIF user defined version.");
    }
    // Every object costs at least its class index, or before class tables its
    // class name's length field.
    uint32_t uiCount = 0;
    if (!ReadCount(uiCount, m_uiVersion >= kClassTableVersion ? 2 : 4))
        return false;
    m_uiObjectCount = uiCount;
    m_kObjects.reserve(uiCount);
    return true;
}

bool NiObjectStream::ReadClassName(std::string& kName)
{
    char* pcName = nullptr;
    bool bRead = ReadString(pcName);
    kName = pcName ? pcName : "";
    // The buffer is freed before the read result is tested, so a failed read does not leak it; a
    // null name becomes an empty string.
    delete[] pcName;
    if (!bRead)
        return false;
    // The longest name accepted has 255 characters.
    if (kName.size() >= kMaxClassName) {
        Fail("a class name is too long");
        return false;
    }
    return true;
}

bool NiObjectStream::ReadClassTable()
{
    uint16_t usClassCount = 0;
    Read(usClassCount);
    if (!CheckCount(usClassCount, 4))
        return false;
    // Each class name is looked up once; its objects are made by its function.
    std::vector<NiClassFactory::CreateFunction> kCreate;
    kCreate.reserve(usClassCount);
    for (uint16_t i = 0; i < usClassCount; ++i) {
        std::string kName;
        if (!ReadClassName(kName))
            return false;
        NiClassFactory::CreateFunction pfnCreate = NiClassFactory::Find(kName.c_str());
        // An unknown class ends the load here, before an object has been created.
        if (!pfnCreate) {
            std::string kText = kName + ": cannot find create function.";
            return FailWith(NiStreamError::kNoCreateFunction, kText.c_str());
        }
        kCreate.push_back(pfnCreate);
    }
    // The indices are read and checked in full before the first object is made, so a bad one
    // leaves nothing to take apart. With 3 classes, indices 0 to 2 pass.
    std::vector<uint16_t> kIndices(m_uiObjectCount);
    for (uint16_t& usIndex : kIndices) {
        if (!Read(usIndex))
            return false;
        if (usIndex >= usClassCount) {
            Fail("a class index lies past the class table");
            return false;
        }
    }
    for (uint16_t usIndex : kIndices) {
        // Appending in file order makes an object's position in the table equal to its link
        // number.
        AppendCreated(kCreate[usIndex]());
    }
    return true;
}

bool NiObjectStream::ReadGroups()
{
    uint32_t uiGroupCount = 0;
    if (!ReadCount(uiGroupCount, 4))
        return false;
    m_kGroups.RemoveAll();
    // Slot 0 stays null and the groups of the file start at 1, so a count of 2 gives three slots.
    m_kGroups.SetSize(uiGroupCount + 1);
    m_kGroups.SetAt(0, nullptr);
    for (uint32_t i = 1; i <= uiGroupCount; ++i) {
        uint32_t uiSize = 0;
        if (!Read(uiSize))
            return false;
        // The stream holds a use while it loads; groups nobody else uses go
        // with that use.
        NiBlockGroup* pkGroup = new NiBlockGroup(uiSize);
        pkGroup->AddUser();
        m_kGroups.SetAt(i, pkGroup);
    }
    return true;
}

bool NiObjectStream::ReadNamedObject()
{
    std::string kName;
    if (!ReadClassName(kName))
        return false;
    NiObject* pkObject = NiClassFactory::Create(kName.c_str());
    if (!pkObject) {
        std::string kText = kName + ": cannot find create function.";
        return FailWith(NiStreamError::kNoCreateFunction, kText.c_str());
    }
    // The entry is added before the body is read, so the table already holds the object at
    // m_uiReadPos while ReadBody runs.
    AppendCreated(pkObject);
    pkObject->ReadBody(*this);
    // A substitute set during one body must not carry over to the next object.
    m_spSubstituted = nullptr;
    return !m_bFailed;
}

bool NiObjectStream::ReadTops()
{
    uint32_t uiTopCount = 0;
    if (!ReadCount(uiTopCount, 4))
        return false;
    m_kTopObjects.SetSize(uiTopCount);
    for (uint32_t i = 0; i < uiTopCount; ++i) {
        uint32_t uiLink = kNullLink;
        if (!Read(uiLink))
            return false;
        // With 5 objects, links 0 to 4 are valid. The null link is accepted too and keeps its
        // place as a null top object.
        if (uiLink != kNullLink && uiLink >= m_kObjects.size()) {
            Fail("a top object link names an object past the object table");
            return false;
        }
        m_kTopObjects.SetAt(i, uiLink == kNullLink ? nullptr : m_kObjects[uiLink].m_spObject.Get());
    }
    return true;
}

void NiObjectStream::AppendCreated(NiObject* pkObject)
{
    // The three references start out equal and may later be replaced; m_pkCreated keeps the
    // original for the comparison in DetachCreatedObjects.
    m_kObjects.push_back(Entry{pkObject, pkObject, pkObject, pkObject});
}

void NiObjectStream::DetachCreatedObjects()
{
    // The objects of a failed load may hold each other in a loop. Only what
    // this load created is taken apart: a substitute can be an object that
    // others already hold, such as a texture found in the palette.
    for (Entry& kEntry : m_kObjects) {
        for (NiObject* pkObject : {kEntry.m_spObject.Get(), kEntry.m_spLinkObject.Get(),
                                   kEntry.m_spAfterLinksObject.Get()}) {
            // A match proves that a reference still holds the created object, so it can be used;
            // m_pkCreated is only compared. The break keeps it from being detached twice.
            if (pkObject && pkObject == kEntry.m_pkCreated) {
                pkObject->DetachLinks();
                break;
            }
        }
    }
}

// Ends the uses that ReadGroups added. Slot 0 is skipped, as are null slots.
void NiObjectStream::DropGroupUses()
{
    for (uint32_t i = 1; i < m_kGroups.GetSize(); ++i) {
        if (NiBlockGroup* pkGroup = m_kGroups.GetAt(i))
            pkGroup->RemoveUser();
    }
    m_kGroups.RemoveAll();
}

bool NiObjectStream::ReadAll()
{
    m_uiObjectCount = 0;
    if (!ReadHeader()) {
        ClearObjectTable();
        return false;
    }
    m_uiReadPos = m_uiLinkPos = m_uiAfterPos = 0;
    {
        std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
        m_kTopObjects.RemoveAll();
    }
    // A version without one of these sections counts as having passed it.
    bool bLoaded = (m_uiVersion < kClassTableVersion || ReadClassTable()) &&
                   (m_uiVersion < kGroupVersion || ReadGroups());
    for (uint32_t i = 0; bLoaded && i < m_uiObjectCount; ++i) {
        m_uiReadPos = i;
        if (m_uiVersion < kClassTableVersion) {
            bLoaded = ReadNamedObject();
        } else {
            m_kObjects[i].m_spObject->ReadBody(*this);
            m_spSubstituted = nullptr;
            bLoaded = !m_bFailed;
        }
    }
    bLoaded = bLoaded && ReadTops();
    // Resolving waits until the bodies are read, because a link may point to an object later in
    // the file.
    for (uint32_t i = 0; bLoaded && i < m_kObjects.size(); ++i) {
        m_uiLinkPos = i;
        m_kObjects[i].m_spLinkObject->ResolveLinks(*this);
        bLoaded = !m_bFailed;
    }
    // This must come before the later steps work on the graph: following parents round a loop
    // would not end.
    if (bLoaded && SceneParentsLoop()) {
        Fail("a child link closes a loop in the scene graph");
        bLoaded = false;
    }
    // Both cursors must have reached the end of their lists. Ten link IDs read with nine taken
    // means a body and its resolving disagree.
    if (bLoaded && (m_uiLinkIDPos != m_kLinkIDs.size() || m_uiLinkCountPos != m_kLinkCounts.size())) {
        Fail("links were read that no object took");
        bLoaded = false;
    }
    for (uint32_t i = 0; bLoaded && i < m_kObjects.size(); ++i) {
        m_uiAfterPos = i;
        m_kObjects[i].m_spAfterLinksObject->AfterLinks(*this);
        bLoaded = !m_bFailed;
    }
    if (bLoaded && m_uiVersion <= NiStreamVersion(4, 1, 0, 11))
        ApplyOldUpdateFlags();
    if (!bLoaded) {
        std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
        // The table is still full at this point, which DetachCreatedObjects needs to find the
        // objects.
        m_kTopObjects.RemoveAll();
        DetachCreatedObjects();
    }
    std::vector<ObjectRef<NiObject>> kSceneChildren;
    if (bLoaded) {
        // References are taken before the table is cleared, since clearing may destroy a parent
        // and the check afterwards must still be able to look at its children.
        kSceneChildren = HoldSceneChildren();
    }
    ClearObjectTable();
    if (bLoaded && SceneChildOrphaned(kSceneChildren)) {
        Fail("a scene object is held apart from the scene above it");
        std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
        m_kTopObjects.RemoveAll();
        bLoaded = false;
    }
    // Children held by nothing but this list go here, before the stream gives up its group uses.
    kSceneChildren.clear();
    DropGroupUses();
    return bLoaded;
}
