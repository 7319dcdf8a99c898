/*
 * Tests how skin partitions are joined and copied. UnionBoneCount decides whether two partitions
 * fit under a bone limit and fills in the union of their bones, which MergePartitions then takes
 * to build the joined record. The merge is compared with a Python script that is fed the same two
 * specs, so the expected arrays are not typed in by hand. CopyPartition is checked for its offsets
 * and for turning strips into a triangle list.
 */
#include "game/figures/skins/skin_partitions.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/support/python_runner.h"

namespace {

template <class T>
T* Array(const std::vector<T>& kValues)
{
    // Plain new[] because the record's fields are raw pointers with separate counts. An empty
    // vector still gives a non-null pointer, to an array of no elements.
    T* pkArray = new T[kValues.size()];
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

// Indices have two levels: kTriangles points into kVertexMap and kPalette into kBones, and those
// two hold the skin's own numbers. kWeights and kPalette need usBonesPerVertex entries for each
// vertex.
struct PartitionSpec {
    std::vector<uint16_t> kBones;
    std::vector<uint16_t> kVertexMap;
    std::vector<uint16_t> kTriangles;
    uint16_t usBonesPerVertex;
    std::vector<float> kWeights;
    std::vector<uint8_t> kPalette;
};

// Meant for a fresh record, since it writes over the array pointers without looking at what they
// held. The counts come from the vector sizes, with three indices to a triangle.
void Fill(SkinPartitionRecord& kPartition, const PartitionSpec& kSpec)
{
    kPartition.m_pusBones = Array(kSpec.kBones);
    kPartition.m_pusVertexMap = Array(kSpec.kVertexMap);
    kPartition.m_pusTriList = Array(kSpec.kTriangles);
    kPartition.m_pfWeights = Array(kSpec.kWeights);
    kPartition.m_pucBonePalette = Array(kSpec.kPalette);
    kPartition.m_usBones = static_cast<uint16_t>(kSpec.kBones.size());
    kPartition.m_usVertices = static_cast<uint16_t>(kSpec.kVertexMap.size());
    kPartition.m_usTriangles = static_cast<uint16_t>(kSpec.kTriangles.size() / 3);
    kPartition.m_usBonesPerVertex = kSpec.usBonesPerVertex;
}

std::vector<uint16_t> Range(uint16_t usFirst, uint16_t usCount)
{
    std::vector<uint16_t> kValues(usCount);
    std::iota(kValues.begin(), kValues.end(), usFirst);
    return kValues;
}

// Partitions using only bones: one vertex per bone, no triangles.
PartitionSpec BonesOnly(std::vector<uint16_t> kBones)
{
    // The count has to be taken before the return line moves kBones away. The palette entries are
    // bytes, so this works for up to 256 bones.
    const auto usCount = static_cast<uint16_t>(kBones.size());
    std::vector<uint8_t> kPalette(usCount);
    std::iota(kPalette.begin(), kPalette.end(), 0);
    return {std::move(kBones), Range(0, usCount), {}, 1, std::vector<float>(usCount, 1.0f), kPalette};
}

TEST(SkinPartitions, BonesShareAPartitionOnlyWithinTheLimit)
{
    SkinPartitionRecord kA;
    SkinPartitionRecord kB;
    // Bones 0 to 19 and 10 to 24 share ten, so the union has 20 + 15 - 10 = 25.
    Fill(kA, BonesOnly(Range(0, 20)));
    Fill(kB, BonesOnly(Range(10, 15)));
    std::vector<uint16_t> kUnion;
    struct Case {
        int iLimit;
        int iExpected;
    };
    // A union over the limit is reported as the limit plus one, not as its real size: limit 24
    // gives 25 and limit 10 gives 11. Callers should compare the result with the limit.
    for (const Case& kCase : {Case{25, 25}, Case{24, 25}, Case{40, 25}, Case{10, 11}}) {
        EXPECT_EQ(UnionBoneCount(kA, kB, kCase.iLimit, kUnion), kCase.iExpected) << kCase.iLimit;
    }
    // Asked again because the last limit in the loop was too small for the union. The list must
    // come out sorted and without duplicates.
    EXPECT_EQ(UnionBoneCount(kA, kB, 25, kUnion), 25);
    EXPECT_EQ(kUnion, Range(0, 25));

    kB.m_usStrips = 1;
    EXPECT_EQ(UnionBoneCount(kA, kB, 40, kUnion), 41) << "a partition drawn as strips never merges";
    kB.m_usStrips = 0;
    // The strips are taken back first so that the palette is the one remaining reason to refuse.
    // Entry 200 is far beyond the partition's 15 bones.
    kB.m_pucBonePalette[0] = 200;
    EXPECT_EQ(UnionBoneCount(kA, kB, 40, kUnion), 41) << "a palette naming a missing bone never merges";
}

// The merge as described, written again in Python: B's triangles then A's,
// vertices numbered by first use, weights and palette moved to the union.
const char* const kMergeScript = R"(
import sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
def part(row):
    nb, nv, nt, bpv = (int(x) for x in row[:4]); at = 4
    bones = [int(x) for x in row[at:at + nb]]; at += nb
    vmap = [int(x) for x in row[at:at + nv]]; at += nv
    tris = [int(x) for x in row[at:at + 3 * nt]]; at += 3 * nt
    weights = row[at:at + nv * bpv]; at += nv * bpv
    palette = [int(x) for x in row[at:at + nv * bpv]]
    return dict(bones=bones, vmap=vmap, tris=tris, bpv=bpv, weights=weights, palette=palette)
a, b = part(rows[0]), part(rows[1])
union = sorted(set(a['bones']) | set(b['bones']))
bpv = max(a['bpv'], b['bpv'])
index, vmap, tris = {}, [], []
for p in (b, a):
    for local in p['tris']:
        g = p['vmap'][local]
        if g not in index:
            index[g] = len(vmap); vmap.append(g)
        tris.append(index[g])
weights = [0.0] * (len(vmap) * bpv); palette = [0] * (len(vmap) * bpv)
for p in (b, a):
    for v, g in enumerate(p['vmap']):
        if g not in index: continue
        for w in range(p['bpv']):
            weights[index[g] * bpv + w] = p['weights'][v * p['bpv'] + w]
            palette[index[g] * bpv + w] = union.index(p['bones'][p['palette'][v * p['bpv'] + w]])
print(' '.join(str(x) for x in tris))
print(' '.join(str(x) for x in vmap))
print(' '.join(repr(x) for x in weights))
print(' '.join(str(x) for x in palette))
print(len(union), bpv)
)";

// The order must match what part() reads in the script: four counts, then bones, vertex map,
// triangles, weights and palette. A double holds these integers and floats exactly.
std::vector<double> Row(const PartitionSpec& kSpec)
{
    std::vector<double> kRow = {double(kSpec.kBones.size()), double(kSpec.kVertexMap.size()),
                                double(kSpec.kTriangles.size() / 3), double(kSpec.usBonesPerVertex)};
    for (auto v : kSpec.kBones) kRow.push_back(v);
    for (auto v : kSpec.kVertexMap) kRow.push_back(v);
    for (auto v : kSpec.kTriangles) kRow.push_back(v);
    for (auto v : kSpec.kWeights) kRow.push_back(v);
    for (auto v : kSpec.kPalette) kRow.push_back(v);
    return kRow;
}

TEST(SkinPartitions, MergingMatchesThePythonReference)
{
    // The two share bone 7 and vertex 12, and the union is {3, 4, 7, 9}. B's triangles number 12,
    // 20, 21 as 0, 1, 2, then A's add 10, 11, 13 as 3, 4, 5, so A's first triangle becomes 3, 4,
    // 0. A is written last, so vertex 12 ends with A's weights 0.5 and 0.5 on union entries 0 and
    // 2.
    const PartitionSpec kSpecA = {{3, 7},
                                  {10, 11, 12, 13},
                                  {0, 1, 2, 1, 3, 2},
                                  2,
                                  {0.75f, 0.25f, 1.0f, 0.0f, 0.5f, 0.5f, 0.25f, 0.75f},
                                  {0, 1, 1, 0, 0, 1, 1, 0}};
    const PartitionSpec kSpecB = {{7, 9, 4}, {12, 20, 21}, {0, 1, 2, 2, 1, 0}, 1, {1.0f, 1.0f, 1.0f}, {0, 1, 2}};
    SkinPartitionRecord kA;
    SkinPartitionRecord kB;
    Fill(kA, kSpecA);
    Fill(kB, kSpecB);
    std::vector<uint16_t> kUnion;
    // The limit of 4 is just enough, and this call also fills the kUnion that the merge needs.
    ASSERT_EQ(UnionBoneCount(kA, kB, 4, kUnion), 4);
    SkinPartitionRecord kMerged;
    MergePartitions(kA, kB, kUnion, kMerged);

    const auto kExpected = RunPythonReference(kMergeScript, {Row(kSpecA), Row(kSpecB)});
    ASSERT_EQ(kExpected.size(), 5u) << "python3 is needed for the reference";
    ASSERT_EQ(kExpected[0].size(), 3u * kMerged.m_usTriangles);
    for (std::size_t i = 0; i < kExpected[0].size(); ++i)
        EXPECT_EQ(kMerged.m_pusTriList[i], kExpected[0][i]) << i;
    ASSERT_EQ(kExpected[1].size(), kMerged.m_usVertices);
    for (std::size_t i = 0; i < kExpected[1].size(); ++i)
        EXPECT_EQ(kMerged.m_pusVertexMap[i], kExpected[1][i]) << i;
    ASSERT_EQ(kExpected[2].size(), std::size_t(kMerged.m_usVertices) * kMerged.m_usBonesPerVertex);
    for (std::size_t i = 0; i < kExpected[2].size(); ++i) {
        // B has one bone per vertex and the result two, so vertices found in B alone are padded
        // with weight 0 and palette entry 0.
        EXPECT_FLOAT_EQ(kMerged.m_pfWeights[i], static_cast<float>(kExpected[2][i])) << i;
        EXPECT_EQ(kMerged.m_pucBonePalette[i], kExpected[3][i]) << i;
    }
    EXPECT_EQ(kMerged.m_usBones, kExpected[4][0]);
    EXPECT_EQ(kMerged.m_usBonesPerVertex, kExpected[4][1]);
    EXPECT_EQ(kMerged.m_usStrips, 0);
}

TEST(SkinPartitions, CopiesMoveVerticesAndBonesByTheirOffsets)
{
    SkinPartitionRecord kSource;
    Fill(kSource, {{1, 2}, {0, 1, 2}, {0, 1, 2}, 1, {1.0f, 1.0f, 1.0f}, {0, 1, 0}});
    SkinPartitionRecord kCopy;
    // Vertices move by 100 and bones by 10, so vertex 2 becomes 102 and bone 2 becomes 12.
    CopyPartition(kCopy, kSource, 100, 10);
    EXPECT_EQ(kCopy.m_pusVertexMap[2], 102);
    EXPECT_EQ(kCopy.m_pusBones[1], 12);
    EXPECT_EQ(kCopy.m_pusTriList[2], 2) << "triangles keep their partition-local vertices";
    EXPECT_EQ(kCopy.m_usTriangles, 1);

    // The count of 5 is deliberately more than the data holds: one strip of three indices makes a
    // single triangle, and the copy must go by that.
    kSource.m_usStrips = 1;
    kSource.m_pusStripLengths = new uint16_t[1]{3};
    kSource.m_usTriangles = 5;
    CopyPartition(kCopy, kSource, 0, 0);
    EXPECT_EQ(kCopy.m_usTriangles, 1) << "a strip source keeps only the indices it holds";
    EXPECT_EQ(kCopy.m_usStrips, 0);
}

}  // namespace
