// The content repairs and water names of loaded models: the waterfall's
// draw slots and shared texture (and its release), the texture repairs of
// adapters without layered textures, water proxies and waterfall bounds.
#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/scene/content_repairs.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/scene/water_nodes.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/world_options.h"
#include "tests/game/world/named_node.h"

namespace {

// The one quirk the pretended adapter has. -1 matches no bit the code asks about, which stands for
// an adapter with layered textures.
int gQuirk = -1;

bool QuirkUnderTest(int bit) { return bit == gQuirk; }

NiTextureSlot* Map(const char* file) {
    return new NiTextureSlot(NiSourceTexture::CreateFromFile(file, NiTexturePrefs{}), 0);
}

// A texturing property with the named maps (null leaves a map empty).
NiTexturingProperty* Texturing(NiAVObject* object, std::initializer_list<const char*> files) {
    auto* texturing = new NiTexturingProperty();
    // The position in the list picks the map, and null entries are counted too: {"a", nullptr,
    // "b"} fills the base map and map 2 and leaves map 1 empty.
    std::uint32_t index = 0;
    for (const char* file : files) {
        if (file != nullptr) {
            switch (index) {
                case 0: texturing->SetBaseMap(Map(file)); break;
                case 1: texturing->SetMap1(Map(file)); break;
                case 2: texturing->SetMap2(Map(file)); break;
                case 3: texturing->SetMap3(Map(file)); break;
                case 4: texturing->SetMap4(Map(file)); break;
                // The bump map has a slot type of its own, so it is created empty and given its
                // texture afterwards instead of going through Map.
                case 5:
                    texturing->SetBumpMap(new NiBumpMapSlot());
                    texturing->GetBumpMap()->SetTexture(NiSourceTexture::CreateFromFile(file, NiTexturePrefs{}));
                    break;
                // Entries from the seventh on become decals: list index 6 is decal 0, index 8 is
                // decal 2.
                default: texturing->SetDecalMap(index - NiTexturingProperty::DECAL_BASE, Map(file)); break;
            }
        }
        ++index;
    }
    object->AddProperty(texturing);
    return texturing;
}

// The cast relies on the property type asked for; an object without a texturing property gives
// null.
NiTexturingProperty* TexturingOf(const NiAVObject* object) {
    return static_cast<NiTexturingProperty*>(object->FindProperty(NiProperty::TEXTURING));
}

// Null stands for an empty slot as well as for a texture that was not loaded from a file, so a
// missing map shows up as a failed string comparison instead of a crash.
const char* TextureFile(const NiTextureSlot* slot) {
    const auto* texture = slot == nullptr ? nullptr : NiDynamicCast<NiSourceTexture>(slot->GetTexture());
    return texture == nullptr ? nullptr : texture->GetFileName();
}

// -1 means the object carries no draw-order tag, which keeps it apart from the slots the tests
// expect.
int OrderOf(const NiAVObject* object) {
    const AccumulatorExtraData* tag = FindAccumulatorExtraData(object);
    return tag == nullptr ? -1 : tag->GetOrder();
}

// Runs each test with the adapter query replaced, and puts back the global state the tests touch:
// the render hooks, the pretended quirk, the shared waterfall resources, the world root and the
// old-river option. A test that changes another global has to reset it here too, or the next test
// inherits it.
class ContentRepairs : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetRenderHooks();
        // Starts from the current hooks so that just the adapter query differs from the normal
        // setup.
        RenderHooks hooks = saved_;
        hooks.testAdapterQuirk = QuirkUnderTest;
        SetRenderHooks(hooks);
    }
    void TearDown() override {
        gQuirk = -1;
        // The repaired textures and foliage are shared between models through global state;
        // without this a later test would be handed the ones made here.
        ClearWaterfallResources();
        SetRenderHooks(saved_);
        gspWorld = nullptr;
        CurrentWorldOptions().oldRiverFlag = 0;
    }
    RenderHooks saved_;
};

// The waterfall's parts under a model of the given name.
struct Waterfall {
    // Builds the parent and child names the repair looks for. Both falls get a base map, a foam
    // layer and a detail layer, so a test can see which of the layers a repair takes away.
    explicit Waterfall(const char* model) : root(Named(model)) {
        cloud = Named("PCloud01", Named("goodPCloud0", root));
        spray = Named("SuperSpray02", Named("SuperSpray01 top", root));
        first = NamedTriangle("Editable Mesh01", Named("1st fall", root));
        second = NamedTriangle("Editable Mesh02", Named("2nd fall", root));
        stray = Named("PCloud02", Named("goodPCloud01", root));
        Texturing(first, {"fall.dds", "fallfoam.dds", "falldetail.dds"});
        Texturing(second, {"fall.dds", "fallfoam.dds", "falldetail.dds"});
    }
    ObjectRef<NiNode> root;
    // Plain pointers into the tree; they stay valid only as long as root holds it.
    NiAVObject* cloud;
    NiAVObject* spray;
    NiTriShape* first;
    NiTriShape* second;
    NiAVObject* stray;
};

// The first model's name is in mixed case and is still recognised, while the same pieces under
// cothpiece4 get no draw slot. The pieces' own names are therefore not enough; the model's name
// decides.
TEST_F(ContentRepairs, TheWaterfallPiecesTakeTheirSlotsOnlyInsideTheirModel) {
    Waterfall fall("zones/nifs/COTHPIECE3.nif");
    Waterfall other("zones/nifs/cothpiece4.nif");
    FixWaterfallMeshes(fall.root);
    FixWaterfallMeshes(other.root);

    EXPECT_EQ(OrderOf(fall.cloud), 6);
    EXPECT_EQ(OrderOf(fall.spray), 7);
    EXPECT_EQ(OrderOf(fall.first), 4);
    EXPECT_EQ(OrderOf(fall.second), 5);
    EXPECT_EQ(OrderOf(fall.stray), -1) << "the cloud's parent must be named goodPCloud0 exactly";
    for (const NiAVObject* part : std::initializer_list<const NiAVObject*>{other.cloud, other.spray, other.first}) {
        EXPECT_EQ(OrderOf(part), -1) << part->GetName();
    }
    EXPECT_STREQ(TextureFile(TexturingOf(fall.first)->GetMap(1)), "fallfoam.dds")
        << "adapters with layered textures keep the layers";
}

TEST_F(ContentRepairs, TheFallsShareOneSmallTextureUntilTheZoneIsFreed) {
    // Either quirk alone must trigger the repair, so each one gets a full round with fresh models.
    for (int quirk : {3, 8}) {
        gQuirk = quirk;
        Waterfall one("zones/nifs/cothpiece3.nif");
        Waterfall two("zones/nifs/cothpiece3.nif");
        FixWaterfallMeshes(one.root);
        FixWaterfallMeshes(two.root);

        const NiTexturingProperty* first = TexturingOf(one.first);
        const NiTexturingProperty* second = TexturingOf(one.second);
        EXPECT_STREQ(TextureFile(first->GetBaseMap()), "zones\\textures\\waterfalltex_small.dds") << quirk;
        EXPECT_EQ(first->GetMap(1), nullptr);
        EXPECT_STREQ(TextureFile(first->GetMap(2)), "falldetail.dds") << "the first fall keeps its detail";
        EXPECT_EQ(second->GetMap(1), nullptr);
        EXPECT_EQ(second->GetMap(2), nullptr);
        // The address is the identity being tested: both falls of one model and the first fall of
        // a second model must point to this same texture object.
        NiTexture* shared = first->GetBaseMap()->GetTexture();
        EXPECT_EQ(second->GetBaseMap()->GetTexture(), shared);
        EXPECT_EQ(TexturingOf(two.first)->GetBaseMap()->GetTexture(), shared);

        ClearWaterfallResources();
        // The models one and two are still alive and hold the old texture, so its address cannot
        // be reused and the pointer comparison below is meaningful.
        Waterfall three("zones/nifs/cothpiece3.nif");
        FixWaterfallMeshes(three.root);
        EXPECT_NE(TexturingOf(three.first)->GetBaseMap()->GetTexture(), shared)
            << "a freed zone's texture is not handed out again";
        // Drops the texture made for model three, so the next quirk starts with nothing shared.
        ClearWaterfallResources();
    }
}

// A model with every texture repair and both detached kinds.
struct DamagedModel {
    // root and effect are set by their member initialisers before this body runs, which is why the
    // body can already hang shapes and effects on them.
    DamagedModel() {
        snow = NamedTriangle("ground", root);
        // The two snow files land in decals 0 and 1 and the pebbles in decal 2. One snow name has
        // a folder in front and the other is in capitals, so the match must cope with both.
        Texturing(snow, {"ground.tga", nullptr, nullptr, nullptr, nullptr, nullptr, "art\\NSnowpatch.tga",
                         "NSNOWBASE.tga", "pebbles.tga"});
        leaves = NamedTriangle("leaves", root);
        Texturing(leaves, {"HDomnannleaves.dds", "HDomMoss.dds", "HdomnannBark.dds"});
        // The same three foliage files in other letter case and one level deeper, so the test also
        // covers the walk into children and a comparison that ignores case.
        moreLeaves = NamedTriangle("more leaves", Named("crown", root));
        Texturing(moreLeaves, {"hdomnannleaves.dds", "hdommoss.dds", "hdomnannbark.dds"});
        cliff = NamedTriangle("cliff", root);
        // Fills map 3, map 4 and the bump map, so that dropping map 4 can be told from dropping
        // its neighbours.
        Texturing(cliff, {"v_cliff02_base.tga", nullptr, nullptr, "v_cliff02_gloss.tga", "glowstripecyl.tga",
                          "v_cliff02_bump.tga"});
        puddle = NamedTriangle("puddle", root);
        // The puddle is recognised by its material's name; the shape's own name is just "puddle".
        auto* material = new NiMaterialProperty();
        material->SetName("vidozazmosspuddle");
        puddle->AddProperty(material);
        spots = Named("waterspots01", root);
        lit = Named("lit", root);
        // One effect is attached to the root and to a child, so a repair that cleaned the root
        // alone would leave the child's count at 1.
        root->AddEffect(effect);
        lit->AddEffect(effect);
    }
    ObjectRef<NiNode> root = Named("zone");
    ObjectRef<NiTextureEffect> effect = new NiTextureEffect();
    NiTriShape* snow;
    NiTriShape* leaves;
    NiTriShape* moreLeaves;
    NiTriShape* cliff;
    // Held here, as the repair detaches them.
    ObjectRef<NiTriShape> puddle;
    ObjectRef<NiNode> spots;
    NiNode* lit;
};

// No quirk is set here, so this is the counterpart of the next test: the puddle, the effect, the
// snow decal and the cliff's map 4 must all survive the same call.
TEST_F(ContentRepairs, TexturesAreRepairedOnlyOnAdaptersWithoutLayers) {
    DamagedModel model;
    FixContentTextures(model.root);
    EXPECT_EQ(model.puddle->GetParent(), model.root.Get());
    EXPECT_EQ(model.root->GetEffectCount(), 1u);
    EXPECT_NE(TexturingOf(model.snow)->GetDecalMap(0), nullptr);
    EXPECT_NE(TexturingOf(model.cliff)->GetMap(4), nullptr);
}

TEST_F(ContentRepairs, AdaptersWithoutLayersGetSimplerTexturesAndLoseDecalsAndSpots) {
    gQuirk = 3;
    DamagedModel model;
    FixContentTextures(model.root);

    const NiTexturingProperty* snow = TexturingOf(model.snow);
    EXPECT_EQ(snow->GetDecalMap(0), nullptr);
    EXPECT_EQ(snow->GetDecalMap(1), nullptr);
    // The third decal keeps its index; removing the two before it does not move it down.
    EXPECT_STREQ(TextureFile(snow->GetDecalMap(2)), "pebbles.tga");

    const NiTexturingProperty* leaves = TexturingOf(model.leaves);
    EXPECT_EQ(TexturingOf(model.moreLeaves), leaves) << "the foliage shares one property";
    // The expected names have a zones/nifs/ prefix that the model's own maps lack, so these checks
    // cannot pass on untouched textures.
    EXPECT_STREQ(TextureFile(leaves->GetBaseMap()), "zones/nifs/HDomnannleaves.dds");
    EXPECT_STREQ(TextureFile(leaves->GetMap(1)), "zones/nifs/HDomMoss.dds");
    EXPECT_STREQ(TextureFile(leaves->GetMap(2)), "zones/nifs/HdomnannBark.dds");

    const NiTexturingProperty* cliff = TexturingOf(model.cliff);
    EXPECT_EQ(cliff->GetMap(4), nullptr);
    EXPECT_STREQ(TextureFile(cliff->GetMap(3)), "v_cliff02_gloss.tga");

    // The detached objects can still be asked for their parent because the model struct holds
    // references to them.
    EXPECT_EQ(model.puddle->GetParent(), nullptr);
    EXPECT_EQ(model.spots->GetParent(), nullptr);
    EXPECT_EQ(model.root->GetEffectCount(), 0u);
    EXPECT_EQ(model.lit->GetEffectCount(), 0u);

    // The same call that frees the waterfall texture also frees the shared foliage. The first
    // model is still alive, so its property's address cannot turn up again by chance.
    ClearWaterfallResources();
    DamagedModel later;
    FixContentTextures(later.root);
    EXPECT_NE(TexturingOf(later.leaves), leaves) << "a freed zone's foliage is not handed out again";
}

// Quirk 8 takes part of the repair: the puddle is detached as with quirk 3, but the snow decals
// remain.
TEST_F(ContentRepairs, SnowDecalsStayOnAdaptersWithQuirkEight) {
    gQuirk = 8;
    DamagedModel model;
    FixContentTextures(model.root);
    EXPECT_STREQ(TextureFile(TexturingOf(model.snow)->GetDecalMap(0)), "art\\NSnowpatch.tga");
    EXPECT_EQ(model.puddle->GetParent(), nullptr);
}

TEST_F(ContentRepairs, WaterProxiesAreNamedSortedAndBlendedWithTheOldRivers) {
    // Name and draw order must come out the same with either setting; the depth and stencil
    // properties are expected just with the old rivers on.
    for (int oldRivers : {0, 1}) {
        CurrentWorldOptions().oldRiverFlag = oldRivers;
        ObjectRef<NiNode> root = Named("room");
        // Three ways to count as water: a shape directly below a proxy node, one further down
        // below another node, and a loose shape whose own name starts with the prefix.
        NiNode* proxy = Named("waterproxy", root);
        NiTriShape* pool = NamedTriangle("pool", proxy);
        NiTriShape* deeper = NamedTriangle("deeper", Named("inner", proxy));
        auto* alpha = new NiAlphaProperty();
        // Flags with bits set both inside and above the blend part, to show which of them the
        // repair keeps.
        alpha->SetFlags(0x1312);
        deeper->AddProperty(alpha);
        NiTriShape* other = NamedTriangle("lake", Named("Waterproxy2", root));
        NiTriShape* loose = NamedTriangle("waterproxy1", root);

        MarkWaterProxies(root);
        for (NiTriShape* shape : {pool, deeper, loose}) {
            EXPECT_STREQ(shape->GetName(), "waterproxy geometry");
            EXPECT_EQ(OrderOf(shape), 3);
            const auto* blend = static_cast<NiAlphaProperty*>(shape->FindProperty(NiProperty::ALPHA));
            const auto* depth = static_cast<NiZBufferProperty*>(shape->FindProperty(NiProperty::ZBUFFER));
            const auto* stencil = static_cast<NiStencilProperty*>(shape->FindProperty(NiProperty::STENCIL));
            if (oldRivers == 0) {
                EXPECT_EQ(depth, nullptr) << "the river manager draws the surface";
                continue;
            }
            ASSERT_NE(blend, nullptr);
            ASSERT_NE(depth, nullptr);
            ASSERT_NE(stencil, nullptr);
            // The low nine bits are replaced and the higher ones kept: 0x1312 leaves 0x1200, and
            // 0x1200 | 0xed is 0x12ed. Shapes that had no alpha property end up with plain 0xed.
            EXPECT_EQ(blend->GetFlags(), shape == deeper ? 0x12ed : 0xed);
            EXPECT_TRUE(depth->GetZBufferTest());
            // The surface is still hidden by things in front of it, but does not write depth
            // itself.
            EXPECT_FALSE(depth->GetZBufferWrite());
            EXPECT_EQ(stencil->m_eDrawMode, NiStencilProperty::DRAW_BOTH);
        }
        EXPECT_STREQ(other->GetName(), "lake") << "the prefix is case-sensitive";
        EXPECT_EQ(OrderOf(other), -1);
    }
}

TEST_F(ContentRepairs, AWaterfallsBoundReachesItsPool) {
    gspWorld = Named("world");
    // Base and pool are paired by the ending of their names: waterfallbase_east goes with
    // water_east, while waterfallbase_west finds no partner.
    NiNode* base = Named("waterfallbase_east", gspWorld);
    base->SetTranslation(0.0f, 0.0f, 100.0f);
    auto* fall = new NiParticles(new NiParticlesData());
    base->AddChild(fall);
    NiNode* lonely = Named("waterfallbase_west", gspWorld);
    auto* dry = new NiParticles(new NiParticlesData());
    lonely->AddChild(dry);
    NiTriShape* pool = NamedTriangle("water_east pool", Named("basin", gspWorld));
    pool->SetTranslation(300.0f, 400.0f, 100.0f);
    // The update carries the translations set above into the world positions, which the distance
    // between fall and pool depends on.
    gspWorld->RunUpdate(0.0f, false);
    // Both falls start with the same bound, so a difference afterwards can come just from the
    // pool.
    for (NiParticles* particles : {fall, dry}) {
        particles->GetModelData()->GetBound().m_kCenter = NiVec3(1.0f, 2.0f, 3.0f);
        particles->GetModelData()->GetBound().m_fRadius = 10.0f;
    }

    AdjustWaterfallBounds(gspWorld);
    const NiSphere& bound = fall->GetModelData()->GetBound();
    // The centre drops by 200 and x stays. The pool lies 300 and 400 units away at the same
    // height, a distance of 500, so the radius becomes 10 + 500 + 200 = 710.
    EXPECT_FLOAT_EQ(bound.m_kCenter.z, 3.0f - 200.0f);
    EXPECT_FLOAT_EQ(bound.m_kCenter.x, 1.0f);
    EXPECT_FLOAT_EQ(bound.m_fRadius, 10.0f + 500.0f + 200.0f);
    EXPECT_FLOAT_EQ(dry->GetModelData()->GetBound().m_fRadius, 10.0f) << "a fall without a pool keeps its bound";
}

}  // namespace
