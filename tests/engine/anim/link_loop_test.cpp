/*
 * Builds small graphs of animation objects in memory, saves them to bytes and loads those bytes
 * into a fresh stream, to see which link loops make a load fail and with what text. The counted
 * classes share giLive through a LiveCount member, so a test takes the count first and compares it
 * once the loaded objects should be gone. Chain tests run one table of shapes through ChainFile
 * and ExpectLoadResult; wider loops come from builder functions in a second table. A graph that
 * holds itself must have its links cut after saving, or its reference counts never reach zero and
 * the count stays high.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/controller/ni_controller_manager.h"
#include "engine/anim/controller/ni_copy_loop.h"
#include "engine/anim/controller/ni_keyframe_manager.h"
#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/particle/ni_particle_modifier.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/anim/attached_manager.h"

namespace {

// Shared by the counted classes, so a test can tell that something stayed alive but not which
// class it was. Tests compare it with a value read at their own start, not with zero.
int giLive = 0;

// Counts the live instances of the class that holds one.
struct LiveCount {
    LiveCount() { ++giLive; }
    ~LiveCount() { --giLive; }
};

// Animation classes with the bodies of their bases that count their live
// instances, so that a test sees whether a load freed everything it made.
class TestCountedController : public NiTimeController {
    NI_DECLARE_CLASS(TestCountedController);
    NI_DECLARE_CREATE;

public:
    // Built and destroyed with its owner, so instances made by a test and instances made by a
    // loading stream are counted alike.
    LiveCount m_kLive;
};

class TestCountedModifier : public NiParticleModifier {
    NI_DECLARE_CLASS(TestCountedModifier);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
    // Sets the inherited link directly, with no check for loops here, so a test can build a chain
    // that a load has to refuse. Null cuts the link again.
    void LinkNext(NiParticleModifier* pkNext) { m_spNext = pkNext; }
};

// AttachedManager sits between this class and NiControllerManager in C++, while the
// NI_IMPLEMENT_CLASS line below names NiControllerManager as the base.
class TestCountedManager : public AttachedManager<NiControllerManager> {
    NI_DECLARE_CLASS(TestCountedManager);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
};

class TestCountedSequence : public NiControllerSequence {
    NI_DECLARE_CLASS(TestCountedSequence);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
};

class TestCountedParticles : public NiParticleSystemController {
    NI_DECLARE_CLASS(TestCountedParticles);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
};

class TestCountedKeyframeManager : public NiKeyframeManager {
    NI_DECLARE_CLASS(TestCountedKeyframeManager);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
};

class TestCountedKeyframeSequence : public NiSequence {
    NI_DECLARE_CLASS(TestCountedKeyframeSequence);
    NI_DECLARE_CREATE;

public:
    LiveCount m_kLive;
};

NI_IMPLEMENT_CLASS(TestCountedController, NiTimeController)
NI_IMPLEMENT_CREATE(TestCountedController)
NI_IMPLEMENT_CLASS(TestCountedModifier, NiParticleModifier)
NI_IMPLEMENT_CREATE(TestCountedModifier)
NI_IMPLEMENT_CLASS(TestCountedManager, NiControllerManager)
NI_IMPLEMENT_CREATE(TestCountedManager)
NI_IMPLEMENT_CLASS(TestCountedSequence, NiControllerSequence)
NI_IMPLEMENT_CREATE(TestCountedSequence)
NI_IMPLEMENT_CLASS(TestCountedParticles, NiParticleSystemController)
NI_IMPLEMENT_CREATE(TestCountedParticles)
NI_IMPLEMENT_CLASS(TestCountedKeyframeManager, NiKeyframeManager)
NI_IMPLEMENT_CREATE(TestCountedKeyframeManager)
NI_IMPLEMENT_CLASS(TestCountedKeyframeSequence, NiSequence)
NI_IMPLEMENT_CREATE(TestCountedKeyframeSequence)

class LinkLoop : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. A load has to create the counted classes from
    // the file, so their creators must be registered before any LoadBuffer call.
    static void SetUpTestSuite()
    {
        NiClassFactory::Register("TestCountedController", TestCountedController::CreateObject);
        NiClassFactory::Register("TestCountedModifier", TestCountedModifier::CreateObject);
        NiClassFactory::Register("TestCountedManager", TestCountedManager::CreateObject);
        NiClassFactory::Register("TestCountedSequence", TestCountedSequence::CreateObject);
        NiClassFactory::Register("TestCountedParticles", TestCountedParticles::CreateObject);
        NiClassFactory::Register("TestCountedKeyframeManager", TestCountedKeyframeManager::CreateObject);
        NiClassFactory::Register("TestCountedKeyframeSequence", TestCountedKeyframeSequence::CreateObject);
    }
};

// Returns the file bytes for the given top objects, in the order given. Objects reached through
// saved links come along without being listed: ValidChainKeepsItsOrder passes one controller and
// reads back two.
std::vector<char> Save(const std::vector<ObjectRef<NiObject>>& kTops)
{
    NiObjectStream kWriter;
    for (const auto& spTop : kTops)
        kWriter.InsertTopObject(spTop);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. Execution therefore goes on after a failed save, which is why both outputs
    // start out as null and zero.
    EXPECT_TRUE(kWriter.SaveBuffer(pcData, uiSize));
    std::vector<char> kBytes(pcData, pcData + uiSize);
    // The buffer belongs to the caller after SaveBuffer, so it is copied into the vector and
    // released here.
    delete[] pcData;
    return kBytes;
}

// A chain described by the index of each link's next (-1: none).
struct ChainCase {
    const char* pcName;
    // One entry per link, so the size is also the number of top objects expected after a good
    // load. An entry must be negative or a valid index.
    std::vector<int> kNext;
    bool bLoads;
};

// In {2, 2, -1} links 0 and 1 both lead to link 2, which ends the chain: a link with two holders
// is not a loop and must load. {2, 0, 1} runs 0, 2, 1, 0. {1, 2, 3, 2} runs 0, 1, 2, 3, 2 and
// never returns to link 0, so a check that looks just for its starting link would not end there.
const ChainCase akChainCases[] = {
    {"a chain of three", {1, 2, -1}, true},
    {"two chains sharing a tail", {2, 2, -1}, true},
    {"a link that is its own next", {0}, false},
    {"two links holding each other", {1, 0}, false},
    {"a loop of three listed backwards", {2, 0, 1}, false},
    {"a chain that runs into a loop", {1, 2, 3, 2}, false},
};

// Writes the links (every one a top object, so all are in the file), lets
// go of the loops in memory and loads the file with nothing else holding
// the objects.
template <class Link, class LinkFn>
std::vector<char> ChainFile(const ChainCase& kCase, LinkFn fnLink)
{
    // All links are created before any is joined, since an entry may point forward to a higher
    // index.
    std::vector<ObjectRef<Link>> kLinks;
    for (size_t i = 0; i < kCase.kNext.size(); ++i)
        kLinks.emplace_back(new Link);
    for (size_t i = 0; i < kLinks.size(); ++i)
        fnLink(kLinks[i].Get(), kCase.kNext[i] < 0 ? nullptr : kLinks[kCase.kNext[i]].Get());
    // The temporary vector adds a reference to each link, which ends with this statement, so
    // kLinks is the sole local holder again.
    std::vector<char> kBytes = Save(std::vector<ObjectRef<NiObject>>(kLinks.begin(), kLinks.end()));
    // Cuts each link after the bytes are taken. Without this, links in a loop would keep each
    // other alive once kLinks is gone.
    for (auto& spLink : kLinks)
        fnLink(spLink.Get(), nullptr);
    return kBytes;
}

// Loads one chain file and checks the result against the case. The count is taken here, after
// ChainFile has released its own objects, so a difference at the end comes from the load.
void ExpectLoadResult(const ChainCase& kCase, const std::vector<char>& kBytes, const char* pcReason)
{
    int iLive = giLive;
    {
        // The stream lives in an inner block so that the objects it holds are released before the
        // last count is compared.
        NiObjectStream kStream;
        bool bLoaded = kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()));
        // A fatal failure in this helper returns from the helper alone; the caller's loop goes on
        // with the next case.
        ASSERT_EQ(bLoaded, kCase.bLoads) << kCase.pcName << ": " << NiGetStreamErrorText();
        if (bLoaded) {
            EXPECT_EQ(kStream.GetTopCount(), kCase.kNext.size()) << kCase.pcName;
        } else {
            EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged) << kCase.pcName;
            // The text must match exactly: the fixed prefix, the caller's reason without its full
            // stop, then the full stop added here.
            EXPECT_EQ(std::string(NiGetStreamErrorText()), std::string("NIF file is damaged: ") + pcReason + ".")
                << kCase.pcName;
            // A refused file must not leave part of its objects reachable as top objects.
            EXPECT_EQ(kStream.GetTopCount(), 0u) << kCase.pcName;
        }
    }
    // A valid chain goes with its stream. A looped one would hold itself, so the count comes back
    // only if the failed load also broke the loop.
    EXPECT_EQ(giLive, iLive) << kCase.pcName;
}

TEST_F(LinkLoop, ControllerChainsThatComeBackFailTheLoadAndLeaveNothing)
{
    for (const ChainCase& kCase : akChainCases) {
        // The lambda takes the next link as the base type, since SetNext accepts any
        // NiTimeController; the counted pointer passed by ChainFile converts to it.
        auto kBytes = ChainFile<TestCountedController>(
            kCase, [](TestCountedController* pkLink, NiTimeController* pkNext) { pkLink->SetNext(pkNext); });
        ExpectLoadResult(kCase, kBytes, "a controller's next link closes a loop in its chain");
    }
}

TEST_F(LinkLoop, ModifierChainsThatComeBackFailTheLoadAndLeaveNothing)
{
    for (const ChainCase& kCase : akChainCases) {
        // Modifiers are not controllers and have their own next link, so the same shapes are tried
        // again with the reason text that belongs to them.
        auto kBytes = ChainFile<TestCountedModifier>(
            kCase, [](TestCountedModifier* pkLink, NiParticleModifier* pkNext) { pkLink->LinkNext(pkNext); });
        ExpectLoadResult(kCase, kBytes, "a particle modifier's next link closes a loop in its chain");
    }
}

// A particle controller updates its linked controller with itself; a link
// back to it would make every update call itself.
TEST_F(LinkLoop, ParticleControllersLinkedInALoopFailTheLoad)
{
    for (const ChainCase& kCase : akChainCases) {
        // The same shapes, joined through the linked controller instead of next. The reason
        // expected is therefore the one used for copy loops, not the one for controller chains.
        auto kBytes = ChainFile<TestCountedParticles>(
            kCase, [](TestCountedParticles* pkLink, NiTimeController* pkNext) { pkLink->SetLinkedController(pkNext); });
        ExpectLoadResult(kCase, kBytes, kCopyLoopReason);
    }
}

// Objects that hold each other through links a copy follows: saved, let go
// of in memory, then loaded with nothing else holding them.
struct CopyLoopCase {
    const char* pcName;
    // A plain function pointer, which the captureless lambdas in the table convert to. The graph
    // is built when the test calls it, after the live count has been taken.
    std::vector<char> (*pfnFile)();
    // Used by entries that give no reason of their own.
    const char* pcReason = kCopyLoopReason;
};

// Saves the objects as top objects, then detaches each one. The caller must hold its own reference
// to every object passed: detaching one drops its links, and without that reference a later
// pointer in the list could already be freed.
template <class... Objects>
std::vector<char> SaveThenDetach(Objects*... pkObjects)
{
    std::vector<char> kBytes = Save({ObjectRef<NiObject>(pkObjects)...});
    (pkObjects->DetachLinks(), ...);
    return kBytes;
}

const CopyLoopCase akCopyLoopCases[] = {
    {"a particle controller linking the controller whose next it is",
     [] {
         ObjectRef<TestCountedParticles> spParticles = new TestCountedParticles;
         ObjectRef<TestCountedController> spOther = new TestCountedController;
         // The loop mixes two kinds of link: the particle controller reaches the other through its
         // linked controller, and the other comes back through next. Neither kind closes a loop
         // alone.
         spParticles->SetLinkedController(spOther);
         spOther->SetNext(spParticles);
         return SaveThenDetach(spParticles.Get(), spOther.Get());
     }},
    {"a controller sequence listing its own manager",
     [] {
         ObjectRef<TestCountedManager> spManager = new TestCountedManager;
         ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
         spSequence->SetName("idle");
         // The sequence holds the manager as one of its controllers and the manager holds the
         // sequence in its list, which makes a loop of two.
         spSequence->AddController("root", spManager);
         spManager->AddSequence(spSequence);
         return SaveThenDetach(spManager.Get(), spSequence.Get());
     }},
    {"a manager whose next is a manager listing the first",
     [] {
         ObjectRef<TestCountedManager> spFirst = new TestCountedManager;
         ObjectRef<TestCountedManager> spSecond = new TestCountedManager;
         ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
         spSequence->SetName("walk");
         spSequence->AddController("root", spFirst);
         spSecond->AddSequence(spSequence);
         // Closes a loop of three: the first manager's next is the second, the second lists the
         // sequence, and the sequence lists the first.
         spFirst->SetNext(spSecond);
         return SaveThenDetach(spFirst.Get(), spSecond.Get(), spSequence.Get());
     }},
    {"a keyframe sequence listing its own manager",
     [] {
         ObjectRef<TestCountedKeyframeManager> spManager = new TestCountedKeyframeManager;
         ObjectRef<TestCountedKeyframeSequence> spSequence = new TestCountedKeyframeSequence;
         spSequence->SetName("run");
         spSequence->AddController("root", spManager);
         spManager->AddSequence(spSequence, false);
         return SaveThenDetach(spManager.Get(), spSequence.Get());
     }},
    {"a manager on its root listed by its own sequence",
     [] {
         ObjectRef<NiNode> spRoot = new NiNode;
         ObjectRef<TestCountedManager> spManager = new TestCountedManager;
         // Apart from the root, this is the same pair as the sequence listing its own manager
         // above. With the manager attached to a node a different reason is expected, so this
         // entry sets pcReason.
         spManager->Attach(spRoot);
         ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
         spSequence->SetName("idle");
         spSequence->AddController("root", spManager);
         spManager->AddSequence(spSequence);
         return SaveThenDetach(spRoot.Get(), spManager.Get(), spSequence.Get());
     },
     "a controller sequence lists the manager that owns it"},
};

TEST_F(LinkLoop, ControllersWhoseCopyWouldComeBackFailTheLoadAndLeaveNothing)
{
    for (const CopyLoopCase& kCase : akCopyLoopCases) {
        int iLive = giLive;
        std::vector<char> kBytes = kCase.pfnFile();
        // Checks that the builder let go of its own graph. Otherwise objects left over from
        // building would be taken for a leak in the load.
        ASSERT_EQ(giLive, iLive) << kCase.pcName;
        {
            NiObjectStream kStream;
            EXPECT_FALSE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()))) << kCase.pcName;
            EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged) << kCase.pcName;
            EXPECT_EQ(std::string(NiGetStreamErrorText()), std::string("NIF file is damaged: ") + kCase.pcReason + ".")
                << kCase.pcName;
        }
        EXPECT_EQ(giLive, iLive) << kCase.pcName;
    }
}

// The manager's target is not counted: a target that does not hold the
// manager in its chain can go while the manager and its sequences stay.
TEST_F(LinkLoop, ManagerWhoseTargetDoesNotHoldItFailsTheLoad)
{
    int iLive = giLive;
    std::vector<char> kBytes;
    {
        ObjectRef<NiNode> spRoot = new NiNode;
        ObjectRef<TestCountedManager> spManager = new TestCountedManager;
        spManager->Attach(spRoot);
        // Empties the root's chain after Attach has put the manager there. The manager still names
        // the root as its target, so the file has a target that does not hold its manager.
        spRoot->SetControllers(nullptr);
        ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
        spSequence->SetName("idle");
        spManager->AddSequence(spSequence);
        // Nothing counted leads back to the manager here, so leaving the block frees the graph
        // without DetachLinks.
        kBytes = Save({ObjectRef<NiObject>(spManager.Get()), ObjectRef<NiObject>(spRoot.Get())});
    }
    ASSERT_EQ(giLive, iLive);
    {
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
        EXPECT_STREQ(NiGetStreamErrorText(),
                     "NIF file is damaged: a controller manager's target does not hold it in its controller chain.");
    }
    EXPECT_EQ(giLive, iLive);
}

// A particle controller updates its linked controller, which reaches that
// controller's target: the target must hold it, or it could end first.
TEST_F(LinkLoop, LinkedParticleControllerMustBeHeldByItsTarget)
{
    // Both rounds build the same graph and differ just in whether the root's chain holds the
    // linked controller, so the good load shows that the missing hold is what makes the other one
    // fail.
    for (bool bHeld : {true, false}) {
        SCOPED_TRACE(bHeld ? "held by its target" : "not held by its target");
        int iLive = giLive;
        std::vector<char> kBytes;
        {
            ObjectRef<NiNode> spRoot = new NiNode;
            ObjectRef<TestCountedParticles> spParticles = new TestCountedParticles;
            ObjectRef<TestCountedController> spLinked = new TestCountedController;
            // Setting the target also enters the controller in the root's chain, which is what the
            // next step undoes for the case that is not held.
            spLinked->SetTarget(spRoot);
            if (!bHeld)
                spRoot->SetControllers(nullptr);
            spParticles->SetLinkedController(spLinked);
            kBytes = Save({ObjectRef<NiObject>(spParticles.Get()), ObjectRef<NiObject>(spRoot.Get())});
            spRoot->SetControllers(nullptr);
        }
        ASSERT_EQ(giLive, iLive);
        {
            NiObjectStream kStream;
            const bool bLoaded = kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()));
            EXPECT_EQ(bLoaded, bHeld) << NiGetStreamErrorText();
            if (!bHeld) {
                EXPECT_STREQ(NiGetStreamErrorText(), "NIF file is damaged: a linked particle controller's target "
                                                     "does not hold it in its controller chain.");
            }
        }
        EXPECT_EQ(giLive, iLive);
    }
}

// A manager held on its own after its root went: its bound sequences no
// longer reach the root, and saving them touches nothing that is gone.
TEST_F(LinkLoop, ManagerOutlivingItsRootSavesWithoutIt)
{
    // Declared outside the block, so the manager and sequence outlive the root, whose last
    // reference ends with the block.
    ObjectRef<TestCountedManager> spManager = new TestCountedManager;
    ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
    {
        ObjectRef<NiNode> spRoot = new NiNode;
        spRoot->SetName("root");
        spManager->Attach(spRoot);
        spSequence->SetName("idle");
        spSequence->AddController("root", new TestCountedController);
        spManager->AddSequence(spSequence);
        // The node, the sequence entry and the bind all use the name "root". The bind has to
        // succeed, or there would be no link to the root left to go stale.
        ASSERT_TRUE(spSequence->Bind(spRoot));
    }
    // The manager does not keep the root alive, so its target must be cleared when the root goes.
    EXPECT_EQ(spManager->GetTarget(), nullptr);
    std::vector<char> kBytes = Save({ObjectRef<NiObject>(spManager.Get())});
    EXPECT_FALSE(kBytes.empty());
}

// The usual manager file: the sequence's controllers drive objects below the
// root, whose chains also hold them, next to the manager on the root. That
// holds the manager in a loop of links, but a copy does not follow it.
TEST_F(LinkLoop, SequenceControllersDrivingObjectsStillLoad)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("root");
    ObjectRef<TestCountedManager> spManager = new TestCountedManager;
    ObjectRef<TestCountedController> spDriver = new TestCountedController;
    spManager->Attach(spRoot);
    // Puts the driver in front of the manager, giving the chain root, driver, manager. The calls
    // must stay in this order, because the loaded manager is later looked up as the second
    // controller.
    spDriver->SetTarget(spRoot);
    ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
    spSequence->SetName("idle");
    spSequence->AddController("root", spDriver);
    // Completes the loop: the driver's next is the manager, the manager lists the sequence, and
    // the sequence lists the driver.
    spManager->AddSequence(spSequence);
    ASSERT_EQ(spRoot->GetControllers(), spDriver.Get());
    ASSERT_EQ(spDriver->GetNext(), spManager.Get());
    // Just the root is given; the driver, manager and sequence must get into the file through
    // links.
    std::vector<char> kBytes = Save({ObjectRef<NiObject>(spRoot.Get())});
    // Takes the original graph apart before loading: the root lets go of its chain and the manager
    // of its links, which breaks the loop through the sequence.
    spRoot->SetControllers(nullptr);
    spManager->DetachLinks();
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()))) << NiGetStreamErrorText();
    auto* pkRoot = NiDynamicCast<NiNode>(kStream.GetTopObject(0));
    ASSERT_NE(pkRoot, nullptr);
    auto* pkManager = NiDynamicCast<NiControllerManager>(pkRoot->GetControllers()->GetNext());
    ASSERT_NE(pkManager, nullptr);
    ASSERT_NE(pkManager->GetSequenceByName("idle"), nullptr);
    // Compares addresses: the sequence must drive the root loaded from this file, not the spRoot
    // it was saved from.
    EXPECT_EQ(pkManager->GetSequenceByName("idle")->GetTargetAt(0), pkRoot);
    // The loaded graph holds itself; take it apart as its owner would.
    pkManager->DetachLinks();
}

TEST_F(LinkLoop, ValidChainKeepsItsOrder)
{
    ObjectRef<TestCountedController> spFirst = new TestCountedController;
    ObjectRef<TestCountedController> spSecond = new TestCountedController;
    // The two controllers are of the same class, so different frequencies tell them apart after
    // the load. Both values are exact as floats and can be compared with EXPECT_EQ.
    spFirst->SetFrequency(1.0f);
    spSecond->SetFrequency(2.0f);
    spFirst->SetNext(spSecond);
    std::vector<char> kBytes = Save({ObjectRef<NiObject>(spFirst.Get())});
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()))) << NiGetStreamErrorText();
    auto* pkFirst = NiDynamicCast<NiTimeController>(kStream.GetTopObject(0));
    ASSERT_NE(pkFirst, nullptr);
    // A count of two shows that the second controller was saved through next, though it was never
    // given as a top object, and that the chain ends after it.
    EXPECT_EQ(NiTimeController::CountControllers(pkFirst), 2u);
    EXPECT_EQ(pkFirst->GetFrequency(), 1.0f);
    EXPECT_EQ(pkFirst->GetNext()->GetFrequency(), 2.0f);
}

// A manager and its sequence hold each other (the sequence lists the
// manager among its controllers); another object of the file is damaged, and
// the failed load still frees the pair.
TEST_F(LinkLoop, ManagerAndSequenceHoldingEachOtherGoWhenTheLoadFails)
{
    int iLive = giLive;
    std::vector<char> kBytes;
    {
        ObjectRef<TestCountedManager> spManager = new TestCountedManager;
        ObjectRef<TestCountedSequence> spSequence = new TestCountedSequence;
        spSequence->SetName("idle");
        spSequence->AddController("root", spManager);
        spManager->AddSequence(spSequence);
        ObjectRef<TestCountedController> spLooped = new TestCountedController;
        spLooped->SetNext(spLooped);
        // The manager gets into the file through the sequence that lists it. The controller that
        // is its own next shares no link with the pair and is the damage expected to be reported.
        kBytes = Save({ObjectRef<NiObject>(spSequence.Get()), ObjectRef<NiObject>(spLooped.Get())});
        // Three cuts are needed because the file holds two separate loops, and the objects in
        // memory must be gone before the load is measured.
        spLooped->SetNext(nullptr);
        spManager->DetachLinks();
        spSequence->DetachLinks();
    }
    ASSERT_EQ(giLive, iLive);
    // Not in an inner block as in the other tests: the stream is still alive when the count is
    // compared, so the failed load itself must free the objects, not the stream's destructor.
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())));
    // The pair also forms a copy loop of its own, yet the next link is the reason expected, so
    // that check has to report first.
    EXPECT_STREQ(NiGetStreamErrorText(), "NIF file is damaged: a controller's next link closes a loop in its chain.");
    EXPECT_EQ(giLive, iLive);
}

}  // namespace
