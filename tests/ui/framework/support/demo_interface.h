#pragma once

#include <string>

#include "tests/support/python_runner.h"
#include "tests/ui/framework/support/template_folder.h"
#include "ui/framework/templates/ui_template_store.h"

// The demo installation's interface, made by the content pipeline into
// "install" of the folder; false when the pipeline failed.
inline bool BuildDemoInterface(const TemplateFolder& kFolder)
{
    return CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR + " && /usr/bin/python3 tools/content --out " +
                          kFolder.Path("install") + " tools/content/areas/interface.toml")
        .Succeeded();
}

// Loads the built interface's templates into the store as the interface
// manager loads them: "uimain.xml" with the skin's includes.
inline void LoadDemoInterface(UITemplateStore& kStore, const TemplateFolder& kFolder)
{
    const std::string kUi = kFolder.Path("install/ui");
    kStore.LoadTemplateFile("uimain.xml", kUi.c_str(), (kUi + "/sundrift").c_str(), (kUi + "/").c_str(), 1);
}

// The demo interface built once into a scratch folder, for a test suite to
// hold from its set-up to its tear-down.
struct BuiltDemoInterface {
    TemplateFolder folder;
    bool built = BuildDemoInterface(folder);
};
