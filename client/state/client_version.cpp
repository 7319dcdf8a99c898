#include "client/state/client_version.h"

#include "client/state/installed_content.h"
#include "client/state/service_replies.h"
#include "game/world/tables/world_tables.h"

std::uint8_t ClientVersion[4] = {0x34, 1, 8, 8};

void SetClientVersion() {
    std::uint8_t content = 0x32;
    if (InstalledContent.quendralLoadingPresent != 0)
        content = 0x36;
    else if (InstalledContent.ashcrownContent != 0)
        content = 0x35;
    else if (InstalledContent.zoneSetBMissing != 0)
        content = 0x33;
    else if (InstalledContent.zoneSetAMissing == 0)
        content = 0x34;
    if (IsHousingDataPresent(false)) content = static_cast<std::uint8_t>(content + 0x40);
    if (IsMarchfallInstalled()) content = static_cast<std::uint8_t>(content + 0x80);
    ClientVersion[0] = content;
    ClientVersion[1] = 1;
    ClientVersion[2] = 8;
    ClientVersion[3] = 8;
}

bool IsClientVersionCompatible() {
    return ClientVersion[1] == Replies().login.serverVersion[1] && ClientVersion[2] == Replies().login.serverVersion[2];
}
