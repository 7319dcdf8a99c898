#pragma once

#include <string>

#include "ui/framework/data/interface_data_store.h"

// The named texts, colours and numbers the pre-game templates show. Each
// pre-game screen makes one while it exists.
class PregameTextBindings : public InterfaceDataStore {
public:
    PregameTextBindings();

    // Sets a registered text (none for an unknown key) and marks it changed.
    void SetText(const std::string& key, const std::string& text);
    const std::string& Text(const std::string& key) const;
    void SetColor(const std::string& key, float r, float g, float b, float a);
};
