#include "ui/manager/calls/ifm_dialogs.h"

#include <cstdio>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

InterfaceDialogCalls gCalls;
HelpPanelCalls gPanels;
constexpr int kDialogModes = 2;

template <std::size_t N>
void Copy(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

}  // namespace

void SetHelpPanelCalls(const HelpPanelCalls& calls) { gPanels = calls; }

void IFM_SetHelpText(const char* text, int mode, int wrap) {
    ++gCalls.helpTexts;
    gCalls.lastHelpKind = mode;
    Copy(gCalls.lastHelpText, text);
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    const bool dialog = mode < kDialogModes;
    const int shown = dialog ? kWindowHelpText : kWindowHelpTopics;
    const int hidden = dialog ? kWindowHelpTopics : kWindowHelpText;
    // The topic window is not one GetWindowByIndex answers for; its layer
    // carries it.
    UILayer* layer = manager->GetLayer(shown);
    if (GridPanel* panel = layer != nullptr && !layer->GetChildren().empty() ? layer->GetChildren().front().get() : nullptr) {
        panel->redraw = true;
        if (dialog && gPanels.setDialogText != nullptr) gPanels.setDialogText(*panel, text, mode, wrap != 0);
        if (!dialog && gPanels.loadTopic != nullptr) gPanels.loadTopic(*panel, text);
    }
    manager->ShowWindow(hidden, false);
    manager->ShowWindow(shown, true);
}

void IFM_ClearInteractText() {
    ++gCalls.interactClears;
    ClearInterfaceText("interact_text");
}

void IFM_AppendInteractText(const char* text) {
    ++gCalls.interactLines;
    Copy(gCalls.lastInteractLine, text);
    AppendInterfaceLine("interact_text", text, true);
}

void IFM_SetInteractTitle(const char* title) {
    Copy(gCalls.lastInteractTitle, title);
    if (DataStoreText* value = InterfaceText("interact_title")) {
        value->text = title != nullptr ? title : "";
        value->changed = true;
    }
}

InterfaceDialogCalls& RecordedInterfaceDialogCalls() { return gCalls; }
