/*
 * Builds SocketConfig in three layers: main.dat or its defaults, then the command line, then the
 * rule for a zero sid. The order matters, since each layer may overwrite the one before.
 */
#include "client/main_loop/socket_config.h"
#include "client/net/link_settings.h"

#include <string>

#include "client/main_loop/command_line.h"
#include "game/state/player/player_session.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/text/bounded_text.h"

void ReadSocketConfig() {
    if (PlayerControlRecord* control = Session().records.control) {
        control->motionRates[0] = 500;
        control->motionRates[1] = 1500;
        control->motionRates[2] = 30000;
        control->motionRates[3] = 10000;
    }
    const std::string mainFile = GetFolderPath(kInstallFolder, "main.dat");
    IniGetString(mainFile.c_str(), "socket", "address", SocketConfig.address,
                 sizeof SocketConfig.address, "0.0.0.0", false);
    int port = 0;
    IniGetInt(mainFile.c_str(), "socket", "stream_port", &port, 1234, false);
    int sid = 0;
    IniGetInt(mainFile.c_str(), "socket", "sid", &sid, 0, false);
    SocketConfig.streamPort = port;
    SocketConfig.sid = sid;
    SocketConfig.connectMode = 8;
    if (CommandLineLogin.present != 0) {
        // The command line's port goes to portInUse alone; streamPort keeps the value from the
        // file.
        SocketConfig.portInUse = CommandLineLogin.port;
        SocketConfig.sid = CommandLineLogin.sid;
        CopyBounded(SocketConfig.address, sizeof SocketConfig.address, CommandLineLogin.serverAddress);
    } else {
        SocketConfig.portInUse = port;
    }
    // Checked last so that a sid from the command line counts. With no sid from either source and
    // the default port, address ends empty and streamPort 0, while portInUse stays 1234.
    if (SocketConfig.sid == 0) {
        SocketConfig.address[0] = '\0';
        SocketConfig.streamPort = 0;
    }
}
