#pragma once

class CsvReader;
class TreeClusterManager;

// Reads "tree_clusters.csv" (loose with two header lines under
// "rawtreedata", else from "tree_clusters.mpk" in the trees folder with one)
// and hands every row that names a known tree and at least one position
// other than (0, 0, 0) to the manager, in file order.
void LoadTreeClusters(TreeClusterManager& kManager);
// The rows of an open table (header lines already skipped).
void ReadTreeClusters(CsvReader& kReader, TreeClusterManager& kManager);
