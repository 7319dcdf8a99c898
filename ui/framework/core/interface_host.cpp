/*
 * Holds the one registered interface host as a plain, unowned pointer, null until SetInterfaceHost
 * is called.
 */
#include "ui/framework/core/interface_host.h"

#include "ui/framework/draw/ui_image_element.h"

namespace {

InterfaceHost* g_pkHost = nullptr;

}  // namespace

InterfaceHost* GetInterfaceHost() { return g_pkHost; }

void SetInterfaceHost(InterfaceHost* pkHost) { g_pkHost = pkHost; }

ObjectRef<UIImageElement> InterfaceHost::LoadInterfaceImage(int) { return nullptr; }
