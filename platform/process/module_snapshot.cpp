/*
 * Lists the loaded modules through the dynamic loader and looks up their handles and exports.
 */
#include "platform/process/module_snapshot.h"

#include <dlfcn.h>
#include <link.h>

namespace {

int CollectModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& modules = *static_cast<std::vector<ModuleEntry>*>(data);
    const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    const std::size_t slash = path.find_last_of('/');
    modules.push_back({slash == std::string::npos ? path : path.substr(slash + 1), path});
    // Zero tells dl_iterate_phdr to go on; another value would end the list early.
    return 0;
}

}  // namespace

std::vector<ModuleEntry> SnapshotProcessModules() {
    std::vector<ModuleEntry> modules;
    dl_iterate_phdr(CollectModule, &modules);
    return modules;
}

void* GetLoadedModuleHandle(const ModuleEntry& module) {
    if (module.path.empty()) return nullptr;
    // RTLD_NOLOAD finds only modules already loaded. The reference it adds is not released here,
    // which keeps the handle valid.
    return dlopen(module.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

void* GetModuleExport(void* module, const char* name) {
    return module != nullptr && name != nullptr ? dlsym(module, name) : nullptr;
}
