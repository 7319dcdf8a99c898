/*
 * Keeps names in a fixed array whose first count entries are in use. Entering a name removes it
 * first and then shifts the others back one place, so a name is listed at most once.
 */
#include "client/state/records/friends_online.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

FriendsOnlineList g_friends;

// Compares at most 31 characters, the stored length, so a longer name still matches its cut entry.
bool SameName(const std::array<char, kFriendNameSize>& entry, const char* name) {
    return strncasecmp(entry.data(), name, kFriendNameSize - 1) == 0;
}

}  // namespace

FriendsOnlineList& FriendsOnline() { return g_friends; }

bool FriendsOnlineList::Leave(const char* name) {
    const auto end = names.begin() + count;
    const auto kept = std::remove_if(names.begin(), end, [name](const auto& entry) { return SameName(entry, name); });
    const int removed = static_cast<int>(end - kept);
    // remove_if only closes the gaps; the places behind the kept names are blanked here.
    std::fill(kept, end, std::array<char, kFriendNameSize>{});
    count -= removed;
    return removed > 0;
}

void FriendsOnlineList::Enter(const char* name) {
    Leave(name);
    // With 40 names kept is 39, so the oldest one drops off and the shift ends inside the array.
    const int kept = std::min(count, kFriendsOnline - 1);
    std::move_backward(names.begin(), names.begin() + kept, names.begin() + kept + 1);
    std::snprintf(names[0].data(), kFriendNameSize, "%s", name);
    count = kept + 1;
}
