/*
 * Exercises the named-object base through TestLinkNode: its extra data list, its controller chain,
 * copying and matching. Small extra data objects come from one helper, and another flattens the
 * list into a single string so that order and content are checked together. The clone name mode is
 * static state shared between tests, so the test that changes it puts it back to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/object/ni_object_net.h"
#include "tests/engine/core/objects/test_link_node.h"

namespace {

// Returns a counted reference, so a result passed straight to an add call is freed at the end of
// that statement unless the node has taken a reference of its own.
ObjectRef<NiStringExtraData> Named(const char* pcName)
{
    ObjectRef<NiStringExtraData> spExtra = new NiStringExtraData("value");
    spExtra->SetName(pcName);
    return spExtra;
}

// Joins the names in index order with commas. One comparison of the result then covers order,
// membership and count.
std::string Names(const NiObjectNET& kObject)
{
    std::string kNames;
    for (uint32_t i = 0; i < kObject.GetExtraDataCount(); ++i)
        kNames += std::string(kNames.empty() ? "" : ",") + kObject.GetExtraDataAt(i)->GetName();
    return kNames;
}

class TestController : public NiTimeController {
public:
    // Reports the base controller's class info, so kind tests see a plain NiTimeController and the
    // class needs no registration of its own.
    const NiClassInfo* GetClassInfo() const override { return &NiTimeController::ms_kClassInfo; }
};

TEST(NamedObject, ExtraDataStaysSortedAndUnique)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    // The names go in as b, a, c and must come out as a,b,c: the position depends on the name, not
    // on the order of adding.
    EXPECT_TRUE(spNode->AddExtraData(Named("b")));
    EXPECT_TRUE(spNode->AddExtraData(Named("a")));
    EXPECT_TRUE(spNode->AddExtraData(Named("c")));
    EXPECT_EQ(Names(*spNode), "a,b,c");
    ASSERT_NE(spNode->FindExtraData("b"), nullptr);
    EXPECT_STREQ(spNode->FindExtraData("b")->GetName(), "b");
    EXPECT_EQ(spNode->FindExtraData("d"), nullptr);
    EXPECT_EQ(spNode->FindExtraData(nullptr), nullptr);

    ObjectRef<NiStringExtraData> spDuplicate = Named("a");
    EXPECT_FALSE(spNode->AddExtraData(spDuplicate));
    EXPECT_EQ(spNode->GetExtraDataCount(), 3u);
    // A refused addition must not keep a reference. The count of 1 is the local spDuplicate alone.
    EXPECT_EQ(spDuplicate->GetRefCount(), 1u);
    EXPECT_FALSE(spNode->AddExtraData(nullptr));
}

TEST(NamedObject, UnnamedExtraDataIsNamedByClassAndCount)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    ObjectRef<NiExtraData> spPlain = new NiExtraData;
    spNode->AddExtraData(spPlain);
    // The generated name ends in the number of entries held before the addition, in three digits:
    // 000 for the empty list, and 002 below, where spPlain and "x" are already present.
    EXPECT_STREQ(spPlain->GetName(), "NiED000");
    spNode->AddExtraData(Named("x"));
    ObjectRef<NiStringExtraData> spString = new NiStringExtraData;
    spNode->AddExtraData(spString);
    EXPECT_STREQ(spString->GetName(), "NiStringED002");
}

TEST(NamedObject, NamedAdditionRefusesAMismatch)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    // A name that differs from the key, or a null key, is refused. An unnamed object takes the key
    // as its name, and one already named like the key is accepted.
    EXPECT_FALSE(spNode->AddExtraDataNamed("key", Named("other")));
    EXPECT_FALSE(spNode->AddExtraDataNamed(nullptr, Named("other")));
    ObjectRef<NiStringExtraData> spUnnamed = new NiStringExtraData;
    EXPECT_TRUE(spNode->AddExtraDataNamed("key", spUnnamed));
    EXPECT_STREQ(spUnnamed->GetName(), "key");
    EXPECT_TRUE(spNode->AddExtraDataNamed("key2", Named("key2")));
}

TEST(NamedObject, RemovalByNameAndIndex)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    for (const char* pcName : {"a", "b", "c"})
        spNode->AddExtraData(Named(pcName));
    EXPECT_TRUE(spNode->RemoveExtraData("b"));
    EXPECT_FALSE(spNode->RemoveExtraData("b"));
    EXPECT_EQ(Names(*spNode), "a,c");
    // Two entries are left, at indexes 0 and 1, so index 2 is out of range and must change
    // nothing.
    EXPECT_FALSE(spNode->RemoveExtraDataAt(2));
    EXPECT_TRUE(spNode->RemoveExtraDataAt(0));
    EXPECT_EQ(Names(*spNode), "c");
    spNode->RemoveAllExtraData();
    EXPECT_EQ(spNode->GetExtraDataCount(), 0u);
    EXPECT_TRUE(spNode->AddExtraData(Named("z")));
}

TEST(NamedObject, CopyNamesFollowTheCloneNameMode)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    spNode->SetName("door");
    spNode->AddExtraData(Named("tag"));
    struct Case {
        uint32_t uiMode;
        // For the source name "door", mode 0 leaves the copy unnamed, mode 1 keeps the name and
        // mode 2 appends a "$".
        const char* pcExpected;
    } akCases[] = {{0, nullptr}, {1, "door"}, {2, "door$"}};
    for (const Case& kCase : akCases) {
        NiObjectNET::SetCloneNameMode(kCase.uiMode);
        ObjectRef<NiObject> spCopy = spNode->Copy();
        auto* pkCopy = static_cast<TestLinkNode*>(spCopy.Get());
        if (kCase.pcExpected)
            EXPECT_STREQ(pkCopy->GetName(), kCase.pcExpected);
        else
            EXPECT_EQ(pkCopy->GetName(), nullptr);
        ASSERT_EQ(pkCopy->GetExtraDataCount(), 1u);
        // The extra data is copied and not shared, and its name "tag" stays the same in all three
        // modes.
        EXPECT_NE(pkCopy->GetExtraDataAt(0), spNode->GetExtraDataAt(0));
        EXPECT_STREQ(pkCopy->GetExtraDataAt(0)->GetName(), "tag");
    }
    NiObjectNET::SetCloneNameMode(0);
}

TEST(NamedObject, ControllerChainPushAndRemove)
{
    ObjectRef<TestLinkNode> spNode = new TestLinkNode;
    ObjectRef<NiTimeController> aspControllers[3] = {new TestController, new TestController, new TestController};
    // A pushed controller becomes the head of the chain, so pushing 2, 1, 0 gives the order 0, 1,
    // 2.
    for (int i = 2; i >= 0; --i)
        spNode->PushController(aspControllers[i]);
    EXPECT_EQ(spNode->GetControllers(), aspControllers[0].Get());
    EXPECT_EQ(NiTimeController::CountControllers(spNode->GetControllers()), 3u);
    spNode->RemoveController(aspControllers[1]);
    EXPECT_EQ(spNode->GetControllers(), aspControllers[0].Get());
    EXPECT_EQ(aspControllers[0]->GetNext(), aspControllers[2].Get());
    // Removal from the middle joins 0 to 2, clears the removed controller's own link and drops the
    // chain's reference, leaving the array's as the only one.
    EXPECT_EQ(aspControllers[1]->GetNext(), nullptr);
    EXPECT_EQ(aspControllers[1]->GetRefCount(), 1u);
    // Removing a controller that is no longer in the chain, or null, has no effect. Removing the
    // head then makes its successor the new head.
    spNode->RemoveController(aspControllers[1]);
    spNode->RemoveController(nullptr);
    spNode->RemoveController(aspControllers[0]);
    EXPECT_EQ(spNode->GetControllers(), aspControllers[2].Get());
}

TEST(NamedObject, MatchesComparesNamesAndExtraData)
{
    ObjectRef<TestLinkNode> spA = new TestLinkNode;
    ObjectRef<TestLinkNode> spB = new TestLinkNode;
    EXPECT_TRUE(spA->Matches(spB));
    spA->SetName("a");
    EXPECT_FALSE(spA->Matches(spB));
    spB->SetName("a");
    EXPECT_TRUE(spA->Matches(spB));
    // The two nodes get separate "x" objects, so the match at the end rests on equal content and
    // not on a shared pointer.
    spA->AddExtraData(Named("x"));
    EXPECT_FALSE(spA->Matches(spB));
    spB->AddExtraData(Named("x"));
    EXPECT_TRUE(spA->Matches(spB));
}

}  // namespace
