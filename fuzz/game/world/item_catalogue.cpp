// The item catalogue from untrusted bytes: the input is "items.csv" of
// "gamedata.mpk" in a memory installation; every accessor is asked about
// numbers in and around the catalogue.

#include <cstdint>
#include <vector>

#include "fuzz/game/world/memory_install.h"
#include "game/world/items/item_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    PutMemoryArchive("gamedata.mpk", {MpkInput{"items.csv", std::vector<std::uint8_t>(data, data + size)}});
    WldLoadItemNifs();
    for (int item = -1; item <= kItemCatalogEntries; item += 13) {
        ItemHasHeldValues(item);
        GetItemHeldValues(item);
        GetItemHeadValue(item, item % 5);
        GetItemHeadValue4(item);
        GetItemHeadPercent(item);
        MarkItemNifForPreload(item);
    }
    ItemCatalogGetNif(1);
    FreeItemCatalog();
    return 0;
}
