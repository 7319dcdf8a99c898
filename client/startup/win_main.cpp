/*
 * Runs the client from process entry to exit status. The outer entry takes the secrets out of the
 * arguments, passes the remaining command line to the inner one, then releases the link's sockets
 * and clears the buffer.
 */
#include "client/startup/win_main.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "client/diagnostics/crash_handler.h"
#include "client/main_loop/command_line.h"
#include "client/net/net_link.h"
#include "client/startup/client_startup.h"
#include "client/startup/user_folders.h"
#include "client/state/installed_content.h"
#include "platform/window/display_errors.h"
#include "platform/window/window.h"

int WinMain(void* instance, void* previous, char* commandLine, int show) {
    (void)previous;
    // The probe must precede InitUserFolders, which picks the content folder from its findings.
    ProbeInstalledContent();
    if (!InitUserFolders()) return 0;
    InstallMainThreadCrashGuard();
    return ClientStartup(instance, commandLine, show);
}

int WinMain(int argc, char** argv) {
    std::vector<char> commandLine = TakeProgramSecrets(argc, argv);
    // A result of 0 means failure here, the reverse of an exit status.
    int result = WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWNORMAL);
    ReleaseLinkSockets(ServiceLink());
    std::memset(commandLine.data(), 0, commandLine.size());
    // A display that failed under the client ended the run early.
    return result != 0 && !DisplayFailed() ? EXIT_SUCCESS : EXIT_FAILURE;
}
