/*
 * Builds the client's version bytes from the installed content and compares two of them with the
 * version the service sent at login.
 */
#include "client/state/client_version.h"

#include "client/state/installed_content.h"
#include "client/state/service_replies.h"
#include "game/world/tables/world_tables.h"

namespace {

std::array<std::uint8_t, 4> g_version = {0x34, 1, 8, 8};

}  // namespace

std::array<std::uint8_t, 4>& ClientVersion() { return g_version; }

void SetClientVersion() {
    // Stays 0x32 when zone set A is missing and no loading archive was found.
    std::uint8_t content = 0x32;
    if (InstalledContent().quendralLoadingPresent != 0)
        content = 0x36;
    else if (InstalledContent().ashcrownContent != 0)
        content = 0x35;
    else if (InstalledContent().zoneSetBMissing != 0)
        content = 0x33;
    else if (InstalledContent().zoneSetAMissing == 0)
        content = 0x34;
    // The additions use separate high bits: 0x36 with both becomes 0x36 + 0x40 + 0x80 = 0xF6.
    if (IsHousingDataPresent(false)) content = static_cast<std::uint8_t>(content + 0x40);
    if (IsMarchfallInstalled()) content = static_cast<std::uint8_t>(content + 0x80);
    g_version = {content, 1, 8, 8};
}

bool IsClientVersionCompatible() {
    const LoginExchange& exchange = Replies().login;
    return g_version[1] == exchange.serverVersion[1] && g_version[2] == exchange.serverVersion[2];
}
