#pragma once

#include <string>
#include <vector>

#include "game/environment/trees/tree_model.h"
#include "tests/game/world/zone_install.h"

// An installation holding the zone's two tree tables and tree model
// archives, as the trees folder keeps them.
class TreeInstall : public ZoneInstall {
public:
    void TreeMap(const std::string& kRows) const
    {
        Archive("Zones/Trees/treemap.mpk", {{"treemap.csv", Text("name,model,bark,leaf\n" + kRows)}});
    }
    void Clusters(const std::string& kRows) const
    {
        Archive("Zones/Trees/tree_clusters.mpk", {{"tree_clusters.csv", Text("name,tree,positions\n" + kRows)}});
    }
    // "<model>.npk" holding "<model>.nif".
    void Model(const std::string& kModel, const TreeModel& kDescription) const
    {
        Archive("Zones/Trees/" + kModel + ".npk", {{kModel + ".nif", WriteTreeModel(kDescription)}});
    }
};

// A small tree: few leaves, branches and levels, quick to grow.
inline TreeModel SmallTreeModel()
{
    TreeModel kModel;
    kModel.usBranches = 3;
    kModel.usLeaves = 12;
    kModel.usTrunkSections = 4;
    kModel.ucRadialSegments = 6;
    return kModel;
}
