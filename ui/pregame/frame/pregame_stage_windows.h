/*
 * Builds a window from a named stage template into the caller's pointer and shows it; when the
 * template is missing the pointer keeps what it held.
 */
#pragma once

#include <string>
#include <utility>

template <class Window, class... Extra>
bool BuildPregameWindow(PregameStage& stage, const char* name, const char* member, std::unique_ptr<Window>& out,
                        Extra&&... extra) {
    const WindowDef* def = stage.FindTemplate(name);
    if (def == nullptr) {
        LogPregameLine((std::string("Failed to get ") + name + " window template").c_str());
        return false;
    }
    /* A window already in the slot is destroyed only after the new one has been constructed. */
    out = std::make_unique<Window>(*def, stage.Templates(), std::forward<Extra>(extra)...);
    if (!out) {
        LogPregameLine((std::string(member) + " invalid").c_str());
        return false;
    }
    out->SetVisible(true);
    return true;
}
