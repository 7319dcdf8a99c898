#include "ui/framework/core/interface_host.h"

namespace {

InterfaceHost* g_pkHost = nullptr;

}  // namespace

InterfaceHost* GetInterfaceHost() { return g_pkHost; }

void SetInterfaceHost(InterfaceHost* pkHost) { g_pkHost = pkHost; }
