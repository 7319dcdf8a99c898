// The tree map and the cluster table from untrusted bytes: the first byte
// splits the rest into "treemap.csv" and "tree_clusters.csv" (each read with
// its header line); then every name look-up and cluster query runs.

#include <cstddef>
#include <cstdint>

#include "game/environment/trees/cluster_fixtures.h"
#include "game/environment/trees/tree_cluster_file.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_world.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
        return 0;
    const size_t uiSplit = 1 + (size_t(pucData[0]) * (uiSize - 1)) / 255;
    MemoryStream kMapStream;
    kMapStream.InitCopy(pucData + 1, int32_t(uiSplit - 1));
    CsvReader kMapReader(kMapStream, 1);
    ReadTreeMap(kMapReader);
    TreeWorld& kTrees = Trees();
    kTrees.pkClusters = std::make_unique<TreeClusterManager>();
    kTrees.pkClusters->Reset();
    MemoryStream kClusterStream;
    kClusterStream.InitCopy(pucData + uiSplit, int32_t(uiSize - uiSplit));
    CsvReader kClusterReader(kClusterStream, 1);
    ReadTreeClusters(kClusterReader, *kTrees.pkClusters);
    for (int i = 0; i < kTreeMapSize; ++i)
        FindTreeByName(kTrees.kMap[size_t(i)].acName);
    for (int c = -1; c <= 200; ++c) {
        TreeClusterRecord kRecord;
        if (kTrees.pkClusters->GetCluster(c, kRecord))
            FindClusterByName(kRecord.kName.c_str());
        IsClassicReplaceable(c);
        float fX = 0, fY = 0, fZ = 0;
        for (bool bMore = BeginClusterPositions(c, fX, fY, fZ); bMore; bMore = NextClusterPosition(fX, c, fY, fZ)) {
        }
    }
    kTrees.pkClusters.reset();
    ClearTreeTextures();
    return 0;
}
