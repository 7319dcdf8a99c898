/*
 * Turns table rows into cluster records for the manager. A row gives a name, a tree name and up to
 * ten coordinate triples; the tree's map entry supplies the height offset, scale and seeds. Fields
 * are taken in column order, so the reads must not be rearranged. Positions, scales and seeds end
 * up as parallel lists, which the manager matches by index when it builds and places the trees.
 */
#include "game/environment/trees/tree_cluster_file.h"

#include <cstdlib>
#include <string>

#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_names.h"
#include "game/environment/trees/tree_world.h"
#include "util/csv/csv_reader.h"
#include "util/text/file_names.h"

namespace {

constexpr int kFieldSize = 80;
constexpr int kPositions = 10;
constexpr size_t kPathSize = 600;

float ReadCoordinate(CsvReader& kReader)
{
    char acField[kFieldSize];
    kReader.GetString(acField, kFieldSize, "0");
    return float(std::atof(acField));
}

}  // namespace

void LoadTreeClusters(TreeClusterManager& kManager)
{
    CsvReader kReader("tree_clusters.csv", 2);
    OpenTreeTable(kReader, "tree_clusters.csv", "tree_clusters.mpk");
    ReadTreeClusters(kReader, kManager);
}

void ReadTreeClusters(CsvReader& kReader, TreeClusterManager& kManager)
{
    while (kReader.NextRow()) {
        TreeClusterRecord kRecord;
        char acName[kFieldSize];
        char acTree[kFieldSize];
        kReader.GetString(acName, kFieldSize, "");
        kReader.GetString(acTree, kFieldSize, "");
        kRecord.kName = WithTreeExtension(acName, "nif");
        // Index 0 stands for an unknown tree and leaves the record without positions.
        if (const int iIndex = FindTreeByName(acTree); iIndex != 0) {
            const TreeMapEntry& kEntry = Trees().kMap[size_t(iIndex)];
            char acArchivePath[kPathSize];
            char acLoosePath[kPathSize];
            TreeModelPaths(iIndex, acArchivePath, sizeof(acArchivePath), acLoosePath, sizeof(acLoosePath));
            kRecord.kModelPath = RawTreeData() && FileExists(acLoosePath) ? acLoosePath : acArchivePath;
            kRecord.iTreeIndex = iIndex;
            kRecord.iHeightOffset = kEntry.iHeightOffset;
            // A row without a name reads no positions, so the check at the end of the loop drops
            // it.
            if (acName[0] != '\0') {
                for (int p = 0; p < kPositions; ++p) {
                    const float fX = ReadCoordinate(kReader);
                    const float fY = ReadCoordinate(kReader);
                    const float fZ = ReadCoordinate(kReader);
                    // A triple of zeros is an empty slot, and later ones close up: slots 1 and 3
                    // become entries 0 and 1.
                    if (fX == 0.0f && fY == 0.0f && fZ == 0.0f)
                        continue;
                    kRecord.kPositions.emplace_back(fX, fY, fZ);
                    kRecord.kScales.push_back(kEntry.fScale);
                }
                // Seeds cycle through the tree's variants by list index; a variant of zero falls
                // back to the first seed.
                for (size_t k = 0; k < kRecord.kPositions.size(); ++k) {
                    const int iSeed = kEntry.aiSeeds[k % kTreeSeedVariants];
                    kRecord.kSeeds.push_back(iSeed != 0 ? iSeed : kEntry.aiSeeds[0]);
                }
            }
        }
        if (!kRecord.kPositions.empty())
            kManager.AddCluster(kRecord);
    }
}
