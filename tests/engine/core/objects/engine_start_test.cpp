/*
 * Tests the engine's start and stop as seen through the class factory, the log, the library table
 * and the class records. The state is global to the process, so a test that stops the engine must
 * start it again before it ends. The order also matters, because the last test fills the library
 * table for good while the first expects five entries.
 */
#include <gtest/gtest.h>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_log.h"
#include "engine/start/ni_engine_start.h"
#include "engine/start/ni_main_library.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "tests/engine/core/objects/test_link_node.h"

namespace {

// Starting the engine restores the classes of its libraries. The two test classes belong to none
// of them, so they are registered by hand for later tests that load them.
void RestartForLaterTests()
{
    NiStartEngine();
    NiClassFactory::Register("TestLinkNode", TestLinkNode::CreateObject);
    NiClassFactory::Register("TestCountedNode", TestCountedNode::CreateObject);
}

TEST(EngineStart, FiveLibrariesRegisterBeforeMain)
{
    EXPECT_EQ(NiGetLibraryCount(), 5u);
    EXPECT_TRUE(NiEngineLogIsInitialised());
    for (int iChannel = 0; iChannel < kNiLogChannels; ++iChannel)
        EXPECT_EQ(NiEngineLogChannelSlot(iChannel), -1);
}

TEST(EngineStart, CollisionSwitchMakesANodeUntilTheEngineStops)
{
    ObjectRef<NiObject> spObject = NiClassFactory::Create("NiCollisionSwitch");
    ASSERT_NE(spObject.Get(), nullptr);
    // The factory name is an alias: the object made is a plain NiNode and reports that class.
    EXPECT_EQ(spObject->GetClassInfo(), &NiNode::ms_kClassInfo);
    NiStopEngine();
    EXPECT_EQ(NiClassFactory::Create("NiCollisionSwitch"), nullptr);
    EXPECT_FALSE(NiEngineLogIsInitialised());
    RestartForLaterTests();
    EXPECT_TRUE(NiClassFactory::IsRegistered("NiCollisionSwitch"));
}

TEST(EngineStart, MainLibraryStartsOnceUntilItStops)
{
    // Removing one class makes a repeated start visible. The second start must do nothing, so
    // NiNode stays missing until a stop lets registration run again.
    NiClassFactory::Unregister("NiNode");
    NiMainLibraryStart();
    EXPECT_FALSE(NiClassFactory::IsRegistered("NiNode"));
    NiStopEngine();
    RestartForLaterTests();
    EXPECT_TRUE(NiClassFactory::IsRegistered("NiNode"));
}

TEST(EngineStart, EveryRegisteredClassDescendsFromTheRoot)
{
    for (unsigned i = 0; i < NiMainLibraryClassCount(); ++i) {
        const char* pcName = NiMainLibraryClassName(i);
        ObjectRef<NiObject> spObject = NiClassFactory::Create(pcName);
        ASSERT_NE(spObject.Get(), nullptr) << pcName;
        const NiClassInfo* pkInfo = spObject->GetClassInfo();
        // A root record has a null base, which ends the walk.
        while (pkInfo->m_pkBase)
            pkInfo = pkInfo->m_pkBase;
        EXPECT_EQ(pkInfo, &NiObject::ms_kClassInfo) << pcName;
    }
    EXPECT_EQ(NiMainLibraryClassName(NiMainLibraryClassCount()), nullptr);
}

TEST(EngineStart, ClassTreeChainsFollowTheirBases)
{
    ObjectRef<NiLODNode> spLod = new NiLODNode;
    for (const NiClassInfo* pkRecord :
         {&NiLODNode::ms_kClassInfo, &NiSwitchNode::ms_kClassInfo, &NiNode::ms_kClassInfo,
          &NiAVObject::ms_kClassInfo, &NiObjectNET::ms_kClassInfo, &NiObject::ms_kClassInfo})
        EXPECT_TRUE(NiIsKindOf(pkRecord, spLod)) << pkRecord->m_pcName;
    EXPECT_STREQ(NiLODNode::ms_kClassInfo.m_pcName, "NiLODNode");

    // Compares the records themselves, so no renderer has to be created.
    EXPECT_TRUE(NiRecordIsKindOf(&NiDX9Renderer::ms_kClassInfo, &NiRenderer::ms_kClassInfo));

    const NiClassInfo* pkShader = &NiD3DDefaultShader::ms_kClassInfo;
    EXPECT_TRUE(NiRecordIsKindOf(pkShader, &NiShader::ms_kClassInfo));
    // Shaders form a tree of their own that ends at NiShader, so they must not be treated as
    // NiObject.
    EXPECT_FALSE(NiRecordIsKindOf(pkShader, &NiObject::ms_kClassInfo));
    while (pkShader->m_pkBase)
        pkShader = pkShader->m_pkBase;
    EXPECT_EQ(pkShader, &NiShader::ms_kClassInfo);
}

void DoNothing() {}

TEST(EngineStart, LibraryTableHoldsSixteenAtMost)
{
    // The no-op libraries stay registered; they do nothing at start or stop.
    while (NiGetLibraryCount() < kNiMaxLibraries)
        EXPECT_TRUE(NiRegisterLibrary(DoNothing, DoNothing));
    // The same pair of functions may be registered repeatedly, so the refusal here comes from the
    // full table, and it must leave the count unchanged.
    EXPECT_FALSE(NiRegisterLibrary(DoNothing, DoNothing));
    EXPECT_EQ(NiGetLibraryCount(), kNiMaxLibraries);
}

}  // namespace
