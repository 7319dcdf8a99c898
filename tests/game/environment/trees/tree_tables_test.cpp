/*
 * Loads small tree map and cluster tables through the game's loaders and checks what they leave in
 * the shared tree state. The first test gives the same rows to two readers: the game code, whose
 * result Described turns into text, and a Python script that applies the rules by itself and
 * prints the same format. The other tests use the look-ups by name and fill the texture table.
 * That state is global, so the fixture resets the switches before a test and drops the cluster
 * manager after it. The map is loaded before the clusters, whose rows name its trees.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "game/environment/trees/cluster_fixtures.h"
#include "game/environment/trees/tree_cluster_file.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "tests/game/environment/trees/tree_install.h"
#include "tests/support/python_runner.h"

namespace {

// The table rules, written once more from their description: rows of
// treemap.csv take indices from 2 (one header line in the archive), a row
// without a model stays empty, a scale of 0 counts as 100, colours default
// to 100, 100, 0; cluster rows name a tree of the map, keep positions other
// than (0, 0, 0), take seed k mod 3 (seed 0 when that one is 0), and are
// kept only with a position, ids following from 1.
const char* const kReference = R"PY(
import csv, io, sys

def rows(path):
    with open(path, newline='') as f:
        lines = f.read().splitlines()[1:]
    return [next(csv.reader([line])) if line else [] for line in lines]

def field(row, i, default):
    return row[i] if i < len(row) else default

def number(row, i, default):
    text = field(row, i, None)
    if text is None:
        return default
    try:
        return int(text.strip() or 0)
    except ValueError:
        return 0

tree_map = {}
for offset, row in enumerate(rows(sys.argv[1])[:126]):
    index = offset + 2
    if field(row, 1, '') == '':
        continue
    scale = number(row, 5, 0) or 100
    seeds = [number(row, 6 + k, 0) for k in range(4)]
    branch = [number(row, 10, 100), number(row, 11, 100), number(row, 12, 0)]
    leaf = [number(row, 13, 100), number(row, 14, 100), number(row, 15, 0)]
    tree_map[index] = (field(row, 0, ''), number(row, 4, 0), scale, seeds, number(row, 16, 0), branch, leaf)
    print('map %d %s %d %.2f %s %d %s %s' % (index, tree_map[index][0], tree_map[index][1], scale / 100.0,
          ' '.join(map(str, seeds)), tree_map[index][4], ' '.join('%.2f' % (v / 100.0) for v in branch),
          ' '.join('%.2f' % (v / 100.0) for v in leaf)))

by_name = {}
for index, entry in sorted(tree_map.items()):
    by_name.setdefault(entry[0].lower(), index)

next_id = 1
for row in rows(sys.argv[2]):
    name = field(row, 0, '')
    index = by_name.get(field(row, 1, '').lower())
    if index is None or name == '':
        continue
    positions = []
    for p in range(10):
        xyz = [float(field(row, 2 + 3 * p + c, '0') or 0) for c in range(3)]
        if xyz != [0.0, 0.0, 0.0]:
            positions.append(xyz)
    if not positions:
        continue
    seeds = tree_map[index][3]
    kept = [seeds[k % 3] if seeds[k % 3] != 0 else seeds[0] for k in range(len(positions))]
    named = name.split('.', 1)[0] + '.nif' if '.' in name else name
    print('cluster %d %s %d %s %s' % (next_id, named, index, ' '.join(map(str, kept)),
          ' '.join('%.1f,%.1f,%.1f' % tuple(p) for p in positions)))
    next_id += 1
)PY";

// The rows take indices 2 to 7. Index 3 names no model and 5 is a blank line, so both stay empty
// while the rows after them keep their numbers. Index 4 has scale 0, a zero second seed and no
// colour columns, which brings in the defaults. Index 6 is the row with kind 2, and 7 repeats the
// name of index 2 in another case.
const char* const kTreeMapRows =
    "Oak.nif,oak.spt,oakbark.tga,oakleaf.tga,10,150,11,12,0,99,80,90,5,70,60,20,0\n"
    "stump.nif,,bark.tga,leaf.tga,5,0,1\n"
    "pine.nif,pine.spt,pinebark.tga,pineleaf.tga,-20,0,21,0,23\n"
    "\n"
    "palm.nif,palm.spt,palmbark.tga,palmleaf.tga,0,80,31,32,33,0,100,100,0,100,100,0,2\n"
    "OAK.nif,oak2.spt,oakbark.tga,oakleaf.tga,0,100,41\n";

// Five of the seven rows become clusters 1 to 5: lost names an unknown tree and bare.nif has
// nothing but zero positions. The second triple of grove.dat is (0, 0, 0) and is dropped; the
// other three take the oak seeds 11, 12, 0, where the 0 falls back to 11. The four pines get 21,
// 21, 23, 21 from the seeds 21, 0, 23.
const char* const kClusterRows =
    "grove.dat,oak.nif,100,0,0,0,0,0,-100,50,0,300,20,5\n"
    "lost,unknown.nif,1,2,3\n"
    "bare.nif,pine.nif,0,0,0,0,0,0\n"
    "pines.nif,PINE.NIF,10,10,0,20,20,0,30,30,0,40,40,0\n"
    "palms.nif,palm.nif,5,5,5\n"
    "old.grove.dat,oak.nif,1,1,1\n"
    "hedge,pine.nif,2,2,2\n";

// Writes the loaded state in the line format of the script, so decimals, blanks and the order of
// the fields must change in both places together.
std::string Described()
{
    std::ostringstream kOut;
    char acLine[512];
    const TreeWorld& kTrees = Trees();
    for (int i = kTreeMapFirst; i < kTrees.iMapCount; ++i) {
        const TreeMapEntry& e = kTrees.kMap[size_t(i)];
        if (e.acModel[0] == '\0')
            continue;
        std::snprintf(acLine, sizeof(acLine), "map %d %s %d %.2f %d %d %d %d %d %.2f %.2f %.2f %.2f %.2f %.2f\n", i,
                      e.acName, e.iHeightOffset, e.fScale, e.aiSeeds[0], e.aiSeeds[1], e.aiSeeds[2], e.aiSeeds[3],
                      e.iKind, e.afBranchColours[0], e.afBranchColours[1], e.afBranchColours[2], e.afLeafColours[0],
                      e.afLeafColours[1], e.afLeafColours[2]);
        kOut << acLine;
    }
    for (int c = 1; c < 200; ++c) {
        TreeClusterRecord kRecord;
        if (!kTrees.pkClusters->GetCluster(c, kRecord))
            continue;
        kOut << "cluster " << c << " " << kRecord.kName << " " << kRecord.iTreeIndex;
        for (int iSeed : kRecord.kSeeds)
            kOut << " " << iSeed;
        for (const NiVec3& kAt : kRecord.kPositions) {
            std::snprintf(acLine, sizeof(acLine), " %.1f,%.1f,%.1f", kAt.x, kAt.y, kAt.z);
            kOut << acLine;
        }
        kOut << "\n";
    }
    return kOut.str();
}

class TreeTablesTest : public ::testing::Test {
protected:
    void SetUp() override { TreeModes() = TreeSwitches{}; }
    void TearDown() override { Trees().pkClusters.reset(); }
    TreeInstall m_kInstall;
};

TEST_F(TreeTablesTest, TablesReadAsTheirRulesSay)
{
    m_kInstall.TreeMap(kTreeMapRows);
    m_kInstall.Clusters(kClusterRows);
    // The script drops the first line of its input, so a header goes in front here to keep the
    // rows at the same indices as in the install.
    m_kInstall.Write("treemap_rows.csv", std::string("header\n") + kTreeMapRows);
    m_kInstall.Write("cluster_rows.csv", std::string("header\n") + kClusterRows);
    LoadTreeMap();
    Trees().pkClusters = std::make_unique<TreeClusterManager>();
    ASSERT_TRUE(Trees().pkClusters->Reset());
    LoadTreeClusters(*Trees().pkClusters);

    const CommandOutput kExpected = RunPythonScript(kReference, "treemap_rows.csv cluster_rows.csv");
    ASSERT_TRUE(kExpected.Succeeded());
    EXPECT_EQ(Described(), kExpected.m_kText);
    // Six rows were given, yet the count covers the whole table; a missing table leaves it at
    // kTreeMapFirst, as the last test shows.
    EXPECT_EQ(Trees().iMapCount, kTreeMapSize);
}

TEST_F(TreeTablesTest, LookUpsIgnoreFoldersAndCaseAndFollowTheClassicChoice)
{
    m_kInstall.TreeMap(kTreeMapRows);
    m_kInstall.Clusters(kClusterRows);
    LoadTreeMap();
    Trees().pkClusters = std::make_unique<TreeClusterManager>();
    Trees().pkClusters->Reset();
    LoadTreeClusters(*Trees().pkClusters);
    EXPECT_EQ(FindTreeByName("zones\\nifs\\OAK.NIF"), 2);  // the first of two rows with that name
    EXPECT_EQ(FindTreeByName("stump.nif"), 0);            // no model: never found
    EXPECT_EQ(FindTreeByName("oak.nif2"), 0);
    // The clusters are stored as grove.nif and pines.nif; the look-up leaves folder, case and
    // extension aside, so .dat and .kfm find them too.
    EXPECT_EQ(FindClusterByName("a/b/GROVE.dat"), 1);
    EXPECT_EQ(FindClusterByName("pines.kfm"), 2);
    EXPECT_EQ(FindClusterByName("bare.nif"), 0);
    // The extension begins at the first dot, and a name without one is
    // compared as it is, on both sides.
    EXPECT_EQ(FindClusterByName("old.grove.dat"), 4);
    EXPECT_EQ(FindClusterByName("OLD.nif"), 4);
    EXPECT_EQ(FindClusterByName("hedge"), 5);
    EXPECT_EQ(FindClusterByName("hedge.nif"), 0);

    TreeModes().iTreeFlag = 0;  // classic trees: only SpeedTree-only trees stay trees
    // The oak row has kind 0 and gives 0 in the classic mode; the palm, kind 2, still answers with
    // its index.
    EXPECT_EQ(FindTreeForFixture("oak.nif"), 0);
    EXPECT_EQ(FindTreeForFixture("palm.nif"), 6);
    EXPECT_TRUE(IsClassicReplaceable(1));
    EXPECT_FALSE(IsClassicReplaceable(3));
    EXPECT_FALSE(IsClassicReplaceable(99));
    TreeModes().iTreeFlag = 1;
    EXPECT_EQ(FindTreeForFixture("oak.nif"), 2);
}

TEST_F(TreeTablesTest, MissingTablesGiveNoTreesAndTheTextureTableFillsUp)
{
    LoadTreeMap();
    EXPECT_EQ(Trees().iMapCount, kTreeMapFirst);
    EXPECT_EQ(FindTreeByName("oak.nif"), 0);

    // The texture table is shared too: it is emptied first so that numbering starts at 1, and
    // again at the end so that no later test finds it full.
    ClearTreeTextures();
    EXPECT_EQ(RegisterTreeTexture("a.tga"), 1);
    EXPECT_EQ(RegisterTreeTexture("A.TGA"), 1);
    for (int i = 2; i < kTreeTextureSlots; ++i)
        EXPECT_EQ(RegisterTreeTexture(std::string("t").append(std::to_string(i)).c_str()), i);
    // Slots 1 to kTreeTextureSlots - 1 are taken now. 0 is the answer for a full table and not a
    // usable slot, so asking for it gives null.
    EXPECT_EQ(RegisterTreeTexture("one too many"), 0);
    EXPECT_EQ(GetTreeTexture(0), nullptr);
    ClearTreeTextures();
}

}  // namespace
