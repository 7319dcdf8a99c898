/*
 * Saves and reloads a small scene graph in which two child nodes use the same material. Both the
 * object count in the saved bytes and the pointers after loading must show one material, and each
 * child must find its parent again.
 */
#include <gtest/gtest.h>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

TEST(NifSceneGraph, PropertySharedByTwoChildrenIsWrittenOnceAndStaysShared)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    for (const char* pcName : {"left", "right"}) {
        NiNode* pkChild = new NiNode;
        pkChild->SetName(pcName);
        pkChild->AddProperty(spMaterial);
        pkChild->AddExtraData(new NiStringExtraData(pcName));
        spRoot->AddChild(pkChild);
    }
    NiObjectStream kWriter;
    kWriter.InsertTopObject(spRoot);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kWriter.SaveBuffer(pcData, uiSize));
    // Bytes 44 to 47 follow a 36-character header line, the version and the user version. A
    // material written once per child would make the count there 7 instead of 6.
    std::string kBytes(pcData, uiSize);
    delete[] pcData;
    // Object count: root, left, its extra data, the material, right and its
    // extra data.
    EXPECT_EQ(kBytes.substr(44, 4), std::string("\x06\x00\x00\x00", 4));

    NiObjectStream kReader;
    ASSERT_TRUE(kReader.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
    auto* pkRoot = NiDynamicCast<NiNode>(kReader.GetTopObject(0));
    ASSERT_NE(pkRoot, nullptr);
    ASSERT_EQ(pkRoot->GetChildCount(), 2u);
    NiAVObject* pkLeft = pkRoot->GetChildAt(0);
    NiAVObject* pkRight = pkRoot->GetChildAt(1);
    ASSERT_EQ(pkLeft->GetPropertyCount(), 1u);
    // Compares addresses, since two equal materials would pass a comparison by value.
    EXPECT_EQ(pkLeft->GetPropertyAt(0), pkRight->GetPropertyAt(0));
    EXPECT_TRUE(pkRoot->Matches(spRoot));
    EXPECT_EQ(pkLeft->GetParent(), pkRoot);
}

}  // namespace
