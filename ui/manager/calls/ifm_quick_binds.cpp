#include "ui/manager/calls/ifm_quick_binds.h"

#include <algorithm>
#include <optional>

#include "game/play/input/quick_binds.h"

namespace {

std::optional<QuickBindTable>& Copy() {
    static std::optional<QuickBindTable> copy;
    return copy;
}

}  // namespace

void StoreQuickBinds(const QuickBindEntry* entries, int count) {
    // provisional: the full version also saves the table with the character's layout file
    QuickBindTable& copy = Copy().emplace();
    std::copy_n(entries, std::clamp(count, 0, kQuickBindCount), copy.begin());
}

bool FetchQuickBinds(QuickBindEntry* entries, int count) {
    // provisional: the full version reads the table the character's layout file held
    const int n = std::clamp(count, 0, kQuickBindCount);
    std::fill_n(entries, n, QuickBindEntry{});
    if (!Copy()) return false;
    std::copy_n(Copy()->begin(), n, entries);
    return true;
}
