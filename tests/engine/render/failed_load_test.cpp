#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/node/ni_sort_adjust_node.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/portal/ni_room_group.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/core/stream/ni_texture_palette.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/support/object_stream_bytes.h"

namespace {

uint32_t LinkAt(const std::string& kBytes, size_t uiAt)
{
    uint32_t uiLink = 0;
    for (int i = 3; i >= 0; --i)
        uiLink = (uiLink << 8) | static_cast<unsigned char>(kBytes[uiAt + static_cast<size_t>(i)]);
    return uiLink;
}

void PutLink(std::string& kBytes, size_t uiAt, uint32_t uiLink)
{
    for (size_t i = 0; i < 4; ++i)
        kBytes[uiAt + i] = static_cast<char>(uiLink >> (8 * i));
}

// A room group holding a room as child and as room; the room's fixture node
// holds a sort-adjust node, and the group wears a texturing property whose
// texture the caller also holds through the stream's palette. Objects are
// written group, property, texture, its extra data, room, fixture,
// sort-adjust node.
struct RoomsFile {
    static constexpr uint32_t kGroup = 0;
    static constexpr uint32_t kFixture = 5;

    ObjectRef<NiTexturePalette> m_spPalette = new NiTexturePalette(false);
    ObjectRef<NiSourceTexture> m_spShared = NiSourceTexture::CreateFromFile("shared.tga", {});
    std::string m_kBytes;
    // The room's fixture link: its last field, just before the fixture's body.
    size_t m_uiFixtureLink = 0;
    // The sort-adjust node's accumulator link: the last object's last field,
    // before the top list of one link.
    size_t m_uiAccumulatorLink = 0;

    RoomsFile()
    {
        m_spShared->AddExtraData(new NiStringExtraData("kept"));
        ObjectRef<NiRoomGroup> spGroup = new NiRoomGroup;
        NiTexturingProperty* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetBaseTexture(m_spShared);
        spGroup->AddProperty(pkTexturing);
        NiRoom* pkRoom = new NiRoom;
        NiNode* pkFixture = new NiNode;
        pkFixture->SetName("fixture");
        pkFixture->AddChild(new NiSortAdjustNode);
        pkRoom->AddFixture(pkFixture);
        spGroup->AddChild(pkRoom);
        spGroup->AddRoom(pkRoom);
        m_kBytes = SaveToBytes(spGroup);
        const std::string kName("\x07\0\0\0fixture", 11);
        m_uiFixtureLink = m_kBytes.find(kName) - 8;
        m_uiAccumulatorLink = m_kBytes.size() - 12;
        m_spPalette->SetTexture("shared.tga", m_spShared);
    }

    bool Load(const std::string& kBytes, ObjectRef<NiObject>* pspTop = nullptr) const
    {
        NiObjectStream kStream;
        kStream.SetTexturePalette(m_spPalette);
        bool bLoaded = kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()));
        if (pspTop && kStream.GetTopCount())
            *pspTop = kStream.GetTopObject(0);
        return bLoaded;
    }
};

TEST(FailedLoad, RoomsFileLoadsWithTheSharedTexture)
{
    RoomsFile kFile;
    EXPECT_EQ(LinkAt(kFile.m_kBytes, kFile.m_uiFixtureLink), RoomsFile::kFixture);
    EXPECT_EQ(LinkAt(kFile.m_kBytes, kFile.m_uiAccumulatorLink), NiObjectStream::kNullLink);
    const uint32_t uiUses = kFile.m_spShared->GetRefCount();
    ObjectRef<NiObject> spTop;
    ASSERT_TRUE(kFile.Load(kFile.m_kBytes, &spTop));
    ASSERT_TRUE(NiIsKindOf(&NiRoomGroup::ms_kClassInfo, spTop));
    // The loaded property took the palette's texture.
    EXPECT_EQ(kFile.m_spShared->GetRefCount(), uiUses + 1);
}

// A room whose fixture loops back to its group forms a loop of references;
// whether the load fails while linking or in the room's own check afterwards,
// every object it read goes (LeakSanitizer reports the loop otherwise), and
// the shared texture the caller holds keeps its references and extra data.
TEST(FailedLoad, ObjectsLinkedInALoopGoWithTheFailedLoad)
{
    RoomsFile kFile;
    struct Case {
        const char* pcName;
        bool bBadAccumulator;
        const char* pcText;
    } akCases[] = {
        {"after-links check", false, "NIF file is damaged: a room lists an exit portal or fixture that is not its child."},
        {"link pass", true, "NIF file is damaged: a sort-adjust link names an object of another class."},
    };
    const uint32_t uiUses = kFile.m_spShared->GetRefCount();
    for (const Case& kCase : akCases) {
        std::string kBytes = kFile.m_kBytes;
        PutLink(kBytes, kFile.m_uiFixtureLink, RoomsFile::kGroup);
        if (kCase.bBadAccumulator)
            PutLink(kBytes, kFile.m_uiAccumulatorLink, RoomsFile::kGroup);
        EXPECT_FALSE(kFile.Load(kBytes)) << kCase.pcName;
        EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged) << kCase.pcName;
        EXPECT_STREQ(NiGetStreamErrorText(), kCase.pcText) << kCase.pcName;
        EXPECT_EQ(kFile.m_spShared->GetRefCount(), uiUses) << kCase.pcName;
        EXPECT_EQ(kFile.m_spShared->GetExtraDataCount(), 1u) << kCase.pcName;
    }
}

}  // namespace
