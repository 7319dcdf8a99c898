#pragma once

#include <memory>
#include <string>

#include "tests/support/settings_folder.h"
#include "ui/framework/templates/ui_template_store.h"

// A scratch installation with a template file of the windows' templates
// (given as the XML inside the root element) loaded into a store.
class WindowFixture {
public:
    explicit WindowFixture(const std::string& kTemplates)
    {
        folder.WriteInstallFile("ui/uimain.xml", "<Root>" + kTemplates + "</Root>");
        const std::string kUi = folder.InstallFile("ui");
        store.LoadTemplateFile("uimain.xml", kUi.c_str(), kUi.c_str(), "", 0);
    }

    const WindowDef& Def(const char* pcName) const { return *store.FindWindowTemplate(pcName); }

    SettingsFolder folder;
    UITemplateStore store;
};
