#pragma once

#include <vector>

#include "engine/core/object/ni_object_net.h"
#include "engine/core/stream/ni_object_stream.h"

// A named object with a list of linked objects, standing in for scene classes
// in stream tests: its body is the named-object body, then a link list.
class TestLinkNode : public NiObjectNET {
    NI_DECLARE_CLASS(TestLinkNode);
    NI_DECLARE_CREATE;

public:
    std::vector<ObjectRef<NiObject>> m_kLinks;

    void ReadBody(NiObjectStream& kStream) override
    {
        NiObjectNET::ReadBody(kStream);
        kStream.ReadLinkList();
    }
    void ResolveLinks(NiObjectStream& kStream) override
    {
        NiObjectNET::ResolveLinks(kStream);
        uint32_t uiCount = kStream.NextLinkCount();
        for (uint32_t i = 0; i < uiCount; ++i)
            m_kLinks.emplace_back(kStream.NextLinkedObject());
    }
    void DetachLinks() override
    {
        NiObjectNET::DetachLinks();
        m_kLinks.clear();
    }
    bool EnlistLinked(NiObjectStream& kStream) override
    {
        if (!NiObjectNET::EnlistLinked(kStream))
            return false;
        for (auto& spLink : m_kLinks)
            if (spLink)
                spLink->EnlistLinked(kStream);
        return true;
    }
    void WriteBody(NiObjectStream& kStream) const override
    {
        NiObjectNET::WriteBody(kStream);
        kStream.Write(static_cast<uint32_t>(m_kLinks.size()));
        for (const auto& spLink : m_kLinks)
            kStream.WriteLink(spLink);
    }
    NiObject* MakeCopy(NiCopyContext& kContext) const override
    {
        TestLinkNode* pkCopy = new TestLinkNode;
        CopyInto(pkCopy, kContext);
        for (const auto& spLink : m_kLinks)
            pkCopy->m_kLinks.emplace_back(spLink ? spLink->MakeCopy(kContext) : nullptr);
        return pkCopy;
    }
};

// A class that counts its live instances, to check that loads free what
// they made.
class TestCountedNode : public TestLinkNode {
    NI_DECLARE_CLASS(TestCountedNode);
    NI_DECLARE_CREATE;

public:
    static int ms_iLive;
    TestCountedNode() { ++ms_iLive; }
    ~TestCountedNode() override { --ms_iLive; }
};
