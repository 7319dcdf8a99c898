/*
 * Builds a tabs control from a stored tabs template, joining the template's look with the
 * position, size and tab contents that the caller supplies.
 */
#include "ui/framework/core/ui_log.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/tabs_control.h"

// The caller owns the result. An unknown or null template name is logged and gives null, so the
// result must be checked before use.
std::unique_ptr<TabsControl> UITemplateStore::CreateTabs(const char* pcTemplate, UIPoint kPosition, int iControlId,
                                                         int iWidth, int iHeight, uint32_t uiAlignment,
                                                         const std::map<int, std::string>& kTabNames,
                                                         const std::multimap<int, int>& kTabControls)
{
    const auto* pkTemplate = FindTemplate<TabsTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find tabs template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    return std::make_unique<TabsControl>(*this, kPosition, iControlId, iWidth, iHeight, uiAlignment, kTabNames,
                                         kTabControls, *pkTemplate);
}
