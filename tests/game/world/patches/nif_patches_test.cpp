/*
 * Checks how ApplyNifPatches merges numbered patch files into a scene tree already in memory. A
 * test writes its patch archives into a ZoneInstall, builds a fresh tree with Piece, applies the
 * patches by the path of the piece's nif and then inspects the tree. The archives have to be
 * written before the call. Distinct translations and tag children tell patch nodes from the
 * piece's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/patches/nif_patches.h"
#include "game/world/scene/node_names.h"
#include "tests/game/world/named_node.h"
#include "tests/game/world/nif_bytes.h"
#include "tests/game/world/zone_install.h"

namespace {

// A piece: piece > Fixtures > lamp01 > (lamp01_glow, wick); piece >
// dungswitch > collidee > (wall placed at (5, 6, 7), floor).
ObjectRef<NiNode> Piece() {
    ObjectRef<NiNode> piece = Named("piece");
    // Calls nest from the inside out: the inner one hangs Fixtures on the piece and gives the
    // parent for lamp01.
    NiNode* lamp = Named("lamp01", Named("Fixtures", piece));
    Named("lamp01_glow", lamp)->SetTranslation(1.0f, 1.0f, 1.0f);
    Named("wick", lamp);
    NiNode* collidee = Named("collidee", Named("dungswitch", piece));
    Named("wall", collidee)->SetTranslation(5.0f, 6.0f, 7.0f);
    Named("floor", collidee);
    return piece;
}

// The number is padded to two digits and names both the archive and its entry: "hall" with 2 gives
// nifs/hall_p02.npk holding hall_p02.nif.
void WritePatch(const ZoneInstall& install, const std::string& stem, int number, NiNode* root) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_p%02d", number);
    const std::string name = stem + suffix;
    install.Archive("nifs/" + name + ".npk", {{name + ".nif", NifBytes(root)}});
}

// A named patch whose collidee holds one wall at (0, 0, 0) with a tag child.
ObjectRef<NiNode> WallPatch(const char* tag) {
    ObjectRef<NiNode> root = Named("patch");
    Named(tag, Named("wall", Named("collidee", root)));
    return root;
}

// Looks at direct children only, so a match also proves the level at which a node hangs. A parent
// that is no NiNode gives null, and empty child slots are passed over.
NiAVObject* ChildNamed(NiAVObject* parent, const char* name) {
    auto* node = NiDynamicCast<NiNode>(parent);
    for (std::uint32_t i = 0; node != nullptr && i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        if (child != nullptr && std::string(child->GetName()) == name) return child;
    }
    return nullptr;
}

// A count of one shows that the old part went away; ChildNamed alone would stop at the first match
// and miss a duplicate.
int CountNamed(NiAVObject* parent, const char* name) {
    auto* node = NiDynamicCast<NiNode>(parent);
    int count = 0;
    for (std::uint32_t i = 0; node != nullptr && i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        count += child != nullptr && std::string(child->GetName()) == name ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(NifPatchesTest, NamedPatchSwapsPartsKeepingTheirPlacement) {
    ZoneInstall install;
    WritePatch(install, "hall", 0, WallPatch("from_p00"));
    // Number 01 is left out on purpose, so this patch must not be reached.
    WritePatch(install, "hall", 2, WallPatch("from_p02"));
    ObjectRef<NiNode> piece = Piece();
    ASSERT_TRUE(ApplyNifPatches("nifs/hall.nif", piece));
    NiAVObject* collidee = FindObjectByName(piece, "collidee");
    ASSERT_EQ(CountNamed(collidee, "wall"), 1);
    NiAVObject* wall = ChildNamed(collidee, "wall");
    EXPECT_NE(FindObjectByName(wall, "from_p00"), nullptr);
    EXPECT_EQ(FindObjectByName(piece, "from_p02"), nullptr) << "patches stop at the first missing number";
    // The patch's wall sits at the origin, so these values can only come from the wall it
    // replaced.
    EXPECT_EQ(wall->m_localTranslate, NiVec3(5.0f, 6.0f, 7.0f));
    EXPECT_NE(ChildNamed(collidee, "floor"), nullptr) << "parts the patch does not name stay";
}

TEST(NifPatchesTest, PathPatchLandsItsChildrenAtTheEndOfThePath) {
    ZoneInstall install;
    ObjectRef<NiNode> patch = Named("patch root");
    // The empty name between the two commas is passed over, so the path still leads through
    // Fixtures to lamp01.
    NiNode* marker = Named("__patch_Fixtures,,lamp01", Named("Fixtures", patch));
    Named("lamp01_glow", marker)->SetTranslation(9.0f, 9.0f, 9.0f);
    Named("lamp01_smoke", marker);
    WritePatch(install, "hall", 0, patch);
    ObjectRef<NiNode> piece = Piece();
    ASSERT_TRUE(ApplyNifPatches("nifs/hall.nif", piece));
    NiAVObject* lamp = FindObjectByName(piece, "lamp01");
    ASSERT_EQ(CountNamed(lamp, "lamp01_glow"), 1) << "the old glow is replaced";
    // Unlike the swapped wall, a child landed by path keeps the patch's own translation.
    EXPECT_EQ(ChildNamed(lamp, "lamp01_glow")->m_localTranslate, NiVec3(9.0f, 9.0f, 9.0f));
    EXPECT_NE(ChildNamed(lamp, "lamp01_smoke"), nullptr);
    EXPECT_NE(ChildNamed(lamp, "wick"), nullptr);
}

TEST(NifPatchesTest, PathsWithMissingNamesLeaveThePieceAlone) {
    // In turn: a name the piece lacks, no names at all, and separators only.
    const char* paths[] = {"__patch_Fixtures,nothing,lamp01", "__patch_", "__patch_,,"};
    for (const char* path : paths) {
        ZoneInstall install;
        ObjectRef<NiNode> patch = Named("patch root");
        Named("lamp01_glow", Named(path, Named("Fixtures", patch)));
        WritePatch(install, "hall", 0, patch);
        ObjectRef<NiNode> piece = Piece();
        // The result is true even though nothing in the piece changes.
        EXPECT_TRUE(ApplyNifPatches("nifs/hall.nif", piece)) << path;
        NiAVObject* glow = FindObjectByName(piece, "lamp01_glow");
        ASSERT_NE(glow, nullptr) << path;
        EXPECT_EQ(glow->m_localTranslate, NiVec3(1.0f, 1.0f, 1.0f)) << path;
    }
}

TEST(NifPatchesTest, PatchesThatDoNotLoadAreSkipped) {
    ZoneInstall install;
    // The first archive has the expected entry but no valid nif in it; the second lacks an entry
    // named hall_p01.nif. Neither ends the run of numbers, as a missing archive would, so number 2
    // still applies.
    install.Archive("nifs/hall_p00.npk", {{"hall_p00.nif", ZoneInstall::Text("not a nif")}});
    install.Archive("nifs/hall_p01.npk", {{"other.nif", ZoneInstall::Text("x")}});
    WritePatch(install, "hall", 2, WallPatch("from_p02"));
    ObjectRef<NiNode> piece = Piece();
    EXPECT_TRUE(ApplyNifPatches("nifs/hall.nif", piece));
    EXPECT_NE(FindObjectByName(piece, "from_p02"), nullptr);
    // No patch archive exists for this stem, hence false.
    EXPECT_FALSE(ApplyNifPatches("nifs/none.nif", piece));
}
