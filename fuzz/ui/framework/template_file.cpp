#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_window.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/window_def.h"
#include "util/folders/data_folders.h"

// A template file of any content loads into a store without a fault, and
// every window asked for, known or not, is built (the default one at the
// least) and takes mouse input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        SetUserFolders(path.c_str(), path.c_str());
        return path;
    }();
    std::ofstream(folder / "uimain.xml", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    UILog_Start();
    UITemplateStore store;
    store.LoadTemplateFile("uimain.xml", folder.c_str(), folder.c_str(), "", 1);
    for (const char* name : {"test", "a", "notfound"}) {
        std::unique_ptr<UIWindow> window = store.CreateWindow(name);
        if (!window) std::abort();
        window->SetVisible(true);
        window->SetSize({window->GetWidth() + 7, window->GetHeight() - 3});
        window->OnMouseMove({5, 5});
        window->OnLeftButtonDown({5, 5});
        window->OnMouseMove({9, 12});
        window->OnButtonUp({9, 12});
        window->UpdateFlash();
    }
    return 0;
}
