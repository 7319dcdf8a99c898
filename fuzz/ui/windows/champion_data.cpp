#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "client/handlers/lists/champion_tree.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/windows/options/champion_grid.h"

namespace {

// The tree the reader hands to the champion window.
ChampionLineSet gTree;

int KeepTree(std::string_view call, std::span<const std::any> arguments) {
    if (call == "IFM_SetSubclassData") gTree = std::any_cast<std::reference_wrapper<const ChampionLineSet>>(arguments[0]);
    return 0;
}

}  // namespace

// The champion tree of a trainer-offers message as the champion window reads
// it: the client's reader takes the payload (the input, cut to a frame's
// 2048 bytes); a tree it accepts is laid out with a step taken from the first
// byte, and every cell's tooltip is built.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InterfaceCallWatch().Install(KeepTree);
    PayloadReader reader(data, static_cast<int>(std::min<std::size_t>(size, 2048)));
    if (!ApplyChampionTree(reader)) return 0;
    ChampionGrid grid;
    grid.Load(gTree);
    ChampionGeometry geometry;
    geometry.horizontalStep = size > 0 ? data[0] : 0;
    grid.Layout(geometry);
    std::size_t length = 0;
    for (int l = 0; l < kChampionGridSize; ++l)
        for (int e = 0; e < kChampionGridSize; ++e) length += ChampionAbilityTooltip(grid.Cell(l, e)).size();
    static_cast<void>(length);
    return 0;
}
