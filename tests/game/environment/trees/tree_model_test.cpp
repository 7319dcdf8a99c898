/*
 * Checks the tree model format both ways: WriteTreeModel lays a model out in a fixed number of
 * bytes, and ReadTreeModel refuses what breaks that layout or its limits. Writing does not reject
 * bad values, so the tests make their bad files with the writer itself and expect the reader to
 * turn them down.
 */
#include "game/environment/trees/tree_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

TEST(TreeModelTest, WritesTheFixedLayoutAndReadsItBack)
{
    TreeModel kModel;
    kModel.fHeight = 812.5f;
    kModel.usLeaves = 1234;
    kModel.ucRockAngles = 2;
    kModel.afFrondRect[2] = 0.5f;
    const std::vector<uint8_t> kBytes = WriteTreeModel(kModel);
    ASSERT_EQ(kBytes.size(), kTreeModelFileSize);
    EXPECT_EQ(std::memcmp(kBytes.data(), "NTRE\x01\x00", 6), 0);
    // Height is the first field: 812.5 as a little-endian float.
    float fHeight;
    // Copied out because offset 6, just after the six header bytes, is not aligned for a float.
    std::memcpy(&fHeight, kBytes.data() + 6, 4);
    EXPECT_EQ(fHeight, 812.5f);

    TreeModel kRead;
    ASSERT_TRUE(ReadTreeModel(kBytes.data(), kBytes.size(), kRead));
    // Comparing the bytes written again covers all stored fields at once, without going member by
    // member.
    EXPECT_EQ(WriteTreeModel(kRead), kBytes);
}

TEST(TreeModelTest, RefusesDamagedFilesAndValuesPastTheLimits)
{
    const std::vector<uint8_t> kGood = WriteTreeModel(TreeModel{});
    // Each copy differs from a good file in one respect: a byte short, a byte long, a wrong first
    // letter, another version number. The size must match exactly, so even a trailing zero is
    // refused.
    std::vector<uint8_t> kShort(kGood.begin(), kGood.end() - 1);
    std::vector<uint8_t> kLong = kGood;
    kLong.push_back(0);
    std::vector<uint8_t> kMagic = kGood;
    kMagic[0] = 'X';
    std::vector<uint8_t> kVersion = kGood;
    kVersion[4] = 2;
    TreeModel kRead;
    for (const auto* pkBytes : {&kShort, &kLong, &kMagic, &kVersion})
        EXPECT_FALSE(ReadTreeModel(pkBytes->data(), pkBytes->size(), kRead));
    EXPECT_FALSE(ReadTreeModel(nullptr, kTreeModelFileSize, kRead));

    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* pcWhat;
        std::function<void(TreeModel&)> kChange;
    } akCases[] = {
        {"height not a number", [&](TreeModel& m) { m.fHeight = fNaN; }},
        {"height zero", [](TreeModel& m) { m.fHeight = 0.0f; }},
        {"infinite radius", [](TreeModel& m) { m.fBaseRadius = std::numeric_limits<float>::infinity(); }},
        {"no trunk rings", [](TreeModel& m) { m.usTrunkSections = 0; }},
        {"too many rings", [](TreeModel& m) { m.usTrunkSections = kTreeMaxSections + 1; }},
        {"too many branches", [](TreeModel& m) { m.usBranches = kTreeMaxBranches + 1; }},
        {"too many fronds", [](TreeModel& m) { m.usFronds = kTreeMaxFronds + 1; }},
        {"too many leaves", [](TreeModel& m) { m.usLeaves = kTreeMaxLeaves + 1; }},
        {"two-sided trunk", [](TreeModel& m) { m.ucRadialSegments = 2; }},
        {"no branch levels", [](TreeModel& m) { m.ucBranchLevels = 0; }},
        {"too many leaf levels", [](TreeModel& m) { m.ucLeafLevels = kTreeMaxLevels + 1; }},
        {"no rock angles", [](TreeModel& m) { m.ucRockAngles = 0; }},
        // 5 levels × 4 angles × 4 corners = 80 vectors: past the program's table.
        {"corner table too big", [](TreeModel& m) { m.ucLeafLevels = 5; m.ucRockAngles = 4; }},
        {"branch start past the top", [](TreeModel& m) { m.fBranchStart = 1.5f; }},
    };
    for (const auto& kCase : akCases) {
        // Starts from the defaults each time, so the case's own change is what the reader objects
        // to.
        TreeModel kModel;
        kCase.kChange(kModel);
        const std::vector<uint8_t> kBytes = WriteTreeModel(kModel);
        EXPECT_FALSE(ReadTreeModel(kBytes.data(), kBytes.size(), kRead)) << kCase.pcWhat;
    }
}

}  // namespace
