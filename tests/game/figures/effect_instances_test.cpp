/*
 * Exercises effect instances from file to flight: small NIF files are written to a temporary
 * folder, loaded as templates by id, then created as numbered instances on a demo figure or an
 * object node. One derived fixture adds trail nodes to the figure's hand, the other a keep wall
 * and a game object for siege shots to hit. Templates, instances, object nodes, style textures and
 * keep records sit in tables reached through free functions, so what one test fills must be
 * emptied for the next. Expected positions come from world translations, so a moved node needs a
 * RunUpdate before it is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/effects/effect_templates.h"
#include "game/figures/effects/effect_trails.h"
#include "game/figures/effects/held_item_effects.h"
#include "game/figures/effects/siege_projectiles.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/play/setup/play_start.h"
#include "game/render/lights/style_textures.h"
#include "game/state/table/game_object_table.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/util/testing/temp_folder.h"

namespace {

// Both ids lie inside the ranges that load, 1 to 899 and 10001 to 10899. They show up again in the
// names of held item effects, as Effect0005 and Effect10005.
constexpr int kGlow = 5;
constexpr int kGroundGlow = 10005;

ObjectRef<NiNode> Named(const char* pcName)
{
    ObjectRef<NiNode> spNode = new NiNode;
    spNode->SetName(pcName);
    return spNode;
}

// An effect NIF whose root holds a "Spell" part and, when asked, a "GSpell"
// part for the ground.
std::string WriteEffect(const TempFolder& kFolder, const char* pcFile, bool bGround)
{
    ObjectRef<NiNode> spRoot = Named("glow");
    ObjectRef<NiNode> spSpell = Named("Spell");
    spSpell->AddChild(Named("glyph01"));
    spRoot->AddChild(spSpell);
    // The ground part is a child of "Spell", not of the root. An instance therefore has to take it
    // out of the cloned content, which the ground part test checks.
    if (bGround)
        spSpell->AddChild(Named("GSpell"));
    NiObjectStream kStream;
    kStream.InsertTopObject(spRoot);
    const std::string kPath = kFolder / pcFile;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // must return a string. After a failed save the path still goes back and the caller's load
    // fails in turn.
    EXPECT_TRUE(kStream.SaveFile(kPath.c_str()));
    return kPath;
}

// Subtracts world positions, so both nodes need current world transforms. The result equals a
// local translation under the root as long as the root is neither turned nor scaled; the tests
// here just move it. The named node must exist, since the search result is dereferenced at once.
NiVec3 WorldOffset(NiNode* pkRoot, const char* pcNode)
{
    return FindObjectNoCase(pkRoot, pcNode)->m_worldTranslate - pkRoot->m_worldTranslate;
}

void ExpectNear(const NiVec3& a, const NiVec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Gives each test a demo figure and two loaded templates, one without and one with a ground part.
// The figure stands away from the origin, so a world position wrongly used as an offset from the
// root would differ by (100, 50, 0) and fail.
class EffectInstances : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs, so the templates
        // loaded so far are freed.
        ASSERT_TRUE(LoadEffectTemplate(kGlow, WriteEffect(files_, "glow.nif", false).c_str()));
        ASSERT_TRUE(LoadEffectTemplate(kGroundGlow, WriteEffect(files_, "ground.nif", true).c_str()));
        root_ = GetFigureRoot(figure_);
        root_->SetTranslation(100.0f, 50.0f, 0.0f);
        // Carries the new translation into the world transforms of the root and its bones, which
        // WorldOffset reads.
        root_->RunUpdate(0.0f, false);
    }
    void TearDown() override
    {
        // Templates go before the base class takes down the figure set, the reverse of the order
        // in SetUp.
        FreeEffectTemplates();
        OneDemoFigure::TearDown();
    }
    TempFolder files_;
    // A plain pointer to the figure's root, which the figure owns. It is good for as long as
    // figure_ exists.
    NiNode* root_ = nullptr;
};

// Walks the edges of both id ranges with one valid file, so the id alone decides the outcome.
// Loading, looking up and cloning have to agree for each id: 899 gives a template in all three,
// 900 in none.
TEST(EffectTemplates, OnlyIdsInsideTheTwoTablesLoad)
{
    TempFolder kFolder;
    const std::string kPath = WriteEffect(kFolder, "glow.nif", false);
    const struct {
        int iId;
        bool bLoads;
    } akCases[] = {{0, false},    {1, true},     {899, true},    {900, false},  {999, false},
                   {10000, false}, {10001, true}, {10899, true}, {10900, false}, {-3, false}};
    for (const auto& kCase : akCases) {
        EXPECT_EQ(LoadEffectTemplate(kCase.iId, kPath.c_str()), kCase.bLoads) << kCase.iId;
        EXPECT_EQ(GetEffectTemplate(kCase.iId) != nullptr, kCase.bLoads) << kCase.iId;
        EXPECT_EQ(CloneEffectTemplate(kCase.iId) != nullptr, kCase.bLoads) << kCase.iId;
    }
    // The file's root is called "glow", so this shows that loading renames the template after the
    // path it came from.
    EXPECT_STREQ(GetEffectTemplate(1)->GetName(), kPath.c_str());
    FreeEffectTemplates();
    EXPECT_EQ(GetEffectTemplate(1), nullptr);
}

// Covers two ways to fail: a file that does not exist and one that exists but holds plain text.
// Each has to return false and leave a message, and id 7 must still be empty at the end.
TEST(EffectTemplates, AFileThatDoesNotLoadLeavesTheIdEmptyAndSaysWhy)
{
    TempFolder kFolder;
    EXPECT_FALSE(LoadEffectTemplate(7, (kFolder / "missing.nif").c_str()));
    EXPECT_STRNE(LastEffectTemplateError(), "");
    const std::string kJunk = kFolder.Write("junk.nif", "not a scene file at all");
    EXPECT_FALSE(LoadEffectTemplate(7, kJunk.c_str()));
    EXPECT_STRNE(LastEffectTemplateError(), "");
    EXPECT_EQ(GetEffectTemplate(7), nullptr);
}

// Shows how the attach name is resolved on a figure. Case does not matter, an unknown name falls
// back to "Bip01", and an empty name or "rootnode" leaves the instance at the root. The instance
// node is a child of the root in every case; following a bone is done by moving it.
TEST_F(EffectInstances, TheAttachPointIsTheNamedNodeElseBip01ElseTheRoot)
{
    const struct {
        const char* pcAttach;
        const char* pcFollowed;  // null: the instance stays at the root
    } akCases[] = {
        {"Bip01 Head", "Bip01 Head"}, {"bip01 head", "Bip01 Head"}, {"no such node", "Bip01"},
        {"", nullptr},                {"rootnode", nullptr},
    };
    for (const auto& kCase : akCases) {
        const int iSlot = EffectCreate(kGlow, figure_, kCase.pcAttach, 1.0f, 0, false, 0.0f);
        ASSERT_NE(iSlot, 0) << kCase.pcAttach;
        NiNode* pkNode = GetEffectNode(iSlot);
        EXPECT_EQ(pkNode->GetParent(), root_);
        // Pads the slot number to four digits: slot 1 has one digit, so three zeros go in front
        // and the name is "Effect0001". The subtraction needs slots of at most four digits, which
        // the table limit of 1999 keeps.
        EXPECT_STREQ(pkNode->GetName(), ("Effect" + std::string(4 - std::to_string(iSlot).size(), '0') +
                                         std::to_string(iSlot)).c_str());
        // Placement happens here and not at creation, so the comparison has to come after this
        // call. With source 0 there is no flight, and the instance goes straight to its attach
        // point.
        EffectUpdatePlacement(iSlot, figure_, 0.5f, 0.0f, 0, 0, 0.0f, false);
        ExpectNear(pkNode->m_localTranslate,
                   kCase.pcFollowed ? WorldOffset(root_, kCase.pcFollowed) : NiVec3::ZERO);
        // Freeing inside the loop leaves no instance behind, which the final count of 0 relies on.
        EffectFree(iSlot);
    }
    EXPECT_EQ(CountEffects(), 0);
}

// The magnitude is used without its sign, so -2 gives a scale of 2, and the last argument comes
// back as a negative z, so 4 gives -4. The half turn sends the x axis to -x.
TEST_F(EffectInstances, TheContentIsTheSpellPartTurnedHalfRoundAndScaledByTheMagnitude)
{
    const int iSlot = EffectCreate(kGlow, figure_, "", -2.0f, 0, false, 4.0f);
    NiAVObject* pkContent = GetEffectContent(iSlot);
    ASSERT_NE(pkContent, nullptr);
    EXPECT_NE(FindObjectNoCase(pkContent, "glyph01"), nullptr);
    // "glyph01" is found but "glow" is not, so the content starts at the "Spell" node and leaves
    // the template's root out.
    EXPECT_EQ(FindObjectNoCase(pkContent, "glow"), nullptr);
    EXPECT_FLOAT_EQ(pkContent->m_fLocalScale, 2.0f);
    EXPECT_FLOAT_EQ(pkContent->m_localTranslate.z, -4.0f);
    EXPECT_NEAR(pkContent->m_localRotate.Apply(NiVec3(1.0f, 0.0f, 0.0f)).x, -1.0f, 1e-5f);
}

TEST_F(EffectInstances, MissingTemplatesTargetsAndAttachNodesCreateNothing)
{
    ObjectRef<NiNode> spCrate = Named("crate");
    // Object nodes are addressed as targets by 10000 plus their index, while plain figure numbers
    // stay below that. Index 0 means that the node could not be made.
    const int iItemNode = CreateItemNodeFromModel(spCrate, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
    ASSERT_NE(iItemNode, 0);
    GetObjectNodeModel(iItemNode)->AddChild(Named("siegepoint_01"));
    const struct {
        int iTemplate;
        int iTarget;
        const char* pcAttach;
    } akCases[] = {
        {6, figure_, ""},                                   // not loaded
        {900, figure_, ""},                                 // outside the tables
        {12000, figure_, ""},                               // outside the tables
        {kGlow, 0, ""},                                     // no target
        {kGlow, figure_ + 1, ""},                           // empty figure slot
        {kGlow, 10000 + iItemNode, "no such node"},         // object node without the attach node
        {kGlow, 10000 + iItemNode + 1, "siegepoint_01"},    // empty object node
    };
    // Each row breaks one condition, and creation must answer 0 without using up a slot. An object
    // node is stricter than a figure: a figure with an unknown attach name falls back to "Bip01",
    // an object node refuses.
    for (const auto& kCase : akCases)
        EXPECT_EQ(EffectCreate(kCase.iTemplate, kCase.iTarget, kCase.pcAttach, 1.0f, 0, false, 0.0f), 0)
            << kCase.iTemplate << " on " << kCase.iTarget;
    EXPECT_EQ(CountEffects(), 0);
    // The same object node with the right name does work, so the refusals above come from the
    // broken condition. Here the instance hangs under the attach node itself, unlike on a figure,
    // where its parent is the root.
    const int iSlot = EffectCreate(kGlow, 10000 + iItemNode, "siegepoint_01", 1.0f, 0, false, 0.0f);
    ASSERT_NE(iSlot, 0);
    EXPECT_STREQ(GetEffectNode(iSlot)->GetParent()->GetName(), "siegepoint_01");
    ObjectNodeRemove(iItemNode);
}

TEST_F(EffectInstances, TheInstanceTableHoldsAtMost1999)
{
    int iLast = 0;
    // Counting starts at 1 because 0 is the failure value and is not handed out. The strict
    // comparison with the loop counter also shows that slots are filled in rising order.
    for (int i = 1; i < kEffectInstanceSlots; ++i) {
        iLast = EffectCreate(kGlow, figure_, "", 1.0f, 0, false, 0.0f);
        ASSERT_EQ(iLast, i);
    }
    EXPECT_EQ(EffectCreate(kGlow, figure_, "", 1.0f, 0, false, 0.0f), 0);
    // With the table full, freeing slot 17 makes it the one free place, so the next instance must
    // get 17 again and not a number past the end.
    EffectFree(17);
    EXPECT_EQ(EffectCreate(kGlow, figure_, "", 1.0f, 0, false, 0.0f), 17);
    FreeAllEffects();
    EXPECT_EQ(CountEffects(), 0);
    // The one child left is the figure's own. A higher count would mean that instance nodes were
    // cleared from the table but still hung in the scene.
    EXPECT_EQ(root_->GetChildCount(), 1u);
}

// A source figure turns placement into a flight from the source to the target, steered by the
// progress argument. Progress is cut off at 0.99, so the effect stops just short of its end point.
TEST_F(EffectInstances, AFlightEndsAt99HundredthsOfTheWay)
{
    const int iCaster = CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0);
    ASSERT_NE(iCaster, 0);
    NiNode* pkCaster = GetFigureRoot(iCaster);
    // The caster stands well away from the target, so start and end differ clearly on every axis
    // that the blend uses.
    pkCaster->SetTranslation(-200.0f, 30.0f, 7.0f);
    pkCaster->RunUpdate(0.0f, false);
    const int iSlot = EffectCreate(kGlow, figure_, "", 1.0f, iCaster, false, 0.0f);
    ASSERT_NE(iSlot, 0);
    // Without an attach name the flight starts between the caster's hands.
    const NiVec3 kStart = (FindObjectNoCase(pkCaster, "Bip01 L Hand")->m_worldTranslate +
                           FindObjectNoCase(pkCaster, "Bip01 R Hand")->m_worldTranslate) *
                              0.5f -
                          root_->m_worldTranslate;
    // With a source the empty attach name ends the flight at "Bip01", while without one the
    // instance stays at the root.
    const NiVec3 kEnd = WorldOffset(root_, "Bip01");
    for (const float fProgress : {0.0f, 0.5f, 0.99f, 1.0f, 3.0f}) {
        EffectUpdatePlacement(iSlot, figure_, 0.1f, fProgress, 0, 0, 0.0f, false);
        // For progress 0.5 the expected place is midway. For 0.99, 1 and 3 it is the same point:
        // 0.99 of the end plus 0.01 of the start.
        const float t = std::min(fProgress, 0.99f);
        ExpectNear(GetEffectNode(iSlot)->m_localTranslate, kEnd * t + kStart * (1.0f - t));
    }
}

TEST_F(EffectInstances, HidingAnInstanceHidesItsGroundPartAndFreeingRemovesBoth)
{
    const int iSlot = EffectCreate(kGroundGlow, figure_, "", 1.0f, 0, false, 0.0f);
    ASSERT_NE(iSlot, 0);
    // The counted reference keeps the ground part alive through EffectFree, so its parent can
    // still be read afterwards.
    ObjectRef<NiNode> spGround = GetEffectGroundPart(iSlot);
    ASSERT_TRUE(spGround);
    // The template had "GSpell" inside "Spell", so finding none in the content proves that the
    // part was moved out and not copied.
    EXPECT_EQ(FindObjectNoCase(GetEffectContent(iSlot), "GSpell"), nullptr);
    EffectHide(iSlot);
    EXPECT_TRUE(EffectIsHidden(iSlot));
    EXPECT_TRUE(spGround->GetAppCulled());
    EffectShow(iSlot);
    EXPECT_FALSE(EffectIsHidden(iSlot));
    EXPECT_FALSE(spGround->GetAppCulled());
    EffectFree(iSlot);
    EXPECT_EQ(GetEffectNode(iSlot), nullptr);
    EXPECT_EQ(spGround->GetParent(), nullptr);
    // The slot is already free here, 0 is no valid slot and 4000 lies past the table. Freeing and
    // hiding have to accept such numbers quietly, and the query answers that nothing is hidden.
    EffectFree(iSlot);
    EffectHide(0);
    EXPECT_FALSE(EffectIsHidden(4000));
}

// The nodes are added after creation, so the rules must be applied by EffectSetPickable as it
// walks the current content. "HiddenPick" in a name culls the node from drawing, while "NoPick"
// leaves it visible.
TEST_F(EffectInstances, PickRulesFollowTheNodeNames)
{
    const int iSlot = EffectCreate(kGlow, figure_, "", 1.0f, 0, false, 0.0f);
    NiNode* pkContent = NiDynamicCast<NiNode>(GetEffectContent(iSlot));
    ASSERT_NE(pkContent, nullptr);
    pkContent->AddChild(Named("ArchNoPick"));
    pkContent->AddChild(Named("DoorHiddenPick"));
    EffectSetPickable(iSlot);
    EXPECT_FALSE(FindObjectNoCase(pkContent, "ArchNoPick")->GetAppCulled());
    EXPECT_TRUE(FindObjectNoCase(pkContent, "DoorHiddenPick")->GetAppCulled());
}

// Adds the two nodes a weapon trail follows, named "TRAILBASE" and "TRAILTIP", under the right
// hand and 20 units apart. A test swings the weapon and then updates the trail, in that order,
// since the update looks at where the tip is now.
class WeaponTrails : public EffectInstances {
protected:
    void SetUp() override
    {
        EffectInstances::SetUp();
        NiNode* pkHand = FindNodeNoCase(root_, "Bip01 R Hand");
        ASSERT_NE(pkHand, nullptr);
        ObjectRef<NiNode> spBase = Named("TRAILBASE");
        ObjectRef<NiNode> spTip = Named("TRAILTIP");
        spTip->SetTranslation(0.0f, 0.0f, 20.0f);
        pkHand->AddChild(spBase);
        pkHand->AddChild(spTip);
        // The hand holds the references once the local ones end, so these plain pointers last
        // until a test detaches the nodes.
        base_ = spBase;
        tip_ = spTip;
        root_->RunUpdate(0.0f, false);
    }
    // Swings the weapon: the tip moves by the step.
    void Swing(float fStep)
    {
        // The base stays still and the step is added to the last position, so two swings of 4
        // units put the tip 8 units from where it began.
        tip_->m_localTranslate.x += fStep;
        root_->RunUpdate(0.0f, false);
    }
    NiNode* base_ = nullptr;
    NiNode* tip_ = nullptr;
};

// Follows one trail through its first updates. TrailUpdate takes the time already covered, the
// current time and the duration, and returns the time now covered, which the caller passes in
// again next time.
TEST_F(WeaponTrails, ATrailGrowsByAPairAndFourTrianglesPerSwingStep)
{
    ObjectRef<NiNode> spHolder = Named("holder");
    NiTriShape* pkTrail = TrailCreate(spHolder, figure_, 3, 255, 128, 0);
    ASSERT_NE(pkTrail, nullptr);
    auto* pkData = NiDynamicCast<NiTriShapeDynamicData>(pkTrail->GetModelData());
    EXPECT_EQ(pkData->GetVertexCount(), kTrailVertexCapacity);
    // The buffers are allocated at full capacity and the active counts tell how much is in use. A
    // new trail has one pair of vertices and no triangle, so there is nothing to draw and it
    // starts culled.
    EXPECT_EQ(pkData->GetActiveVertexCount(), 2);
    EXPECT_EQ(pkData->GetActiveTriangleCount(), 0);
    EXPECT_TRUE(pkTrail->GetAppCulled());
    EXPECT_NEAR(pkData->GetColors()[0].g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pkData->GetColors()[0].a, 0.99f);

    // A tip that stays within 5 units adds nothing and keeps the old time.
    Swing(4.0f);
    EXPECT_FLOAT_EQ(TrailUpdate(pkTrail, figure_, 0.0f, 0.05f, 1.0f), 0.0f);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 2);
    // The next step covers the whole time since the last pair.
    Swing(4.0f);
    // The tip is now 8 units from the last pair, past the limit of 5, so a pair is added. The
    // returned 0.1 shows that the skipped update at 0.05 did not use up time.
    EXPECT_FLOAT_EQ(TrailUpdate(pkTrail, figure_, 0.0f, 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(pkData->GetActiveVertexCount(), 4);
    EXPECT_EQ(pkData->GetActiveTriangleCount(), 4);
    EXPECT_FALSE(pkTrail->GetAppCulled());
    // The older pair starts at v = 1 and moves by three times the time step, here 1 + 3 * 0.1 =
    // 1.3. The new pair is still fading in and gets (0.2 - 0.1) * 5 = 0.5.
    EXPECT_NEAR(pkData->GetTextures()[0].v, 1.0f + 3.0f * 0.1f, 1e-5f);
    EXPECT_NEAR(pkData->GetTextures()[2].v, (0.2f - 0.1f) * 5.0f, 1e-5f);
    EXPECT_EQ(pkData->GetTextures()[3].u, 1.0f);
}

TEST_F(WeaponTrails, ATrailWearsTheStyleTextureOfItsNumber)
{
    // The file is empty because no pixels are needed: the test compares the property pointer on
    // the trail with the one in the style table.
    const std::string kTexture = files_.Write("trail.tga", "");
    SetStyleTexture(3, kTexture.c_str());
    ObjectRef<NiNode> spHolder = Named("holder");
    NiTriShape* pkTextured = TrailCreate(spHolder, figure_, 3, 255, 255, 255);
    ASSERT_NE(pkTextured, nullptr);
    EXPECT_EQ(pkTextured->FindProperty(NiProperty::TEXTURING), static_cast<NiProperty*>(GetStyleTexture(3)));
    // A style number without a texture does not stop the trail from being made; it just carries no
    // texturing property.
    NiTriShape* pkPlain = TrailCreate(spHolder, figure_, 4, 255, 255, 255);
    EXPECT_EQ(pkPlain->FindProperty(NiProperty::TEXTURING), nullptr) << "no style texture 4";
    // The style table outlives this test, so the entry is taken out before the temporary file
    // disappears.
    ClearStyleTextures();
}

// With a duration of 1, v falls from 1 to 0 over the first 0.2, stays at 0 until 0.9 and then
// climbs again. At 0.1 that gives (0.2 - 0.1) * 5 = 0.5, and at 0.95 it gives (0.95 - 0.9) * 5 =
// 0.25.
TEST_F(WeaponTrails, NewPairsFadeInThenHoldThenFadeOut)
{
    ObjectRef<NiNode> spHolder = Named("holder");
    NiTriShape* pkTrail = TrailCreate(spHolder, figure_, 3, 255, 255, 255);
    auto* pkData = NiDynamicCast<NiTriShapeDynamicData>(pkTrail->GetModelData());
    const struct {
        float fNow;
        float fV;
    } akSteps[] = {{0.1f, 0.5f}, {0.5f, 0.0f}, {0.9f, 0.0f}, {0.95f, 0.25f}};
    float fElapsed = 0.0f;
    for (const auto& kStep : akSteps) {
        Swing(10.0f);
        fElapsed = TrailUpdate(pkTrail, figure_, fElapsed, kStep.fNow, 1.0f);
        // Pairs are appended, so the last active vertex belongs to the pair that this step added.
        // Each swing of 10 units is above the limit of 5, which makes sure there is a new pair to
        // look at.
        const int iNewest = pkData->GetActiveVertexCount() - 1;
        EXPECT_NEAR(pkData->GetTextures()[iNewest].v, kStep.fV, 1e-5f) << kStep.fNow;
    }
}

TEST_F(WeaponTrails, ATrailStopsAtItsDurationAndAtFullCapacity)
{
    ObjectRef<NiNode> spHolder = Named("holder");
    NiTriShape* pkTrail = TrailCreate(spHolder, figure_, 3, 255, 255, 255);
    auto* pkData = NiDynamicCast<NiTriShapeDynamicData>(pkTrail->GetModelData());
    Swing(10.0f);
    // The time 1.2 lies past the duration of 1, so the trail is marked finished and gets no pair
    // although the tip moved far enough. The next update must then hand back the old 1.2 and not
    // 1.3.
    EXPECT_FLOAT_EQ(TrailUpdate(pkTrail, figure_, 1.0f, 1.2f, 1.0f), 1.2f);
    EXPECT_TRUE(TrailIsFinished(pkTrail));
    EXPECT_EQ(pkData->GetActiveVertexCount(), 2);
    Swing(10.0f);
    EXPECT_FLOAT_EQ(TrailUpdate(pkTrail, figure_, 1.2f, 1.3f, 1.0f), 1.2f);

    NiTriShape* pkLong = TrailCreate(spHolder, figure_, 3, 255, 255, 255);
    auto* pkLongData = NiDynamicCast<NiTriShapeDynamicData>(pkLong->GetModelData());
    float fElapsed = 0.0f;
    // Without a limit, 40 steps would ask for 2 + 40 * 2 = 82 vertices and 160 triangles. The
    // duration of 100 keeps time from ending the trail, so the capacity is what stops it.
    for (int i = 1; i <= 40; ++i) {
        Swing(10.0f);
        fElapsed = TrailUpdate(pkLong, figure_, fElapsed, 0.3f + 0.001f * i, 100.0f);
    }
    EXPECT_EQ(pkLongData->GetActiveTriangleCount(), kTrailTriangleCapacity);
    EXPECT_EQ(pkLongData->GetActiveVertexCount(), kTrailVertexCapacity);
}

// For a trail instance the arguments carry other data: the attach name is read as three colour
// bytes and the source as a duration. A source of 1500 means 1.5, so the update at 1.4 leaves the
// trail open and those at 1.6 and 1.7 finish it.
TEST_F(WeaponTrails, ATrailInstanceTakesItsColourFromTheAttachNameAndItsDurationFromTheSource)
{
    // The cast is needed where char is signed, since 200 does not fit and a brace initialiser
    // rejects the narrowing. The closing 0 ends the string after red, green and blue.
    const char acColour[] = {static_cast<char>(200), 100, 50, 0};
    const int iSlot = EffectCreate(1003, figure_, acColour, 1.0f, 1500, false, 0.0f);
    ASSERT_NE(iSlot, 0);
    NiNode* pkContent = NiDynamicCast<NiNode>(GetEffectContent(iSlot));
    // No template was loaded for id 1003; the content is a node whose first child is the trail
    // shape.
    auto* pkTrail = NiDynamicCast<NiTriShape>(pkContent->GetChildAt(0));
    ASSERT_NE(pkTrail, nullptr);
    EXPECT_NEAR(pkTrail->GetModelData()->GetColors()[0].r, 200.0f / 255.0f, 1e-6f);
    Swing(10.0f);
    EffectUpdatePlacement(iSlot, figure_, 1.4f, 0.0f, 0, 0, 0.0f, false);
    EXPECT_FALSE(TrailIsFinished(pkTrail));
    Swing(10.0f);
    EffectUpdatePlacement(iSlot, figure_, 1.6f, 0.0f, 0, 0, 0.0f, false);
    Swing(10.0f);
    EffectUpdatePlacement(iSlot, figure_, 1.7f, 0.0f, 0, 0, 0.0f, false);
    EXPECT_TRUE(TrailIsFinished(pkTrail));
    // A figure without trail nodes gets no trail.
    base_->GetParent()->RemoveChild(base_);
    // Creation fails because the trail has no base to follow. The hand was the fixture's owner of
    // that node, so base_ must not be used from here on.
    EXPECT_EQ(EffectCreate(1003, figure_, acColour, 1.0f, 1500, false, 0.0f), 0);
}

TEST_F(EffectInstances, AHeldItemEffectHangsUnderTheItemsSpellNodeUntilStoppedOrReplaced)
{
    FigExtraData* pkRecord = GetFigExtraData(root_);
    ObjectRef<NiNode> spItem = Named("staff");
    ObjectRef<NiNode> spSpell = Named("SPELL");
    spItem->AddChild(spSpell);
    root_->AddChild(spItem);
    // The items go straight into the figure's record, so the test needs no equipping step. Slot 1
    // has an item with a "SPELL" node and slot 2 one without, for the refusal below.
    pkRecord->apkEquipmentNodes[1] = spItem;
    ObjectRef<NiNode> spPlain = Named("plain");
    pkRecord->apkEquipmentNodes[2] = spPlain;

    EXPECT_FALSE(HeldItemEffectStart(kGlow, figure_, 2, 1.0f, false)) << "no SPELL node";
    EXPECT_FALSE(HeldItemEffectStart(6, figure_, 1, 1.0f, false)) << "template not loaded";
    EXPECT_FALSE(HeldItemEffectStart(kGlow, figure_, 4, 1.0f, false)) << "slot outside 0..3";
    EXPECT_FALSE(HeldItemEffectStart(kGlow, figure_ + 1, 1, 1.0f, false)) << "no figure";

    ASSERT_TRUE(HeldItemEffectStart(kGlow, figure_, 1, -3.0f, false));
    NiNode* pkEffect = pkRecord->apkHeldEffectNodes[1];
    ASSERT_NE(pkEffect, nullptr);
    // A held effect is named after its template id, 5, whereas instances from EffectCreate are
    // named after their slot.
    EXPECT_STREQ(pkEffect->GetName(), "Effect0005");
    EXPECT_EQ(pkEffect->GetParent(), spSpell);
    EXPECT_FLOAT_EQ(pkEffect->GetChildAt(0)->m_fLocalScale, 3.0f);
    // Starting the effect that is already running succeeds but keeps the existing node, so a
    // repeated start does not begin the effect anew.
    ASSERT_TRUE(HeldItemEffectStart(kGlow, figure_, 1, 1.0f, false));
    EXPECT_EQ(pkRecord->apkHeldEffectNodes[1], pkEffect) << "the same effect is kept";

    // Update steps are added up in the record: 0.25 + 0.25 = 0.5. Starting a different effect
    // further down sets this time back to 0.
    HeldItemEffectsUpdate(figure_, 0.25f);
    HeldItemEffectsUpdate(figure_, 0.25f);
    EXPECT_FLOAT_EQ(pkRecord->afHeldEffectTimes[1], 0.5f);

    ASSERT_TRUE(HeldItemEffectStart(kGroundGlow, figure_, 1, 1.0f, true));
    EXPECT_STREQ(pkRecord->apkHeldEffectNodes[1]->GetName(), "Effect10005");
    EXPECT_EQ(spSpell->GetChildCount(), 1u) << "the other effect was removed first";
    EXPECT_FLOAT_EQ(pkRecord->afHeldEffectTimes[1], 0.0f);

    HeldItemEffectStop(figure_, 1);
    EXPECT_EQ(pkRecord->apkHeldEffectNodes[1], nullptr);
    EXPECT_EQ(spSpell->GetChildCount(), 0u);
    // Slot 9 is outside 0..3 and figure 0 does not exist, and both calls have to return without
    // touching anything.
    HeldItemEffectStop(figure_, 9);
    HeldItemEffectsUpdate(0, 1.0f);
}

TEST_F(EffectInstances, ASiegeProjectileWaitsForItsReleaseThenFliesItsCurveToTheTarget)
{
    ObjectRef<NiNode> spEngine = Named("catapult");
    ObjectRef<NiNode> spPoint = Named("siegepoint_01");
    spPoint->SetTranslation(0.0f, 0.0f, -10.0f);
    spEngine->AddChild(spPoint);
    const int iNode = CreateItemNodeFromModel(spEngine, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
    ASSERT_NE(iNode, 0);
    const int iLauncher = kObjectNodeTargetBase + iNode;
    // The projectile runs from the launcher's "siegepoint_01" to (400, 0, 0) and takes 2 time
    // units. No target object is given, and the true selects the high throw.
    const int iSlot = SiegeProjectileCreate(0, iLauncher, kGlow, "siegepoint_01", 0, 400.0f, 0.0f, 0.0f, true, 2.0f);
    ASSERT_NE(iSlot, 0);
    // Adding 10000 and cutting the first digit pads the slot to four places: slot 1 becomes 10001
    // and then "0001".
    const std::string kName = "Effect" + std::to_string(10000 + iSlot).substr(1) + " -- Siege";
    EXPECT_STREQ(GetEffectNode(iSlot)->GetName(), kName.c_str());
    EXPECT_TRUE(EffectIsHidden(iSlot));
    // The projectile exists from creation on but stays hidden until its launcher is released.
    SiegeLauncherRelease(iLauncher);
    EXPECT_FALSE(EffectIsHidden(iSlot));

    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The time passed in counts from the start of the flight and is not a step: 0, 1 and 2 give
    // the start, the middle and the end. The return value is 1 while the shot flies and 0 once it
    // has arrived.
    EXPECT_EQ(SiegeProjectileUpdate(iSlot, iLauncher, 0.0f), 1);
    ASSERT_TRUE(SiegeProjectilePosition(iSlot, x, y, z));
    const NiVec3 kStart(x, y, z);
    // A high throw: the control point 3/4 of the distance above the start,
    // so the middle of the flight is half of that above the line.
    EXPECT_EQ(SiegeProjectileUpdate(iSlot, iLauncher, 1.0f), 1);
    ASSERT_TRUE(SiegeProjectilePosition(iSlot, x, y, z));
    // Distance is measured on the ground, without z. The target's y is 0, so the start's y alone
    // is the difference.
    const float fDistance = std::hypot(400.0f - kStart.x, kStart.y);
    EXPECT_NEAR(x, (kStart.x + 400.0f) * 0.5f, 1e-3f);
    // A quadratic curve at its middle weighs start, control and target by 1/4, 1/2 and 1/4. Up is
    // negative z, so the control point has the smaller z. From a start at (0, 0, -10) the distance
    // is 400 and the height 0.25 * -10 + 0.5 * (-10 - 300) = -157.5.
    EXPECT_NEAR(z, 0.25f * kStart.z + 0.5f * (kStart.z - 0.75f * fDistance) + 0.0f, 1e-2f);
    EXPECT_EQ(SiegeProjectileUpdate(iSlot, iLauncher, 2.0f), 0);
    ASSERT_TRUE(SiegeProjectilePosition(iSlot, x, y, z));
    EXPECT_NEAR(x, 400.0f, 1e-3f);

    ObjectNodeSetSiegeTarget(iLauncher, 1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(ObjectNodeGetSiegeTarget(iLauncher, x, y, z));
    EXPECT_FLOAT_EQ(y, 2.0f);
    // The siege target is stored per launcher, so the neighbouring number has none and the query
    // returns false.
    EXPECT_FALSE(ObjectNodeGetSiegeTarget(iLauncher + 1, x, y, z));

    const int iHit = SiegeImpactCreate(iLauncher, kGlow, 400.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(iHit, 0);
    // The name joins the launcher's node index and the template id, four digits each: node 1 with
    // effect 5 gives "SiegeHit00010005".
    const std::string kHitName = "SiegeHit" + std::to_string(10000 + iNode).substr(1) + "0005";
    EXPECT_STREQ(GetEffectNode(iHit)->GetName(), kHitName.c_str());
    // Clearing the launcher frees its projectile, and updating the freed slot reports 0, the same
    // answer as an arrived shot. The impact is freed on its own below.
    SiegeLauncherClear(iLauncher);
    EXPECT_EQ(GetEffectNode(iSlot), nullptr);
    EXPECT_EQ(SiegeProjectileUpdate(iSlot, iLauncher, 0.5f), 0);
    EffectFree(iHit);
    ObjectNodeRemove(iNode);
}

// A keep whose piece 2 carries a "collidee" wall across x = 310.
class SiegeAtAKeep : public EffectInstances {
protected:
    static constexpr int kKeepSlot = 4;
    static constexpr int kKeepNumber = 77;
    static constexpr int kPiece = 2;
    void SetUp() override
    {
        EffectInstances::SetUp();
        InitGameObjectTable();
        // The record is filled by hand instead of loading a keep. A game object finds it by
        // keepNumber, not by slot, which is why the two constants differ.
        KeepRecord& kKeep = GetKeepRecord(kKeepSlot);
        kKeep.keepNumber = kKeepNumber;
        kKeep.root = Named("Castle0077");
        kKeep.pieces[kPiece].node = Named("piece");
        kKeep.root->AddChild(kKeep.pieces[kPiece].node);
        // Up is negative z, so the wall reaches from 10 units below the ground to 400 above it and
        // a low shot cannot pass over.
        const NiVec3 akWall[4] = {{310.0f, -100.0f, -400.0f}, {310.0f, 100.0f, -400.0f},
                                  {310.0f, -100.0f, 10.0f}, {310.0f, 100.0f, 10.0f}};
        const std::uint16_t ausTriangles[6] = {0, 1, 2, 2, 1, 3};
        NiTriShape* pkWall = CreateTriShape(4, akWall, nullptr, nullptr, nullptr, 2, ausTriangles);
        pkWall->SetName("Collidee");
        kKeep.pieces[kPiece].node->AddChild(pkWall);
        kKeep.root->RunUpdate(0.0f, false);
        pieceObject_ = CreateGameObject(kGroundObjectKind);
        MarkGameObjectInUse(pieceObject_);
        GameObject& kObject = GetGameObject(pieceObject_);
        // These three fields tie the object to the wall: the flag makes it a keep piece, keepId
        // names the keep and keepPieceIndex the piece inside it.
        kObject.structurePiece = 1;
        kObject.keepId = kKeepNumber;
        kObject.keepPieceIndex = kPiece;
    }
    void TearDown() override
    {
        // Assigning an empty record drops its references to the root and the pieces, so the next
        // test finds no keep in the slot.
        GetKeepRecord(kKeepSlot) = KeepRecord{};
        FreeGameObjectTable();
        EffectInstances::TearDown();
    }
    // A launcher at the origin with its siege point 10 units up.
    int Launcher()
    {
        ObjectRef<NiNode> spEngine = Named("catapult");
        ObjectRef<NiNode> spPoint = Named("siegepoint_01");
        spPoint->SetTranslation(0.0f, 0.0f, -10.0f);
        spEngine->AddChild(spPoint);
        // The index is kept so that the test can remove the node. A second call overwrites it, so
        // the first node has to be removed before that.
        node_ = CreateItemNodeFromModel(spEngine, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
        return kObjectNodeTargetBase + node_;
    }
    std::int32_t pieceObject_ = 0;
    int node_ = 0;
};

// Aims at (400, 0, 0) behind the wall while naming the keep piece as the target object. The flight
// must end in front of the wall, and its end point is stored as the launcher's siege target.
TEST_F(SiegeAtAKeep, AShotAtAKeepPieceStopsShortOfItsWallAndMarksTheLauncher)
{
    const int iLauncher = Launcher();
    const int iSlot =
        SiegeProjectileCreate(0, iLauncher, kGlow, "siegepoint_01", pieceObject_, 400.0f, 0.0f, 0.0f, false, 2.0f);
    ASSERT_NE(iSlot, 0);
    SiegeProjectileUpdate(iSlot, iLauncher, 0.0f);
    EXPECT_EQ(SiegeProjectileUpdate(iSlot, iLauncher, 2.0f), 0);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ASSERT_TRUE(SiegeProjectilePosition(iSlot, x, y, z));
    // The curve's x runs evenly from 0 to 400: the wall lies at t = 0.775.
    EXPECT_LT(x, 310.0f) << "the flight ends before the wall";
    // The lower bound shows that the flight is cut close to the wall, within 20 units, and not
    // dropped far too early.
    EXPECT_GT(x, 290.0f);
    float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
    ASSERT_TRUE(ObjectNodeGetSiegeTarget(iLauncher, fX, fY, fZ));
    EXPECT_FLOAT_EQ(fX, x);
    EXPECT_FLOAT_EQ(fZ, z);
    SiegeProjectileFree(iSlot);
    ObjectNodeRemove(node_);
}

TEST_F(SiegeAtAKeep, ShotsAtOtherTargetsFlyTheWholeCurve)
{
    struct Case {
        const char* pcWhat;
        int iKeepNumber;
        std::uint8_t ucPiece;
    };
    // The wall stands in both cases and just the link to it is broken: keep 78 is not in the
    // table, or the object is no longer marked as a piece. The shot then reaches x = 400 and
    // leaves no siege target on the launcher.
    for (const Case& kCase : {Case{"a keep that is not loaded", 78, 1}, Case{"an object that is no keep piece", 77, 0}}) {
        GetGameObject(pieceObject_).keepId = kCase.iKeepNumber;
        GetGameObject(pieceObject_).structurePiece = kCase.ucPiece;
        const int iLauncher = Launcher();
        const int iSlot = SiegeProjectileCreate(0, iLauncher, kGlow, "siegepoint_01", pieceObject_, 400.0f, 0.0f,
                                                0.0f, false, 2.0f);
        SiegeProjectileUpdate(iSlot, iLauncher, 0.0f);
        SiegeProjectileUpdate(iSlot, iLauncher, 2.0f);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        ASSERT_TRUE(SiegeProjectilePosition(iSlot, x, y, z));
        EXPECT_NEAR(x, 400.0f, 1e-3f) << kCase.pcWhat;
        EXPECT_FALSE(ObjectNodeGetSiegeTarget(iLauncher, x, y, z)) << kCase.pcWhat;
        SiegeProjectileFree(iSlot);
        // Has to happen in each round, because the next call of Launcher replaces node_.
        ObjectNodeRemove(node_);
    }
}

TEST(SiegePathHitTest, NothingInTheWayOrOnlyBelowTheStepsGivesTheWholeCurve)
{
    // The control point has the shape of a high throw over 400 units: halfway along and 0.75 * 400
    // = 300 up, which is -300 in z.
    const NiVec3 kStart(0.0f, 0.0f, 0.0f), kControl(200.0f, 0.0f, -300.0f), kTarget(400.0f, 0.0f, 0.0f);
    ObjectRef<NiNode> spEmpty = new NiNode;
    spEmpty->RunUpdate(0.0f, false);
    // The result is the part of the curve flown before a hit, so 1 means that nothing was struck.
    EXPECT_FLOAT_EQ(SiegePathHitTest(kStart, kControl, kTarget, *spEmpty), 1.0f);
    // A floor under the target: every ray meets it below its step's end
    // except the last step's, which runs on past the target.
    const NiVec3 akFloor[4] = {{-1000.0f, -100.0f, 50.0f}, {1000.0f, -100.0f, 50.0f},
                               {-1000.0f, 100.0f, 50.0f}, {1000.0f, 100.0f, 50.0f}};
    const std::uint16_t ausTriangles[6] = {0, 1, 2, 2, 1, 3};
    ObjectRef<NiTriShape> spFloor = CreateTriShape(4, akFloor, nullptr, nullptr, nullptr, 2, ausTriangles);
    spFloor->RunUpdate(0.0f, false);
    EXPECT_FLOAT_EQ(SiegePathHitTest(kStart, kControl, kTarget, *spFloor), 1.0f);
}

}  // namespace
