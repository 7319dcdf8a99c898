/*
 * Checks how house model and texture tables are parsed from CSV text held in memory. The first row
 * gives N, the second is a header, and a data row is stored at the index of its own number, so a
 * table has N + 1 slots and slot 0 gets no row. Model parsing asks a callback for its scenes, and
 * the callback logs the requests in gLoaded, which ReadModels clears before it parses. The last
 * test replaces the shared current tables and empties them again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "ui/windows/housing/house_tables.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Scene requests in call order, prefixed "ext:" or "int:". They belong to the latest ReadModels
// call only.
std::vector<std::string> gLoaded;

// The request is logged before the name is checked, so a scene that fails to load still appears in
// gLoaded. The name "missing" plays that failure.
ObjectRef<NiNode> NamedScene(const char* name, bool exterior) {
    gLoaded.push_back(std::string(exterior ? "ext:" : "int:") + name);
    if (std::string(name) == "missing") return nullptr;
    ObjectRef<NiNode> node = new NiNode();
    node->SetName(name);
    return node;
}

std::vector<HouseModel> ReadModels(const std::string& text) {
    gLoaded.clear();
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    CsvReader reader(stream, 0);
    std::vector<HouseModel> models;
    ReadHouseModels(reader, NamedScene, models);
    return models;
}

// Passes no texture loader, so only numbers and names are filled in. Unlike ReadModels it leaves
// gLoaded alone.
std::vector<HouseTexture> ReadTextures(const std::string& text) {
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    CsvReader reader(stream, 0);
    std::vector<HouseTexture> textures;
    ReadHouseTextures(reader, nullptr, textures);
    return textures;
}

}  // namespace

TEST(HousingTables, ModelRowsFillTheirNumbersAndLoadBothScenes) {
    const auto models = ReadModels(
        "3\n"
        "number,name,exterior,interior,roof,material,door,trim,chimney,banner,shield\n"
        "2,Cottage,cottage_ext,cottage_int,10,13,16,26,4,7,8\n"
        "3,Tower,tower_ext,missing,1,2,3,4,5,6,7\n");
    ASSERT_EQ(models.size(), 4u);
    EXPECT_STREQ(models[2].name, "Cottage");
    EXPECT_EQ(models[2].roofBase, 10);
    EXPECT_EQ(models[2].materialBase, 13);
    EXPECT_EQ(models[2].doorBase, 16);
    EXPECT_EQ(models[2].trimBase, 26);
    EXPECT_EQ(models[2].chimneyEffect, 4);
    EXPECT_EQ(models[2].bannerPattern, 7);
    EXPECT_EQ(models[2].shieldPattern, 8);
    EXPECT_NE(models[2].exterior, nullptr);
    EXPECT_NE(models[2].interior, nullptr);
    EXPECT_EQ(models[1].exterior, nullptr) << "a number without a row stays empty";
    EXPECT_NE(models[3].exterior, nullptr);
    EXPECT_EQ(models[3].interior, nullptr) << "a scene that does not load leaves its root empty";
    // Pins the order as well as the names: row by row, exterior before interior, and a failed load
    // does not stop the parse.
    EXPECT_EQ(gLoaded, (std::vector<std::string>{"ext:cottage_ext", "int:cottage_int", "ext:tower_ext", "int:missing"}));
}

TEST(HousingTables, MalformedTablesLoadNothingOrSkipTheirBadRows) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t size;
        int namedModel;  // a model expected with a name, 0 none
    };
    // An unusable N (empty, negative, absurd) gives no slots at all, while N of 0 gives slot 0
    // alone. With N = 2, rows 3, 0 and -1 are dropped and row 2 is still read, so one bad row does
    // not end the table.
    const Case cases[] = {
        {"empty file", "", 0, 0},
        {"no number in the first row reads N 0", "x\nheader\n1,A,a,b,1,1,1,1,1,1,1\n", 1, 0},
        {"negative N", "-4\nheader\n1,A,a,b,1,1,1,1,1,1,1\n", 0, 0},
        {"absurd N", "99999999\nheader\n", 0, 0},
        {"N of 0", "0\nheader\n1,A,a,b\n", 1, 0},
        {"number above N and below 1", "2\nheader\n3,A,a,b\n0,B,a,b\n-1,C,a,b\n2,D,d,e\n", 3, 2},
        {"short row keeps defaults", "1\nheader\n1,Short\n", 2, 1},
        {"no header row", "1\n", 2, 0},
        {"blank lines", "2\n\n\n2,E,e,f,1\n", 3, 2},
    };
    for (const Case& c : cases) {
        const auto models = ReadModels(c.text);
        EXPECT_EQ(models.size(), c.size) << c.what;
        // The size check above is not fatal, so this guard keeps a table that came out too small
        // from being indexed past its end.
        if (c.namedModel != 0 && models.size() > static_cast<std::size_t>(c.namedModel)) {
            EXPECT_NE(models[static_cast<std::size_t>(c.namedModel)].name[0], '\0') << c.what;
        }
    }
    const auto shortRow = ReadModels("1\nheader\n1,Short\n");
    EXPECT_EQ(shortRow[1].exterior, nullptr) << "no scene names, no scenes";
    EXPECT_TRUE(gLoaded.empty());
}

TEST(HousingTables, LongNamesAreCutToTheirFields) {
    const std::string longName(200, 'n');
    const auto models = ReadModels("1\nheader\n1," + longName + ",e,i\n");
    ASSERT_EQ(models.size(), 2u);
    // One character of the field is kept for the terminating zero, hence kHouseNameSize - 1.
    EXPECT_EQ(std::string(models[1].name), longName.substr(0, kHouseNameSize - 1));
}

TEST(HousingTables, TextureRowsSkipNumbersOutsideTheTable) {
    // With N = 3, row 4 falls outside and is skipped, and the row after it still lands in slot 3.
    // Slot 2 has no row and keeps an empty name.
    const auto textures = ReadTextures("3\nheader\n1,roof_a,roof_a\n4,too_far,x\n3,door_b,door_b\n");
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_STREQ(textures[1].name, "roof_a");
    EXPECT_STREQ(textures[2].name, "");
    EXPECT_STREQ(textures[3].name, "door_b");
    EXPECT_EQ(textures[1].texture, nullptr) << "without a loader no texture is made";
}

TEST(HousingTables, ModelRootsAnswerOnlyForKnownKinds) {
    HousingTables& tables = CurrentHousingTables();
    tables.models = ReadModels("2\nheader\n1,A,a_ext,missing\n");
    struct Case {
        int model, exterior;
        bool answer;
    };
    // Model 1 has an exterior but its interior failed to load. Kind 2 is neither of the two, model
    // 2 has no row, 0 is the unused slot and 3 lies past the table.
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {1, 2, false}, {2, 1, false}, {0, 1, false}, {3, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(HouseModelHasRoot(c.model, c.exterior), c.answer) << c.model << "," << c.exterior;
    }
    // The tables are shared by the whole program, so they are emptied for whatever test runs next.
    tables = HousingTables{};
}
