#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/support/memory_user_folders.h"
#include "platform/file/memory_files.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/template_reader.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/text/ui_font.h"

// A template file of any content loads into a store without a fault, and
// every window asked for, known or not, is built (the default one at the
// least) and takes mouse input, and the text size fonts it names lay out a
// text on their texture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The template file is read from memory, and the UI log writes nothing.
    // Its includes and resources, and the fallback folder a file that does
    // not parse is taken from, are folders held in memory with nothing in
    // them, so no input searches the disk for a file.
    constexpr char kFolder[] = "fuzz_templates";
    static const bool foldersSet = (UseMemoryUserFolders(), SetMemoryFolder(kFolder),
                                    SetMemoryFolder(kFallbackTemplateFolder), true);
    static_cast<void>(foldersSet);
    SetMemoryFile("fuzz_templates/uimain.xml", std::vector<std::uint8_t>(data, data + size));
    UILog_Start();
    UITemplateStore store;
    store.LoadTemplateFile("uimain.xml", kFolder, kFolder, "fuzz_templates/", 1);
    for (const char* fontName : {"arial9", "arial11", "arial14"}) {
        UIFont* font = store.FindFont(fontName);
        if (!font) continue;
        constexpr char16_t kText[] = u"Text @\u00e9\u0416";
        font->RegisterString(kText);
        for (const char16_t* ch = kText; *ch; ++ch)
            if (!font->GetGlyphRect(*ch) || !font->GetGlyphSize(*ch)) std::abort();
        font->GetTexture();
        font->UnregisterString(kText);
    }
    for (const char* name : {"test", "a", "notfound"}) {
        std::unique_ptr<UIWindow> window = TemplateWidgetFactory(store).CreateWindow(name);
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
