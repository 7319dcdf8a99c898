/*
 * Saves the top objects and what they link to, in the order ReadAll expects. EnlistTops must come
 * first, because the object count, class table, group sizes and bodies are all taken from the
 * object table. A failed write sets m_bWriteFailed and the remaining steps still run, so the
 * result is known only when WriteAll returns.
 */
#include <string>
#include <unordered_map>

#include "engine/core/stream/ni_byte_stream.h"
#include "engine/core/stream/ni_object_stream.h"

void NiObjectStream::EnlistTops()
{
    for (uint32_t i = 0; i < m_kTopObjects.GetSize(); ++i)
        if (NiObject* pkTop = m_kTopObjects.GetAt(i))
            pkTop->EnlistLinked(*this);
}

bool NiObjectStream::WriteHeader()
{
    static const char kacHeader[] = "Scene File Format, Version 10.1.0.0\n";
    // The terminator is not written, hence the minus one. ReadHeader looks for the words "File
    // Format" in this line.
    if (m_pkOutput->WriteText(kacHeader) != sizeof(kacHeader) - 1)
        m_bWriteFailed = true;
    Write(kNiWriteVersion);
    // This is the user version; zero is the one value ReadHeader accepts.
    Write(uint32_t{0});
    Write(static_cast<uint32_t>(m_kObjects.size()));
    return !m_bWriteFailed;
}

void NiObjectStream::WriteClassTable()
{
    std::vector<const char*> kNames;
    std::vector<uint16_t> kIndices;
    std::unordered_map<std::string, uint16_t> kNameIndices;
    kIndices.reserve(m_kObjects.size());
    for (const Entry& kEntry : m_kObjects) {
        const char* pcName = kEntry.m_spObject->GetClassName();
        // A new name gets the next index and a known one keeps its own: classes A, B, A give the
        // names A, B and the indices 0, 1, 0.
        auto kInserted = kNameIndices.emplace(pcName ? pcName : "", static_cast<uint16_t>(kNames.size()));
        if (kInserted.second)
            kNames.push_back(pcName);
        kIndices.push_back(kInserted.first->second);
    }
    // The count is stored in 16 bits. Returning before the first write also discards indices that
    // wrapped in the cast above.
    if (kNames.size() > UINT16_MAX) {
        m_bWriteFailed = true;
        return;
    }
    Write(static_cast<uint16_t>(kNames.size()));
    for (const char* pcName : kNames)
        WriteString(pcName);
    for (uint16_t usIndex : kIndices)
        Write(usIndex);
}

void NiObjectStream::WriteGroups()
{
    m_kGroups.RemoveAll();
    m_kGroups.Add(nullptr);
    for (const Entry& kEntry : m_kObjects) {
        NiBlockGroup* pkGroup = kEntry.m_spObject->GetGroup();
        // Index 0 belongs to the null slot, so here it means the group is not listed yet.
        if (pkGroup && GroupIndex(pkGroup) == 0)
            m_kGroups.Add(pkGroup);
    }
    // Sizes are summed afresh, so old values must go first; two objects of 40 and 24 bytes then
    // give 64.
    for (uint32_t i = 1; i < m_kGroups.GetSize(); ++i)
        m_kGroups.GetAt(i)->SetSize(0);
    for (const Entry& kEntry : m_kObjects)
        if (NiBlockGroup* pkGroup = kEntry.m_spObject->GetGroup())
            pkGroup->SetSize(pkGroup->GetSize() + kEntry.m_spObject->GroupBytes());
    // The null slot is not counted; ReadGroups adds it back.
    Write(m_kGroups.GetSize() - 1);
    for (uint32_t i = 1; i < m_kGroups.GetSize(); ++i)
        Write(m_kGroups.GetAt(i)->GetSize());
}

void NiObjectStream::WriteTops()
{
    Write(m_kTopObjects.GetSize());
    for (uint32_t i = 0; i < m_kTopObjects.GetSize(); ++i)
        WriteLink(m_kTopObjects.GetAt(i));
}

bool NiObjectStream::WriteAll()
{
    EnlistTops();
    WriteHeader();
    WriteClassTable();
    WriteGroups();
    for (const Entry& kEntry : m_kObjects)
        kEntry.m_spObject->WriteBody(*this);
    WriteTops();
    ClearObjectTable();
    m_kGroups.RemoveAll();
    return !m_bWriteFailed;
}
