#pragma once

#include <string>

#include "engine/core/object/object_ref.h"

class IniReader;
class NiTexture;

// A texture of a sky file, or none when the file is not there.
ObjectRef<NiTexture> LoadSkyTexture(const std::string& path, bool mipMaps);

// Replaces an effect's settings by those read afresh from its file, when
// there is one, and loads the texture they name; a missing texture key keeps
// the texture there is. Without a file both stay as they are.
template <class Settings>
void ReadTexturedSettings(IniReader* reader, bool (*read)(IniReader&, Settings&), Settings& settings,
                          ObjectRef<NiTexture>& texture) {
    if (reader == nullptr) return;
    Settings fresh;
    read(*reader, fresh);
    if (!fresh.texture.empty()) texture = LoadSkyTexture(fresh.texture, false);
    settings = fresh;
}
