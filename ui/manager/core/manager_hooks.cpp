#include "ui/manager/core/manager_hooks.h"

#include <cstdarg>
#include <cstdio>

namespace {

ManagerHooks g_hooks;

}  // namespace

void SetManagerHooks(const ManagerHooks& hooks) { g_hooks = hooks; }

const ManagerHooks& GetManagerHooks() { return g_hooks; }

void ManagerCriticalLog(const char* format, ...)
{
    if (g_hooks.criticalLog == nullptr)
        return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    g_hooks.criticalLog(line);
}
