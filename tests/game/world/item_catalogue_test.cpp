// The item catalogue: items.csv read into entries, models loaded on first use.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_names.h"
#include "named_node.h"
#include "platform/file/path_resolver.h"
#include "tests/game/world/world_log_capture.h"
#include "tests/game/world/zone_install.h"

namespace {

// A row: number, skipped, name, texturing, level, ten held values, back
// offset, housing, expansion, unused, four head values, fifth, percent, scale.
std::string Row(int item, const std::string& name, int housing, int expansion, int scale, int backOffset = 0) {
    // The name is followed by two fixed columns, then held values made from the item number, so
    // each can be traced to its row: item 2 gets 201 to 210.
    std::string row = std::to_string(item) + ",x," + name + ",1,50";
    for (int held = 1; held <= 10; ++held) {
        row += "," + std::to_string(item * 100 + held);
    }
    row += "," + std::to_string(backOffset) + "," + std::to_string(housing) + "," + std::to_string(expansion) + ",u";
    row += ",21,22,23,24,25,60," + std::to_string(scale);
    return row + "\n";
}

class ItemCatalogue : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the catalogue is freed while the log capture and
    // the installed files still exist.
    ~ItemCatalogue() override { FreeItemCatalog(); }

    void Install(const std::string& rows) {
        // Two header lines go before the rows, because the reader skips that many before it takes
        // entries.
        install_.Archive("gamedata.mpk", {{"items.csv", ZoneInstall::Text("h1\nh2\n" + rows)}});
    }

    // A model file: a top node holding "item" (a child of the top) and "BACK".
    static void WriteModel(const std::string& path) {
        const std::string file = ResolvePath(path.c_str());
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ObjectRef<NiNode> top = Named("top");
        Named("item", top);
        NiNode* back = Named("BACK", top);
        // The z of 3 is what a row's back offset is later added to.
        back->SetTranslation(1.0f, 2.0f, 3.0f);
        NiObjectStream stream;
        stream.InsertTopObject(top);
        ASSERT_TRUE(stream.SaveFile(file.c_str()));
    }

    WorldLogCapture log_;
    ZoneInstall install_;
};

TEST_F(ItemCatalogue, RowsFillEntriesWithKindScaleAndCutName) {
    const std::string longName(70, 'n');
    // Rows 0 and 2500 are just outside the catalogue's range, and the last row ends after its
    // name, which checks that missing columns do not drop the entry.
    Install(Row(1, "sword", 0, 0, 0) + Row(2, "chair", 1, 1, 150) + Row(3, "axe", 0, 7, 100) + Row(4, longName, 0, 0, -50) +
            Row(0, "zero", 0, 0, 0) + Row(2500, "past", 0, 0, 0) + "5,x,short\n");
    ASSERT_TRUE(WldLoadItemNifs());

    struct Case {
        int item;
        std::string name;
        int kind;
        float scale;
    };
    // Housing wins over expansion when a row has both, as with the chair, and a nonzero expansion
    // such as 7 counts as set. The scale is a percentage, with 0 read as 100, so 150 gives 1.5 and
    // -50 gives -0.5. The 70-letter name is cut to 63.
    const Case cases[] = {
        {1, "sword", kItemFolderItems, 1.0f},       {2, "chair", kItemFolderHousing, 1.5f},
        {3, "axe", kItemFolderExpansion, 1.0f},     {4, std::string(63, 'n'), kItemFolderItems, -0.5f},
        {5, "short", kItemFolderItems, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const ItemCatalogEntry* entry = FindItemCatalogEntry(c.item);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->folderKind, c.kind);
        EXPECT_FLOAT_EQ(entry->scale, c.scale);
    }
    EXPECT_NE(log_.Debug().find("IC #2: chair (type=1)\n"), std::string::npos);
    // Seven rows were installed, but the two outside the range are not logged, which leaves five
    // lines.
    EXPECT_EQ(CountOf(log_.Debug(), "IC #"), 5);

    // The held and head columns, and the short row's missing numbers as 0.
    EXPECT_TRUE(ItemHasHeldValues(2));
    // Index 9 is the tenth held value: 2 * 100 + 10.
    EXPECT_EQ(GetItemHeldValues(2)[9], 210);
    EXPECT_EQ(GetItemHeadValue(2, 3), 24);
    EXPECT_EQ(GetItemHeadValue4(2), 25);
    EXPECT_EQ(GetItemHeadPercent(2), 60);
    // The entry exists, yet it reports no held values, so finding an entry does not mean that its
    // held values can be used.
    EXPECT_FALSE(ItemHasHeldValues(5));
    EXPECT_EQ(GetItemHeadPercent(5), 0);
    // An item with action animations is an animated one; a row without them
    // is a plain item.
    EXPECT_EQ(ItemCatalogGetKind(2), kItemKindAnimated);
    EXPECT_EQ(ItemCatalogGetKind(5), 0);

    // Numbers outside 1 to 2499 and head indices outside 0 to 3 are refused.
    for (int item : {0, -1, 2500}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(FindItemCatalogEntry(item), nullptr);
        EXPECT_FALSE(ItemHasHeldValues(item));
        EXPECT_EQ(GetItemHeldValues(item), nullptr);
        EXPECT_EQ(GetItemHeadValue(item, 0), 0);
        EXPECT_EQ(GetItemHeadValue4(item), 0);
        EXPECT_EQ(GetItemHeadPercent(item), 0);
        EXPECT_EQ(ItemCatalogGetKind(item), 0);
        EXPECT_EQ(ItemCatalogGetNif(item), nullptr);
    }
    EXPECT_EQ(GetItemHeadValue(2, 4), 0);
    EXPECT_EQ(GetItemHeadValue(2, -1), 0);
}

TEST_F(ItemCatalogue, AMissingTableFailsWithItsLogLine) {
    // The archive itself is there but lacks items.csv, so the failure comes from the table and not
    // from a missing archive.
    install_.Archive("gamedata.mpk", {{"objects.csv", ZoneInstall::Text("h\n")}});
    EXPECT_FALSE(WldLoadItemNifs());
    EXPECT_EQ(log_.Critical(), "*** Could not open \"items.csv\"\n");
    EXPECT_EQ(ItemCatalogGetNif(1), nullptr);
}

TEST_F(ItemCatalogue, AModelIsWrappedLitScaledAndKept) {
    // The scale of -150 and the back offset of 40 are checked below on the loaded nodes.
    Install(Row(7, "sword", 0, 0, -150, 40));
    WriteModel("Items/sword.nif");
    ASSERT_TRUE(WldLoadItemNifs());
    NiNode* model = ItemCatalogGetNif(7);
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetName(), "sword");
    // The second request returns the same node, so the model is kept and not read again.
    EXPECT_EQ(ItemCatalogGetNif(7), model);

    NiAVObject* item = FindObjectByName(model, "item");
    ASSERT_NE(item, nullptr);
    // The scale goes on the "item" node without its sign, 1.5 for -150, while the top node stays
    // at 1.0. The material and vertex color properties are likewise attached below the top.
    EXPECT_FLOAT_EQ(item->m_fLocalScale, 1.5f);
    EXPECT_FLOAT_EQ(model->m_fLocalScale, 1.0f);
    const auto* material = static_cast<NiMaterialProperty*>(item->FindProperty(NiProperty::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetEmittance().r, 0.0625f);
    EXPECT_FLOAT_EQ(material->GetSpecularColor().g, 0.0f);
    EXPECT_NE(item->FindProperty(NiProperty::VERTEX_COLOR), nullptr);
    EXPECT_EQ(model->FindProperty(NiProperty::MATERIAL), nullptr);

    NiAVObject* back = FindObjectByName(model, "BACK");
    ASSERT_NE(back, nullptr);
    // The saved z of 3 plus the row's back offset of 40.
    EXPECT_FLOAT_EQ(back->m_localTranslate.z, 43.0f);

    ReleaseItemNif(7);
    EXPECT_FALSE(FindItemCatalogEntry(7)->model);
    // Releasing drops only the model: the entry stays, and the next request reads the file again.
    EXPECT_NE(ItemCatalogGetNif(7), nullptr);
}

TEST_F(ItemCatalogue, AMissingModelIsReportedOnEveryRequest) {
    Install(Row(8, "gone", 0, 0, 0));
    ASSERT_TRUE(WldLoadItemNifs());
    EXPECT_EQ(ItemCatalogGetNif(8), nullptr);
    EXPECT_EQ(ItemCatalogGetNif(8), nullptr);
    // A failed load is not remembered, so two requests give two lines in each of the two logs.
    EXPECT_EQ(CountOf(log_.Critical(), "**** ERROR: Could not load: Items/gone.nif\n"), 2);
    EXPECT_EQ(CountOf(log_.Debug(), "**** ERROR: Could not load: Items/gone.nif\n"), 2);
}

TEST_F(ItemCatalogue, KindsReadTheirFoldersAndReleaseTogether) {
    // The lamp has both flags set and still belongs to housing, so its file lies in the housing
    // folder and it is released with the bench; the bow, of the expansion kind, must keep its
    // model.
    Install(Row(1, "bench", 1, 0, 0) + Row(2, "lamp", 1, 1, 0) + Row(3, "bow", 0, 1, 0));
    WriteModel("zirodova/nifs/bench.nif");
    WriteModel("zirodova/nifs/lamp.nif");
    WriteModel("marchfall/items/bow.nif");
    ASSERT_TRUE(WldLoadItemNifs());
    for (int item = 1; item <= 3; ++item) {
        ASSERT_NE(ItemCatalogGetNif(item), nullptr) << item;
    }
    ReleaseItemNifsOfKind(kItemFolderHousing);
    EXPECT_FALSE(FindItemCatalogEntry(1)->model);
    EXPECT_FALSE(FindItemCatalogEntry(2)->model);
    EXPECT_TRUE(FindItemCatalogEntry(3)->model);
}

TEST_F(ItemCatalogue, MarkedModelsLoadOnlyForThePreloadRegion) {
    Install(Row(1, "sword", 0, 0, 0) + Row(2, "shield", 0, 0, 0));
    WriteModel("Items/sword.nif");
    WriteModel("Items/shield.nif");
    ASSERT_TRUE(WldLoadItemNifs());
    MarkItemNifForPreload(2);
    // A number past the range must do no harm to the marks already made.
    MarkItemNifForPreload(2500);
    // With another region number nothing is loaded. The mark on item 2 survives that call, as the
    // next one still loads it, and the unmarked item 1 stays unloaded.
    PreloadMarkedItemNifs(kPreloadItemRegion - 1);
    EXPECT_FALSE(FindItemCatalogEntry(2)->model);
    PreloadMarkedItemNifs(kPreloadItemRegion);
    EXPECT_TRUE(FindItemCatalogEntry(2)->model);
    EXPECT_FALSE(FindItemCatalogEntry(1)->model);
}

}  // namespace
