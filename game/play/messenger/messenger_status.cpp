/*
 * Hands name and value pairs to a messenger module that is already loaded. SendMessengerStatus
 * binds on demand: the module is searched for, its exports are looked up, and both stay in one
 * static record until ForgetMessengerModule resets it. While something is missing, the next
 * enabled send tries again.
 */
#include "game/play/messenger/messenger_status.h"

#include <strings.h>

#include "platform/process/module_snapshot.h"

namespace {

constexpr char kModuleName[] = "xfire_toucan";
// The closing null is left out, so 12 characters are compared and a longer name such as
// xfire_toucan.dll matches too.
constexpr std::size_t kComparedLength = sizeof kModuleName - 1;

using SendValuesA = int (*)(int count, const char* const* keys, const char* const* values);

struct MessengerModule {
    void* handle = nullptr;
    void* sendA = nullptr;
    void* sendW = nullptr;
    void* sendUtf8 = nullptr;
};

MessengerModule& Module() {
    static MessengerModule module;
    return module;
}

}  // namespace

void* FindMessengerModule() {
    MessengerModule& module = Module();
    if (module.handle != nullptr) return module.handle;
    for (const ModuleEntry& entry : SnapshotProcessModules()) {
        const bool named = entry.name.size() >= kComparedLength &&
                           strncasecmp(entry.name.c_str(), kModuleName, kComparedLength) == 0;
        if (named) {
            module.handle = GetLoadedModuleHandle(entry);
            // A matching name without a handle does not end the search.
            if (module.handle != nullptr) break;
        }
    }
    return module.handle;
}

void BindMessengerModule() {
    MessengerModule& module = Module();
    if (module.sendA != nullptr && module.sendW != nullptr && module.sendUtf8 != nullptr) return;
    void* handle = FindMessengerModule();
    if (handle == nullptr) return;
    module.sendA = GetModuleExport(handle, "ToucanSendGameClientDataA_V1");
    module.sendW = GetModuleExport(handle, "ToucanSendGameClientDataW_V1");
    module.sendUtf8 = GetModuleExport(handle, "ToucanSendGameClientDataUTF8_V1");
}

int SendMessengerStatus(bool enabled, const MessengerValues& values) {
    if (!enabled) return 0;
    BindMessengerModule();
    auto* send = reinterpret_cast<SendValuesA>(Module().sendA);
    if (send == nullptr) return 1;
    // Held to 0 through 10 so that the count stays within the fixed arrays: 12 is sent as 10.
    const int count = values.count < 0 ? 0 : (values.count > kMessengerPairs ? kMessengerPairs : values.count);
    return send(count, values.keys, values.values);
}

void ForgetMessengerModule() { Module() = MessengerModule{}; }
