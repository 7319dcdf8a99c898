/*
 * Checks sequences of keyframe controllers and the manager that owns them, from binding and
 * ownership to saving, copying and reading old stream forms. Rig is a chain of three nodes with a
 * manager attached to the root, TempFile supplies files for sequences loaded by reference, and
 * NifBytes assembles old-format input field by field. Scenes are saved and copied from the root,
 * because the manager hangs there as a controller. Its sequences are then looked up by name and
 * their targets compared with the nodes of the new scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_keyframe_manager.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/anim/sequence/ni_sequence.h"
#include "engine/anim/sequence/ni_text_key_extra_data.h"
#include "engine/core/object/ni_object_net.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/anim/attached_manager.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/support/object_stream_bytes.h"

namespace {

using TestManager = AttachedManager<NiKeyframeManager>;

// The leg is a child of the arm, not of the root, so binding it requires a search through the
// whole tree.
struct Rig {
    ObjectRef<NiNode> m_spRoot = new NiNode;
    ObjectRef<NiNode> m_spArm = new NiNode;
    ObjectRef<NiNode> m_spLeg = new NiNode;
    ObjectRef<TestManager> m_spManager = new TestManager;

    Rig()
    {
        m_spRoot->SetName("root");
        m_spArm->SetName("arm");
        m_spLeg->SetName("leg");
        m_spRoot->AddChild(m_spArm);
        m_spArm->AddChild(m_spLeg);
        m_spManager->Attach(m_spRoot);
    }
};

// Names are not checked here; an unknown one only matters once the sequence is bound.
ObjectRef<NiSequence> Sequence(const char* pcName, std::initializer_list<const char*> kTargets)
{
    ObjectRef<NiSequence> spSequence = new NiSequence(pcName);
    for (const char* pcTarget : kTargets)
        spSequence->AddController(pcTarget, new NiKeyframeController);
    return spSequence;
}

// A file in the temporary folder, removed when the test ends.
struct TempFile {
    // Tests pass the characters of this string on as plain pointers, so the object must outlive
    // every use of them.
    std::string m_kPath;

    // Only the path is formed and no file is created, so an unwritten TempFile can stand for a
    // file that does not exist. The process id keeps test runs at the same time apart.
    explicit TempFile(const char* pcStem)
        : m_kPath((std::filesystem::temp_directory_path() /
                   (std::string(pcStem) + "_" + std::to_string(getpid()) + ".nif"))
                      .string())
    {
    }
    // Removing a path that was never written just returns false, so the object needs no record of
    // whether Write was called.
    ~TempFile() { std::filesystem::remove(m_kPath); }

    // Objects are inserted in list order, and that position is the index later used to pick a
    // sequence from the file.
    bool Write(std::initializer_list<NiObject*> kTops) const
    {
        NiObjectStream kWriter;
        for (NiObject* pkTop : kTops)
            kWriter.InsertTopObject(pkTop);
        return kWriter.SaveFile(m_kPath.c_str());
    }
};

// Looks only at the first controller of the root and yields null if the root is not a node or that
// controller is of another class.
NiKeyframeManager* ManagerOf(NiObject* pkRoot)
{
    auto* pkNode = NiDynamicCast<NiNode>(pkRoot);
    return pkNode ? NiDynamicCast<NiKeyframeManager>(static_cast<NiObject*>(pkNode->GetControllers())) : nullptr;
}

}  // namespace

TEST(KeyframeSequence, IsMadeByTheFactory)
{
    // Streams name the class of each object as text, so loading depends on the factory knowing
    // these names.
    ObjectRef<NiObject> spSequence = NiClassFactory::Create("NiSequence");
    ObjectRef<NiObject> spManager = NiClassFactory::Create("NiKeyframeManager");
    EXPECT_TRUE(NiDynamicCast<NiSequence>(spSequence.Get()));
    EXPECT_TRUE(NiDynamicCast<NiKeyframeManager>(spManager.Get()));
}

TEST(KeyframeSequence, BindsPlainNodeNamesAndStopsAtTheFirstMissingOne)
{
    struct Case {
        std::initializer_list<const char*> m_kNames;
        bool m_bBound;
        int m_iTargetsFound;
    };
    // The search stops at the first unknown name and keeps what it has found: with the tail in the
    // middle, the arm stays bound and the leg is never tried. A property path counts as an
    // ordinary node name and is not found. An empty sequence binds with nothing to do.
    const Case akCases[] = {
        {{"arm", "leg"}, true, 2},
        {{"arm", "tail", "leg"}, false, 1},
        {{"tail", "arm"}, false, 0},
        {{"arm\nPROP\nNiMaterialProperty"}, false, 0},
        {{"root"}, true, 1},
        {{}, true, 0},
    };
    Rig kRig;
    for (const Case& kCase : akCases) {
        auto spSequence = Sequence("walk", kCase.m_kNames);
        EXPECT_EQ(spSequence->Bind(kRig.m_spRoot), kCase.m_bBound);
        int iFound = 0;
        // Counts the targets set, which shows how far a failed bind got.
        for (uint32_t i = 0; i < spSequence->GetControllerCount(); ++i)
            iFound += spSequence->GetTargetAt(i) ? 1 : 0;
        EXPECT_EQ(iFound, kCase.m_iTargetsFound);
        // Names stay after binding.
        uint32_t i = 0;
        for (const char* pcName : kCase.m_kNames)
            EXPECT_STREQ(spSequence->GetTargetNameAt(i++), pcName);
    }
    // A null root makes the bind fail, and an index past the last controller gives a null target.
    EXPECT_FALSE(Sequence("walk", {"arm"})->Bind(nullptr));
    EXPECT_EQ(Sequence("walk", {"arm"})->GetTargetAt(7), nullptr);
}

TEST(KeyframeSequence, SavesLoadsAndCompares)
{
    auto spSequence = Sequence("walk", {"arm", "leg"});
    // Index 1 is valid because the sequence has two controllers; loading refuses an index at or
    // past the count.
    spSequence->SetTimingIndex(1);
    ObjectRef<NiTextKeyExtraData> spKeys = new NiTextKeyExtraData;
    spSequence->SetTextKeys(spKeys);
    ObjectRef<NiObject> spLoaded = RoundTrip(spSequence);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    auto* pkLoaded = NiDynamicCast<NiSequence>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_STREQ(pkLoaded->GetName(), "walk");
    EXPECT_EQ(pkLoaded->GetTimingIndex(), 1u);
    EXPECT_STREQ(pkLoaded->GetTargetNameAt(1), "leg");
    EXPECT_NE(pkLoaded->GetTextKeys(), nullptr);
    EXPECT_TRUE(spSequence->Matches(pkLoaded));

    // Differs from the first sequence in one target name only, so the mismatch must come from
    // there.
    auto spOther = Sequence("walk", {"arm", "tail"});
    spOther->SetTimingIndex(1);
    spOther->SetTextKeys(spKeys);
    EXPECT_FALSE(spSequence->Matches(spOther));
    // The names are right again but the timing index is still the default. Setting it to 1 removes
    // the last difference, and a file name then brings a new one.
    spOther = Sequence("walk", {"arm", "leg"});
    spOther->SetTextKeys(spKeys);
    EXPECT_FALSE(spSequence->Matches(spOther));
    spOther->SetTimingIndex(1);
    EXPECT_TRUE(spSequence->Matches(spOther));
    spOther->SetFileName("other.kf");
    EXPECT_FALSE(spSequence->Matches(spOther));
}

TEST(KeyframeManager, TakesOnlySequencesWithoutAnOwnerAndReplacesByName)
{
    Rig kRig;
    auto spFirst = Sequence("walk", {"arm"});
    // With the flag true the sequence is bound while it is added, so its target is already set on
    // the next lines.
    ASSERT_TRUE(kRig.m_spManager->AddSequence(spFirst, true));
    EXPECT_EQ(spFirst->GetOwner(), kRig.m_spManager.Get());
    EXPECT_EQ(spFirst->GetTargetAt(0), kRig.m_spArm.Get());
    // The sequence has an owner by now, and it is refused even by the manager that owns it.
    EXPECT_FALSE(kRig.m_spManager->AddSequence(spFirst, true));

    ObjectRef<TestManager> spSecond = new TestManager;
    EXPECT_FALSE(spSecond->AddSequence(spFirst, false));

    // A free sequence with a name already in use takes the old one's place, so the count stays at
    // 1.
    auto spReplacement = Sequence("walk", {"leg"});
    ASSERT_TRUE(kRig.m_spManager->AddSequence(spReplacement, false));
    EXPECT_EQ(kRig.m_spManager->GetSequenceCount(), 1u);
    EXPECT_EQ(kRig.m_spManager->GetSequenceByName("walk"), spReplacement.Get());
    EXPECT_EQ(kRig.m_spManager->GetSequenceByName("run"), nullptr);
    EXPECT_EQ(kRig.m_spManager->GetSequenceByName(nullptr), nullptr);

    // No node is called wing, so the requested bind fails and the sequence is not added.
    EXPECT_FALSE(kRig.m_spManager->AddSequence(Sequence("fly", {"wing"}), true));
    EXPECT_FALSE(kRig.m_spManager->AddSequence(nullptr, false));
}

TEST(KeyframeManager, NothingActivatesOrBlendsASequence)
{
    Rig kRig;
    auto spSequence = Sequence("walk", {"arm"});
    ASSERT_TRUE(kRig.m_spManager->AddSequence(spSequence, true));
    // The manager goes through start, update and blend without error, yet the sequence it holds
    // stays inactive; playing it is not something these calls do.
    kRig.m_spManager->Start(0.0f);
    kRig.m_spManager->Update(0.5f);
    kRig.m_spManager->BlendUpdate(0.5f, 0.5f, true);
    EXPECT_FALSE(spSequence->IsActive());
    EXPECT_TRUE(kRig.m_spManager->IsTransformController());
    EXPECT_FALSE(kRig.m_spManager->ModifiesGeometry());
    EXPECT_FALSE(kRig.m_spManager->SupportsSequences());
    EXPECT_TRUE(kRig.m_spManager->TargetIsValid());
    // A manager that was never attached has no valid target. The temporary reference releases it
    // at the end of the statement.
    EXPECT_FALSE(ObjectRef<NiKeyframeManager>(new NiKeyframeManager)->TargetIsValid());
}

TEST(KeyframeManager, SavesEmbeddedAndReferencedSequencesAndRebindsThem)
{
    TempFile kFile("keyframe_second");
    auto spStored = Sequence("stored", {"leg"});
    // The filler takes index 0, so the sequence is found only if the index 1 passed below is
    // honoured.
    ObjectRef<NiNode> spFiller = new NiNode;
    ASSERT_TRUE(kFile.Write({spFiller, spStored}));

    Rig kRig;
    ASSERT_TRUE(kRig.m_spManager->AddSequence(Sequence("wave", {"arm", "leg"}), true));
    // The name given here replaces the stored one, while the file name and index are kept as the
    // reference.
    ASSERT_TRUE(kRig.m_spManager->AddSequenceFromFile(kFile.m_kPath.c_str(), 1, "kick"));
    NiSequence* pkKick = kRig.m_spManager->GetSequenceByName("kick");
    ASSERT_NE(pkKick, nullptr);
    EXPECT_STREQ(pkKick->GetFileName(), kFile.m_kPath.c_str());
    EXPECT_EQ(pkKick->GetFileIndex(), 1u);
    EXPECT_STREQ(pkKick->GetTargetNameAt(0), "leg");

    // The referenced sequence is read from its file again during loading, so kFile has to exist
    // until the last round trip is done.
    ObjectRef<NiObject> spLoaded = RoundTrip(kRig.m_spRoot);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    NiKeyframeManager* pkManager = ManagerOf(spLoaded);
    ASSERT_NE(pkManager, nullptr);
    EXPECT_EQ(pkManager->GetSequenceCount(), 2u);
    EXPECT_TRUE(kRig.m_spManager->Matches(pkManager));
    NiAVObject* pkLeg = static_cast<NiNode*>(spLoaded.Get())->FindByName("leg");
    NiSequence* pkLoadedKick = pkManager->GetSequenceByName("kick");
    ASSERT_NE(pkLoadedKick, nullptr);
    EXPECT_STREQ(pkLoadedKick->GetFileName(), kFile.m_kPath.c_str());
    EXPECT_EQ(pkLoadedKick->GetTargetAt(0), pkLeg);
    // Embedded and referenced sequences are both bound to the loaded nodes, though only one
    // travelled inside the stream.
    EXPECT_EQ(pkManager->GetSequenceByName("wave")->GetTargetAt(1), pkLeg);

    // Saved again, the reference stays a reference.
    ObjectRef<NiObject> spAgain = RoundTrip(spLoaded);
    ASSERT_TRUE(spAgain) << NiGetStreamErrorText();
    EXPECT_TRUE(pkManager->Matches(ManagerOf(spAgain)));
}

TEST(KeyframeManager, ConvertsAControllerSequenceKeepingOnlyKeyframeControllers)
{
    TempFile kFile("keyframe_convert");
    ObjectRef<NiControllerSequence> spSource = new NiControllerSequence;
    spSource->SetName("bow");
    spSource->AddController("arm", new NiKeyframeController);
    // This controller is dropped by the conversion, and the following one moves up from index 2 to
    // 1, so indexes of the source do not carry over.
    spSource->AddController("arm", new NiAlphaController);
    spSource->AddController("leg", new NiKeyframeController);
    ObjectRef<NiTextKeyExtraData> spKeys = new NiTextKeyExtraData;
    spSource->SetTextKeys(spKeys);
    ASSERT_TRUE(kFile.Write({spSource}));

    // A null name keeps the one stored in the file; the call further down shows a given name
    // replacing it.
    ObjectRef<NiSequence> spSequence = NiKeyframeManager::CreateSequenceFromFile(kFile.m_kPath.c_str(), 0, nullptr);
    ASSERT_TRUE(spSequence);
    EXPECT_STREQ(spSequence->GetName(), "bow");
    ASSERT_EQ(spSequence->GetControllerCount(), 2u);
    EXPECT_STREQ(spSequence->GetTargetNameAt(0), "arm");
    EXPECT_STREQ(spSequence->GetTargetNameAt(1), "leg");
    EXPECT_NE(spSequence->GetTextKeys(), nullptr);
    // The sequence made here carries no file name, unlike one added through AddSequenceFromFile,
    // so it does not count as a reference.
    EXPECT_EQ(spSequence->GetFileName(), nullptr);

    spSequence = NiKeyframeManager::CreateSequenceFromFile(kFile.m_kPath.c_str(), 0, "curtsy");
    ASSERT_TRUE(spSequence);
    EXPECT_STREQ(spSequence->GetName(), "curtsy");
}

TEST(KeyframeManager, RefusesReferencesThatDoNotLeadToASequence)
{
    TempFile kFile("keyframe_wrong");
    ObjectRef<NiNode> spNode = new NiNode;
    ASSERT_TRUE(kFile.Write({spNode}));
    // Never written, so its path leads nowhere.
    TempFile kMissing("keyframe_missing");

    struct Case {
        const char* m_pcFile;
        uint32_t m_uiIndex;
    };
    const Case akCases[] = {
        {kMissing.m_kPath.c_str(), 0},  // no such file
        {kFile.m_kPath.c_str(), 1},     // index beyond the top objects
        {kFile.m_kPath.c_str(), 0},     // not a sequence
        {nullptr, 0},
    };
    Rig kRig;
    // Both ways of loading are tried with each bad reference, and the final count shows that no
    // failed attempt left a sequence behind.
    for (const Case& kCase : akCases) {
        EXPECT_FALSE(kRig.m_spManager->AddSequenceFromFile(kCase.m_pcFile, kCase.m_uiIndex, "x"));
        EXPECT_FALSE(NiKeyframeManager::CreateSequenceFromFile(kCase.m_pcFile, kCase.m_uiIndex, nullptr));
    }
    EXPECT_EQ(kRig.m_spManager->GetSequenceCount(), 0u);
}

TEST(KeyframeManager, LoadingGoesOnWithoutAReferenceThatIsGone)
{
    Rig kRig;
    {
        TempFile kFile("keyframe_gone");
        ASSERT_TRUE(kFile.Write({Sequence("stored", {"leg"}).Get()}));
        ASSERT_TRUE(kRig.m_spManager->AddSequenceFromFile(kFile.m_kPath.c_str(), 0, "kick"));
    }
    ASSERT_TRUE(kRig.m_spManager->AddSequence(Sequence("wave", {"arm"}), true));
    // Only the reference is saved for kick, so its data cannot be found on loading. That sequence
    // is left out, the load as a whole succeeds, and wave is the one that remains.
    ObjectRef<NiObject> spLoaded = RoundTrip(kRig.m_spRoot);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    NiKeyframeManager* pkManager = ManagerOf(spLoaded);
    ASSERT_NE(pkManager, nullptr);
    EXPECT_EQ(pkManager->GetSequenceCount(), 1u);
    EXPECT_NE(pkManager->GetSequenceByName("wave"), nullptr);
}

// Copies the rig's root with the given name-copy mode, restoring it after.
ObjectRef<NiNode> CopyRoot(const Rig& kRig, uint32_t uiMode)
{
    // The mode is shared by all objects, so it is put back before returning; otherwise later
    // copies in the same process would be named differently.
    uint32_t uiSaved = NiObjectNET::GetCloneNameMode();
    NiObjectNET::SetCloneNameMode(uiMode);
    // Copying takes two passes over one context: MakeCopy creates the objects, and FixCopy then
    // settles the links between them. Both calls need the same context and must stay in this
    // order.
    NiCopyContext kContext;
    ObjectRef<NiNode> spCopy = static_cast<NiNode*>(kRig.m_spRoot->MakeCopy(kContext));
    kRig.m_spRoot->FixCopy(kContext);
    NiObjectNET::SetCloneNameMode(uiSaved);
    return spCopy;
}

TEST(KeyframeManager, CopiesSequencesAndRebindsThemToTheCopy)
{
    Rig kRig;
    ASSERT_TRUE(kRig.m_spManager->AddSequence(Sequence("wave", {"arm", "leg"}), true));
    NiSequence* pkOriginal = kRig.m_spManager->GetSequenceByName("wave");
    // Mode 1 keeps names unchanged, which is what lets the copied sequence find its nodes again.
    ObjectRef<NiNode> spCopy = CopyRoot(kRig, 1);
    NiKeyframeManager* pkManager = ManagerOf(spCopy);
    ASSERT_NE(pkManager, nullptr);
    NiSequence* pkWave = pkManager->GetSequenceByName("wave");
    ASSERT_NE(pkWave, nullptr);
    EXPECT_EQ(pkWave->GetOwner(), pkManager);
    // Controllers are copied along with the sequence, not shared, so the two scenes can be
    // animated separately.
    EXPECT_NE(pkWave->GetControllerAt(0), pkOriginal->GetControllerAt(0));
    EXPECT_EQ(pkWave->GetTargetAt(0), spCopy->FindByName("arm"));
    EXPECT_NE(pkWave->GetTargetAt(0), kRig.m_spArm.Get());
    EXPECT_EQ(pkWave->GetTargetAt(1), spCopy->FindByName("leg"));
    EXPECT_TRUE(pkOriginal->Matches(pkWave));
}

TEST(KeyframeManager, CopyInSuffixModeNamesTheSequenceWithADollar)
{
    Rig kRig;
    ASSERT_TRUE(kRig.m_spManager->AddSequence(Sequence("wave", {"arm"}), true));
    // Mode 2 appends a dollar sign to copied names, so the sequence has to be looked up as wave$.
    ObjectRef<NiNode> spCopy = CopyRoot(kRig, 2);
    NiKeyframeManager* pkManager = ManagerOf(spCopy);
    ASSERT_NE(pkManager, nullptr);
    NiSequence* pkWave = pkManager->GetSequenceByName("wave$");
    ASSERT_NE(pkWave, nullptr);
    // The controllers keep their names, so the plain node names no longer
    // bind below the renamed copy.
    EXPECT_STREQ(pkWave->GetTargetNameAt(0), "arm");
    EXPECT_EQ(pkWave->GetTargetAt(0), nullptr);
}

TEST(KeyframeManager, DamagedInputsFailWithoutHarm)
{
    Rig kRig;
    ASSERT_TRUE(kRig.m_spManager->AddSequence(Sequence("wave", {"arm", "leg"}), true));
    std::string kBytes = SaveToBytes(kRig.m_spRoot);
    ASSERT_FALSE(kBytes.empty());
    // Cuts 1, 8, 15 and so on bytes off the end, and each shortened stream must be refused. The
    // loop condition leaves at least one byte, and a new reader per turn keeps a failed load from
    // affecting the next.
    for (uint32_t uiCut = 1; uiCut < kBytes.size(); uiCut += 7) {
        NiObjectStream kReader;
        EXPECT_FALSE(kReader.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()) - uiCut));
    }
    // A timing index at or past the controller count is refused.
    auto spSequence = Sequence("walk", {"arm"});
    // With one controller the only valid index is 0, so 1 is the smallest value that must be
    // refused.
    spSequence->SetTimingIndex(1);
    EXPECT_FALSE(RoundTrip(spSequence));
}

TEST(KeyframeManager, ReadsAnEmbeddedSequenceOfAnOldFile)
{
    // Stands for a link to no object. Other links are positions of objects in the stream, counted
    // from 0 in the order they are written.
    constexpr uint32_t kNull = 0xFFFFFFFFu;
    // The time-controller body of old files: next, flags, frequency, phase,
    // begin, end and target.
    auto ControllerBody = [](NifBytes& kBytes) -> NifBytes& {
        // Returns the byte builder so that callers can append the fields of the derived class
        // straight after the shared ones.
        return kBytes.U32(kNull).U16(0x000C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).U32(kNull);
    };
    NifBytes kBytes;
    // Four objects follow, the manager at 0 and the controllers at 1 to 3. This count must be kept
    // in step with what is written below.
    kBytes.Header(0x04010002).U32(4);
    kBytes.Str("NiKeyframeManager");
    // The value after the shared body is the number of sequences, and the single sequence follows
    // inline, not as an object of its own.
    ControllerBody(kBytes).U32(1);
    // After the name come the timing index 2, a null link and the controller count 3.
    kBytes.U8(0).Str("walk").U32(2).U32(kNull).U32(3);
    // Each target name is paired with the link of its controller, which is only written later in
    // the stream.
    kBytes.Str("arm").U32(1).Str("leg").U32(2).Str("foot").U32(3);
    for (int i = 0; i < 3; ++i) {
        kBytes.Str("NiKeyframeController");
        ControllerBody(kBytes).U32(kNull);
    }
    // Closes the stream with the list of top objects: one entry, object 0.
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkManager = NiDynamicCast<NiKeyframeManager>(kStream.GetTopObject(0));
    ASSERT_NE(pkManager, nullptr);
    NiSequence* pkWalk = pkManager->GetSequenceByName("walk");
    ASSERT_NE(pkWalk, nullptr);
    EXPECT_EQ(pkWalk->GetOwner(), pkManager);
    // Index 2 is the last one allowed with three controllers, so this file sits right at the
    // limit.
    EXPECT_EQ(pkWalk->GetTimingIndex(), 2u);
    ASSERT_EQ(pkWalk->GetControllerCount(), 3u);
    const char* apcNames[] = {"arm", "leg", "foot"};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(pkWalk->GetTargetNameAt(i), apcNames[i]);
        EXPECT_TRUE(NiDynamicCast<NiKeyframeController>(static_cast<NiObject*>(pkWalk->GetControllerAt(i))));
    }
}

TEST(KeyframeManager, ConvertsTheHelperObjectOfAnOldAnimationFile)
{
    constexpr uint32_t kNull = 0xFFFFFFFFu;
    // Helper, text keys, two target names and two keyframe controllers in a
    // chain, all in the form of old files.
    auto ControllerBody = [](NifBytes& kBytes, uint32_t uiNext) -> NifBytes& {
        // Each controller targets object 0, the helper, since the old form has no scene nodes to
        // point at.
        return kBytes.U32(uiNext).U16(0x000C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).U32(0);
    };
    NifBytes kBytes;
    kBytes.Header(0x04010002).U32(6);
    // The two links lead to the text keys at 1 and to the first controller at 4. The helper itself
    // is object 0.
    kBytes.Str("NiSequenceStreamHelper").Str("walk").U32(1).U32(4);
    // Starts a chain of extra data: the text keys link to 2, the arm's name links to 3, and the
    // leg's name ends the chain.
    kBytes.Str("NiTextKeyExtraData").U32(2).U32(0).U32(0);
    kBytes.Str("NiStringExtraData").U32(3).U32(0).Str("arm");
    kBytes.Str("NiStringExtraData").U32(kNull).U32(0).Str("leg");
    kBytes.Str("NiKeyframeController");
    // The first controller's next link is 5 and the second's is null. Names and controllers are
    // matched by their position in the two chains, so arm goes with object 4 and leg with object
    // 5.
    ControllerBody(kBytes, 5).U32(kNull);
    kBytes.Str("NiKeyframeController");
    ControllerBody(kBytes, kNull).U32(kNull);
    kBytes.U32(1).U32(0);
    TempFile kFile("keyframe_old");
    {
        // The inner scope closes the stream, which writes out buffered bytes before the file is
        // read below.
        std::ofstream kOut(kFile.m_kPath, std::ios::binary);
        kOut.write(kBytes.Data(), kBytes.Size());
    }
    ObjectRef<NiSequence> spSequence = NiKeyframeManager::CreateSequenceFromFile(kFile.m_kPath.c_str(), 0, nullptr);
    ASSERT_TRUE(spSequence) << NiGetStreamErrorText();
    EXPECT_STREQ(spSequence->GetName(), "walk");
    EXPECT_EQ(spSequence->GetTimingIndex(), 0u);
    EXPECT_NE(spSequence->GetTextKeys(), nullptr);
    ASSERT_EQ(spSequence->GetControllerCount(), 2u);
    EXPECT_STREQ(spSequence->GetTargetNameAt(0), "arm");
    EXPECT_STREQ(spSequence->GetTargetNameAt(1), "leg");
    // Two distinct controllers show that the chain was followed and its head not used twice.
    EXPECT_NE(spSequence->GetControllerAt(0), spSequence->GetControllerAt(1));

    Rig kRig;
    // The same old file also works as a reference. The sequence is then known only under the given
    // name, so looking for walk finds nothing.
    ASSERT_TRUE(kRig.m_spManager->AddSequenceFromFile(kFile.m_kPath.c_str(), 0, "stroll"));
    NiSequence* pkStroll = kRig.m_spManager->GetSequenceByName("stroll");
    ASSERT_NE(pkStroll, nullptr);
    EXPECT_EQ(pkStroll->GetControllerCount(), 2u);
    EXPECT_EQ(kRig.m_spManager->GetSequenceByName("walk"), nullptr);
}
