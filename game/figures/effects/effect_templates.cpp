#include "game/figures/effects/effect_templates.h"

#include "platform/file/file_system.h"

bool RegisterEffectTemplate(int, const char* path) {
    // provisional: the full version loads the NIF and keeps it as the effect template of the id
    return path != nullptr && PathExists(path);
}

const char* LastEffectTemplateError() {
    // provisional: the full version gives the NIF reader's last error text
    return "file not found";
}
