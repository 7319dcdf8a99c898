#pragma once

// Effect template NIFs registered by number, and skins marked for loading at
// start.

// Loads the NIF of the path as effect template id; false when it cannot be
// loaded (LastEffectTemplateError then says why).
bool RegisterEffectTemplate(int id, const char* path);
const char* LastEffectTemplateError();
// Marks a figure skin for loading at start.
void MarkSkinForPreload(int skin);
