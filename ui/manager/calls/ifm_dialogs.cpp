/*
 * Sends a help text to one of two windows that replace each other on screen, and writes the
 * interact window's title and paragraphs to named values in the data store. Help texts reach their
 * panel through the function pointers given to SetHelpPanelCalls, so that call has to come first;
 * without it the windows still switch. The interact calls open no window themselves.
 */
#include "ui/manager/calls/ifm_dialogs.h"

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

HelpPanelCalls gPanels;
constexpr int kDialogModes = 2;

}  // namespace

void SetHelpPanelCalls(const HelpPanelCalls& calls) { gPanels = calls; }

void IFM_SetHelpText(const char* text, int mode, int wrap) {
    WatchCall("IFM_SetHelpText", text, mode);
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    // Modes 0 and 1 pick the dialog, and so does a negative mode. From 2 up the topic window is
    // picked, and mode and wrap are not passed on.
    const bool dialog = mode < kDialogModes;
    const int shown = dialog ? kWindowHelpText : kWindowHelpTopics;
    const int hidden = dialog ? kWindowHelpTopics : kWindowHelpText;
    // The topic window is not one GetWindowByIndex answers for; its layer
    // carries it.
    UILayer* layer = manager->GetLayer(shown);
    // The panel is the layer's first child. A missing or empty layer skips only the text; the two
    // windows are still switched below.
    if (GridPanel* panel = layer != nullptr && !layer->GetChildren().empty() ? layer->GetChildren().front().get() : nullptr) {
        panel->redraw = true;
        if (dialog && gPanels.setDialogText != nullptr) gPanels.setDialogText(*panel, text, mode, wrap != 0);
        if (!dialog && gPanels.loadTopic != nullptr) gPanels.loadTopic(*panel, text);
    }
    manager->ShowWindow(hidden, false);
    manager->ShowWindow(shown, true);
}

void IFM_ClearInteractText() {
    WatchCall("IFM_ClearInteractText");
    ClearInterfaceText("interact_text");
}

void IFM_AppendInteractText(const char* text) {
    WatchCall("IFM_AppendInteractText", text);
    AppendInterfaceLine("interact_text", text, true);
}

void IFM_SetInteractTitle(const char* title) {
    WatchCall("IFM_SetInteractTitle", title);
    // A null title clears the old one.
    if (DataStoreText* value = InterfaceText("interact_title")) {
        value->text = title != nullptr ? title : "";
        value->changed = true;
    }
}
