#include "game/world/trees/tree_cluster_tables.h"

bool FindTreeClusterTables(const NiGeometry*, TreeClusterTables& kTables)
{
    // provisional: the full version finds the cluster geometry that holds the drawn geometry and returns its tree table and its kit tree's corner table
    kTables = TreeClusterTables{};
    return false;
}
