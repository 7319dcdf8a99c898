#include "game/render/textures/game_data_textures.h"

#include "platform/file/file_system.h"

bool LoadStyleMapTexture(int, const char* path) {
    // provisional: the full version loads the image as the slot's style-map texture
    return path != nullptr && PathExists(path);
}

bool LoadInsigniaTexture(int, const char* path) {
    // provisional: the full version loads the image as the slot's insignia texture
    return path != nullptr && PathExists(path);
}

void BuildPatternTextures(int, std::uint32_t, std::uint32_t) {
    // provisional: the full version paints the pattern's texture in the two colours
}

void SetTextureLoading(bool) {
    // provisional: the full version switches the texture loading of model streams
}
