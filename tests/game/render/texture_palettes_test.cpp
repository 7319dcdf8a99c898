/*
 * Tests where a texture file is looked for and how long a loaded texture is kept. Candidates runs
 * a path resolver to its end and collects the paths in the order tried. The palette test creates
 * the palettes, passes time with TickTexturePalettes, then resets and releases them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture/ni_source_texture.h"
#include "game/render/textures/texture_palettes.h"
#include "game/render/textures/texture_path_resolver.h"

namespace {

std::vector<std::string> Candidates(TexturePathResolver& resolver, const char* name, const char* base) {
    resolver.SetName(name);
    resolver.SetBaseFolder(base);
    // Restarts the sequence for the new name and folder, since the tests reuse one resolver.
    resolver.Reset();
    std::vector<std::string> out;
    char path[NiPathResolver::kMaxPath];
    while (resolver.Next(path)) out.emplace_back(path);
    return out;
}

TEST(TexturePathResolver, TgaNamesAreAlsoTriedAsDdsBesideTheModelAndInTheExtraFolder) {
    TexturePathResolver resolver(".\\Zones\\NIFs\\");
    EXPECT_EQ(Candidates(resolver, "bark.tga", "zones\\trees\\oak.nif"),
              (std::vector<std::string>{"bark.tga", "zones\\trees\\bark.tga", ".\\Zones\\NIFs\\bark.tga",
                                        "zones\\trees\\bark.dds", ".\\Zones\\NIFs\\bark.dds"}));
    // With no base folder the step beside the model drops out, and a name that is not TGA gets no
    // .dds tries.
    EXPECT_EQ(Candidates(resolver, "leaf.BMP", ""), (std::vector<std::string>{"leaf.BMP", ".\\Zones\\NIFs\\leaf.BMP"}));
}

TEST(TexturePalettes, WorldPaletteSharesByExactNameAndPurgesUnusedTextures) {
    CreateTexturePalettes();
    BeginWorldPalettes();
    TexturePalette* world = GetTexturePalette(kWorldPalette);
    ASSERT_NE(world, nullptr);
    ObjectRef<NiTexture> used = new NiSourceTexture;
    world->SetTexture("wall.dds", used);
    // Only the palette holds this texture, while "wall.dds" is also held by used and so survives
    // the purge.
    world->SetTexture("gone.dds", new NiSourceTexture);
    EXPECT_EQ(world->GetTexture("wall.dds", nullptr), used.Get());
    EXPECT_EQ(world->GetTexture("WALL.dds", nullptr), nullptr);
    TickTexturePalettes(10.0f);
    EXPECT_EQ(world->Size(), 2u);
    TickTexturePalettes(5.5f);  // past 15 seconds: the unused texture goes
    EXPECT_EQ(world->Size(), 1u);
    EXPECT_EQ(world->GetTexture("wall.dds", nullptr), used.Get());
    ResetWorldPalette();
    EXPECT_NE(GetTexturePalette(kWorldPalette), world);
    ReleaseTexturePalettes();
    EXPECT_EQ(GetTexturePalette(kItemPalette), nullptr);
}

}  // namespace
