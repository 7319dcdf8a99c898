/*
 * Carries object graphs to and from bytes, with links stored as indices into one object table. A
 * load copies its input into memory, and the read methods then consume it through m_pucInput and
 * m_uiInputLeft, recording links and link counts in two lists. Once objects exist, the Next...
 * methods take those entries back in the order they were recorded. The first failure empties the
 * input, so later reads yield zeros and nulls. Saving registers objects first, since a link is
 * written as the index registration gave.
 */
#include "engine/core/stream/ni_object_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/stream/ni_byte_stream.h"
#include "engine/core/stream/ni_memory_stream.h"
#include "engine/core/stream/ni_path_resolver.h"
#include "engine/core/stream/ni_stream_lock.h"
#include "engine/core/stream/ni_texture_palette.h"

namespace {

// The input from where it stands to its end, in a buffer of its own: what the
// input says it holds is read in one piece.
std::unique_ptr<unsigned char[]> ReadRest(NiByteStream& kInput, uint32_t& uiSize)
{
    // A told size of UINT64_MAX means the input cannot say how much is left, so the buffer starts
    // at 65536 bytes and doubles. The clamp gives an empty input a one-byte buffer and caps a huge
    // one at UINT32_MAX bytes.
    const uint64_t uiTold = kInput.Remaining();
    uint32_t uiCapacity = static_cast<uint32_t>(std::clamp<uint64_t>(uiTold, 1, UINT32_MAX));
    if (uiTold == UINT64_MAX)
        uiCapacity = 65536;
    auto pucBytes = std::make_unique_for_overwrite<unsigned char[]>(uiCapacity);
    uiSize = 0;
    for (;;) {
        uiSize += kInput.Read(pucBytes.get() + uiSize, uiCapacity - uiSize);
        // A short read means the input ended. With an unknown size, 150000 bytes fill 65536, then
        // 131072, and end short in a buffer of 262144.
        if (uiSize < uiCapacity || uiTold != UINT64_MAX || uiCapacity == UINT32_MAX)
            return pucBytes;
        const uint32_t uiGrown = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(uiCapacity) * 2, UINT32_MAX));
        auto pucGrown = std::make_unique_for_overwrite<unsigned char[]>(uiGrown);
        std::memcpy(pucGrown.get(), pucBytes.get(), uiSize);
        pucBytes = std::move(pucGrown);
        uiCapacity = uiGrown;
    }
}

// Moves the input back over bytes it gave that were not used.
void StepBack(NiByteStream& kInput, uint32_t uiUnused)
{
    // Seek takes a signed 32-bit offset, so 3000000000 unused bytes go back as 2147483647 and then
    // 852516353.
    while (uiUnused) {
        const uint32_t uiStep = std::min<uint32_t>(uiUnused, INT32_MAX);
        kInput.Seek(-static_cast<int32_t>(uiStep), 1);
        uiUnused -= uiStep;
    }
}

}  // namespace

NiObjectStream::NiObjectStream()
    : m_kGroups(1, 1),
      m_pkResolver(new NiPathResolver),
      m_kTopObjects(0, 1),
      m_spPalette(new NiTexturePalette(false))
{
    NiResetStreamError();
}

NiObjectStream::~NiObjectStream()
{
    // The lock is recursive because ClearObjectTable takes it again.
    std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
    ClearObjectTable();
    m_kTopObjects.RemoveAll();
    m_spPalette = nullptr;
    delete m_pkResolver;
}

void NiObjectStream::SetFilePath(const char* pcName)
{
    std::snprintf(m_acFilePath, sizeof(m_acFilePath), "%s", pcName ? pcName : "");
    m_pkResolver->SetBaseFolder(m_acFilePath);
}

bool NiObjectStream::LoadFile(const char* pcName)
{
    // SetFilePath would cut a longer name short and so open a different path; 259 characters plus
    // the terminator just fit.
    if (!pcName || std::strlen(pcName) >= kMaxPath)
        return FailWith(NiStreamError::kCannotOpen, "Cannot open file.");
    SetFilePath(pcName);
    BeginFileAccess();
    NiByteStream* pkFile = NiByteStream::Open(m_acFilePath, 0, 32768);
    bool bLoaded = false;
    if (pkFile->Good())
        bLoaded = Load(pkFile);
    else
        FailWith(NiStreamError::kCannotOpen, "Cannot open file.");
    delete pkFile;
    return bLoaded;
}

bool NiObjectStream::Load(NiByteStream* pkInput)
{
    if (!pkInput || !pkInput->Good())
        return false;
    // The rest of the input is read at once and the file read from memory;
    // the input is then left standing after the last byte the load took.
    uint32_t uiSize = 0;
    const std::unique_ptr<unsigned char[]> pucInput = ReadRest(*pkInput, uiSize);
    // The members only borrow this local buffer, so they are reset before it is freed.
    m_pucInput = pucInput.get();
    m_uiInputLeft = uiSize;
    m_bFailed = false;
    bool bLoaded = ReadAll();
    // The bytes used are counted from the pointer because Fail zeroes m_uiInputLeft without moving
    // m_pucInput. If 1000 bytes were read and 700 used, the input steps back 300.
    StepBack(*pkInput, uiSize - static_cast<uint32_t>(m_pucInput - pucInput.get()));
    m_pucInput = nullptr;
    m_uiInputLeft = 0;
    return bLoaded;
}

bool NiObjectStream::LoadBuffer(const char* pcData, uint32_t uiSize)
{
    NiMemoryStream kInput(pcData, uiSize);
    return Load(&kInput);
}

bool NiObjectStream::SaveFile(const char* pcName)
{
    if (!pcName || std::strlen(pcName) >= kMaxPath)
        return false;
    SetFilePath(pcName);
    BeginFileAccess();
    NiByteStream* pkFile = NiByteStream::Open(m_acFilePath, 1, 32768);
    bool bSaved = pkFile->Good() && Save(pkFile);
    delete pkFile;
    return bSaved;
}

bool NiObjectStream::Save(NiByteStream* pkOutput)
{
    if (!pkOutput || !pkOutput->Good())
        return false;
    m_pkOutput = pkOutput;
    m_bWriteFailed = false;
    bool bSaved = WriteAll();
    m_pkOutput = nullptr;
    return bSaved;
}

bool NiObjectStream::SaveBuffer(char*& pcData, uint32_t& uiSize)
{
    NiMemoryStream kOutput;
    // On failure kOutput still owns its block and frees it, so the caller gets null and has
    // nothing to delete.
    if (!Save(&kOutput)) {
        pcData = nullptr;
        uiSize = 0;
        return false;
    }
    uiSize = kOutput.GetSize();
    pcData = kOutput.Detach();
    return true;
}

void NiObjectStream::BeginFileAccess() {}

void NiObjectStream::InsertTopObject(NiObject* pkObject) { m_kTopObjects.Add(pkObject); }

bool NiObjectStream::FailWith(NiStreamError eCode, const char* pcText)
{
    NiSetStreamError(eCode, pcText);
    return false;
}

void NiObjectStream::Fail(const char* pcReason)
{
    // A first fault often causes others, since later reads come up short; the early return keeps
    // the original reason.
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_uiInputLeft = 0;
    char acText[kNiStreamErrorTextMax + 1];
    std::snprintf(acText, sizeof(acText), "NIF file is damaged: %s.", pcReason ? pcReason : "unknown fault");
    NiSetStreamError(NiStreamError::kDamaged, acText);
}

bool NiObjectStream::ReadBytes(void* pvBuffer, uint32_t uiCount)
{
    // With 2 bytes left and 4 wanted, 2 are copied, 2 are zeroed and the load fails, so callers
    // never see uninitialised bytes.
    const uint32_t uiRead = static_cast<uint32_t>(std::min<uint64_t>(uiCount, m_uiInputLeft));
    if (uiRead) {
        std::memcpy(pvBuffer, m_pucInput, uiRead);
        m_pucInput += uiRead;
        m_uiInputLeft -= uiRead;
    }
    if (uiRead == uiCount)
        return true;
    std::memset(static_cast<char*>(pvBuffer) + uiRead, 0, uiCount - uiRead);
    Fail("unexpected end of file");
    return false;
}

void NiObjectStream::ReadHeaderLine(char* pcLine, uint32_t uiSize)
{
    // A temporary stream over the unread bytes lends its ReadLine; it has its own position, so the
    // members must be advanced by the count taken.
    NiMemoryStream kLine(reinterpret_cast<const char*>(m_pucInput),
                         static_cast<uint32_t>(std::min<uint64_t>(m_uiInputLeft, UINT32_MAX)));
    const uint32_t uiTaken = kLine.ReadLine(pcLine, uiSize);
    m_pucInput += uiTaken;
    m_uiInputLeft -= uiTaken;
}

void NiObjectStream::WriteBytes(const void* pvBuffer, uint32_t uiCount)
{
    // The typed Write returns nothing, so a short write is remembered in the flag instead of being
    // reported to each caller.
    if (!m_pkOutput || m_pkOutput->Write(pvBuffer, uiCount) != uiCount)
        m_bWriteFailed = true;
}

bool NiObjectStream::CheckCount(uint64_t uiCount, uint64_t uiElementBytes)
{
    if (m_bFailed)
        return false;
    uint64_t uiRemaining = m_uiInputLeft;
    // Dividing avoids the overflow that multiplying count by size could cause. With 10 bytes left
    // and 4-byte elements, 2 pass and 3 fail.
    if (uiElementBytes == 0 || uiCount <= uiRemaining / uiElementBytes)
        return true;
    Fail("a count runs past the end of the file");
    return false;
}

bool NiObjectStream::ReadCount(uint32_t& uiCount, uint32_t uiElementBytes)
{
    if (Read(uiCount) && CheckCount(uiCount, uiElementBytes))
        return true;
    // A zero count keeps a caller's loop from running on a rejected value.
    uiCount = 0;
    return false;
}

bool NiObjectStream::ReadString(char*& pcText)
{
    pcText = nullptr;
    uint32_t uiLength = 0;
    if (!Read(uiLength))
        return false;
    if (uiLength == 0 || (uiLength & 0x80000000u))
        return true;
    // Checking before allocating keeps a damaged length from asking for more memory than the input
    // could fill.
    if (!CheckCount(uiLength, 1))
        return false;
    pcText = new char[static_cast<size_t>(uiLength) + 1];
    bool bRead = ReadBytes(pcText, uiLength);
    pcText[uiLength] = '\0';
    return bRead;
}

bool NiObjectStream::ReadStringReplacing(char*& pcHeld)
{
    char* pcText = nullptr;
    const bool bRead = ReadString(pcText);
    // The old text goes even when the read failed, so pcHeld holds either null or a new text,
    // never a freed one.
    delete[] pcHeld;
    pcHeld = pcText;
    return bRead;
}

void NiObjectStream::WriteString(const char* pcText)
{
    // Null and empty texts are both written as length 0, so an empty text reads back as null.
    uint32_t uiLength = pcText ? static_cast<uint32_t>(std::strlen(pcText)) : 0;
    Write(uiLength);
    if (uiLength)
        WriteBytes(pcText, uiLength);
}

bool NiObjectStream::CheckLink(uint32_t uiLink)
{
    if (uiLink == kNullLink || uiLink < m_uiObjectCount)
        return true;
    Fail("a link names an object past the object table");
    return false;
}

void NiObjectStream::ReadLink()
{
    uint32_t uiLink = kNullLink;
    // A bad link is still recorded, as null, so the list keeps one entry for each ReadLink call
    // and later entries stay in step.
    if (!Read(uiLink) || !CheckLink(uiLink))
        uiLink = kNullLink;
    m_kLinkIDs.push_back(uiLink);
}

void NiObjectStream::ReadLinkList()
{
    uint32_t uiCount = 0;
    ReadCount(uiCount, 4);
    // The count goes in its own list, apart from the links. A resolver must call NextLinkCount and
    // then take exactly that many links, or every later object gets the wrong ones.
    m_kLinkCounts.push_back(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i)
        ReadLink();
}

void NiObjectStream::NoteLinkCount(uint32_t uiCount) { m_kLinkCounts.push_back(uiCount); }

NiObject* NiObjectStream::NextLinkedObject()
{
    if (m_uiLinkIDPos >= m_kLinkIDs.size()) {
        Fail("an object took more links than it read");
        return nullptr;
    }
    uint32_t uiLink = m_kLinkIDs[m_uiLinkIDPos++];
    if (uiLink == kNullLink)
        return nullptr;
    // ReadLink checked against the announced object count; this checks against the entries that
    // really exist.
    if (uiLink >= m_kObjects.size()) {
        Fail("a link names an object past the object table");
        return nullptr;
    }
    return m_kObjects[uiLink].m_spObject;
}

NiObject* NiObjectStream::NextLinkedKindOf(const NiClassInfo* pkRecord, const char* pcReason)
{
    NiObject* pkObject = NextLinkedObject();
    // A null link passes without failing the load, so callers must expect null in either case.
    if (pkObject && !NiIsKindOf(pkRecord, pkObject)) {
        Fail(pcReason);
        return nullptr;
    }
    return pkObject;
}

uint32_t NiObjectStream::NextLinkCount()
{
    if (m_uiLinkCountPos >= m_kLinkCounts.size()) {
        Fail("an object took more link counts than it read");
        return 0;
    }
    return m_kLinkCounts[m_uiLinkCountPos++];
}

NiBlockGroup* NiObjectStream::GetGroup(uint32_t uiIndex)
{
    if (uiIndex == 0)
        return nullptr;
    if (uiIndex < m_kGroups.GetSize())
        return m_kGroups.GetAt(uiIndex);
    Fail("a group index lies past the group table");
    return nullptr;
}

uint32_t NiObjectStream::GroupIndex(const NiBlockGroup* pkGroup) const
{
    if (!pkGroup)
        return 0;
    // Index 0 stands for no group, so the search starts at 1, matching GetGroup.
    for (uint32_t i = 1; i < m_kGroups.GetSize(); ++i)
        if (m_kGroups.GetAt(i) == pkGroup)
            return i;
    return 0;
}

void NiObjectStream::SubstituteCurrent(NiObject* pkObject, bool bKeepLinkObject, bool bKeepAfterLinksObject)
{
    if (m_uiReadPos >= m_kObjects.size())
        return;
    Entry& kEntry = m_kObjects[m_uiReadPos];
    // The old object is still reading its body, so this reference must be taken before the entry
    // lets go of it. Each keep flag leaves the original in that later slot, while links resolve to
    // the substitute through m_spObject.
    m_spSubstituted = kEntry.m_spObject;
    kEntry.m_spObject = pkObject;
    if (!bKeepLinkObject)
        kEntry.m_spLinkObject = pkObject;
    if (!bKeepAfterLinksObject)
        kEntry.m_spAfterLinksObject = pkObject;
}

bool NiObjectStream::RegisterObject(NiObject* pkObject)
{
    if (!pkObject)
        return false;
    // The index is the table size before the push, so map and table agree. A repeated object
    // changes neither, and the false result lets a caller walking shared or circular links stop
    // there.
    auto kInserted = m_kObjectIndices.emplace(pkObject, static_cast<uint32_t>(m_kObjects.size()));
    if (!kInserted.second)
        return false;
    m_kObjects.push_back(Entry{pkObject, pkObject, pkObject});
    return true;
}

uint32_t NiObjectStream::LinkID(const NiObject* pkObject) const
{
    if (!pkObject)
        return kNullLink;
    auto kIter = m_kObjectIndices.find(pkObject);
    return kIter == m_kObjectIndices.end() ? kNullLink : kIter->second;
}

void NiObjectStream::WriteLink(const NiObject* pkObject) { Write(LinkID(pkObject)); }

void NiObjectStream::ClearObjectTable()
{
    std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
    // Moved out first: releasing an object may run code that looks at the table.
    std::vector<Entry> kObjects;
    kObjects.swap(m_kObjects);
    kObjects.clear();
    m_kObjectIndices.clear();
    m_kChainOnward.clear();
    // Links, counts and their positions are reset together; leftovers would be handed to the
    // objects of the next load.
    m_kLinkIDs.clear();
    m_uiLinkIDPos = 0;
    m_kLinkCounts.clear();
    m_uiLinkCountPos = 0;
    m_uiObjectCount = 0;
}

// Follows known links from pkNext to the end of its chain; a loop closes only if that end is the
// owner. After A to B and B to C are stored, asking for C to A walks A, B, C and returns true.
// Loops are never stored, so the walk ends.
bool NiObjectStream::NextLinkClosesLoop(const NiObject* pkOwner, const NiObject* pkNext)
{
    if (!pkNext)
        return false;
    const NiObject* pkEnd = pkNext;
    for (auto kIter = m_kChainOnward.find(pkEnd); kIter != m_kChainOnward.end(); kIter = m_kChainOnward.find(pkEnd))
        pkEnd = kIter->second;
    // Every object passed on the way now points straight at the end.
    for (const NiObject* pkStep = pkNext; pkStep != pkEnd;)
        pkStep = std::exchange(m_kChainOnward[pkStep], pkEnd);
    if (pkEnd == pkOwner)
        return true;
    // Storing the end rather than pkNext shortens later walks. It relies on the owner having no
    // onward entry yet.
    m_kChainOnward[pkOwner] = pkEnd;
    return false;
}

void NiObjectStream::SetPathResolver(NiPathResolver* pkResolver)
{
    // Setting the resolver already held must do nothing, or it would be deleted and then kept.
    if (!pkResolver || pkResolver == m_pkResolver)
        return;
    delete m_pkResolver;
    m_pkResolver = pkResolver;
}

void NiObjectStream::SetTexturePalette(NiTexturePalette* pkPalette)
{
    // Assigning may release the previous palette, so this takes the same lock the destructor holds
    // when it lets the palette go.
    std::lock_guard<std::recursive_mutex> kLock(NiStreamLock());
    m_spPalette = pkPalette;
}

NiTexturePalette* NiObjectStream::GetTexturePalette() const { return m_spPalette; }

NiTexture* NiObjectStream::FindTexture(const char* pcFileName, NiTexture* pkSkip) const
{
    return m_spPalette ? m_spPalette->GetTexture(pcFileName, pkSkip) : nullptr;
}

void NiObjectStream::StoreTexture(const char* pcFileName, NiTexture* pkTexture)
{
    // The palette may have been set to null; storing then does nothing and FindTexture gives null.
    if (m_spPalette)
        m_spPalette->SetTexture(pcFileName, pkTexture);
}
