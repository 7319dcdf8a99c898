#include "ui/manager/calls/call_watch.h"

namespace {

CallWatcher gWatcher = nullptr;

}  // namespace

void SetCallWatcher(CallWatcher watcher) { gWatcher = watcher; }

CallWatcher InstalledCallWatcher() { return gWatcher; }
