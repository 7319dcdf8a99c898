// The localized name tables built from an untrusted string file: every
// entry stays within its width and ends with a terminator.

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "ui/windows/tooltips/name_tables.h"
#include "util/string_table.h"

namespace {

// Taking the array by reference lets the compiler deduce Rows and Width, so each search stops at
// the width of its own entry.
template <int Rows, int Width>
void Check(const char (&table)[Rows][Width])
{
    for (const auto& entry : table)
        if (std::memchr(entry, 0, Width) == nullptr)
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    // The first byte sets the first argument to 16 to 271, and it is also read as part of the text
    // below. An empty input uses 64.
    StringTable table(size > 0 ? static_cast<std::uint16_t>(16 + data[0]) : 64, 1200);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    table.ReadLines(&stream, "fuzz.txt");
    SetGameStringTable(&table);
    BuildNameTables();
    // The string table is a local object, so the global pointer must be cleared before it goes out
    // of scope. The names are checked after that, from the built tables.
    SetGameStringTable(nullptr);
    const NameTables& names = GetNameTables();
    Check(names.instruments);
    Check(names.songRequirements);
    Check(names.shieldSizes);
    Check(names.weaponTypes);
    Check(names.damageTypes);
    Check(names.armourTypes);
    Check(names.attackerOpenings);
    Check(names.defenderOpenings);
    Check(names.stylePositions);
    Check(names.ammunitionRanges);
    Check(names.ammunitionDamage);
    Check(names.ammunitionAccuracy);
    return 0;
}
