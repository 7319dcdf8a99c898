#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"

class CsvReader;

// The house models and textures of the housing archive.

inline constexpr const char* kHousingArchive = "zirodova/zirodova.mpk";
inline constexpr const char* kHouseModelTable = "ph_houses.csv";
inline constexpr const char* kHouseTextureTable = "ph_textures.csv";
inline constexpr int kHouseNameSize = 64;
inline constexpr int kHouseFileSize = 256;

struct HouseModel {
    ObjectRef<NiNode> exterior;
    ObjectRef<NiNode> interior;
    char name[kHouseNameSize] = {};
    std::int32_t roofBase = 0;
    std::int32_t materialBase = 0;
    std::int32_t doorBase = 0;
    std::int32_t trimBase = 0;
    std::int32_t chimneyEffect = 0;
    std::int32_t bannerPattern = 0;
    std::int32_t shieldPattern = 0;
};

struct HouseTexture {
    ObjectRef<NiSourceTexture> texture;
    char name[kHouseNameSize] = {};
};

// Loads a scene file by the name of a table row ("zirodova/nifs/%s.nif");
// null when it does not load.
using HouseSceneLoader = ObjectRef<NiNode> (*)(const char* name, bool exterior);
// Loads a texture by the name of a table row ("zirodova/textures/%s.dds");
// null when the file is missing.
using HouseTextureLoader = ObjectRef<NiSourceTexture> (*)(const char* file);

// Entries 0..N of each table (entry 0 unused); empty when not loaded.
struct HousingTables {
    std::vector<HouseModel> models;
    std::vector<HouseTexture> textures;
};

// The row readers: the first row holds N, the second is a header; rows whose
// number is outside 1..N are skipped. A table without a usable N gives no
// entries.
void ReadHouseModels(CsvReader& reader, HouseSceneLoader load, std::vector<HouseModel>& out);
void ReadHouseTextures(CsvReader& reader, HouseTextureLoader load, std::vector<HouseTexture>& out);

// The scene and texture loaders of the installation.
ObjectRef<NiNode> LoadHouseScene(const char* name, bool exterior);
ObjectRef<NiSourceTexture> LoadHouseTexture(const char* file);

// When not loaded yet and the data is present, loads both tables from the
// archive and marks them loaded; returns the loaded mark.
bool LoadHousingTables(bool loose);
// Frees both tables, removes every placed house and marks not loaded.
void UnloadHousingData();
bool IsHousingDataLoaded();
HousingTables& CurrentHousingTables();
// Marks tables filled by a caller (the tests' own rows) as loaded.
void MarkHousingDataLoaded(bool loaded);

// The model of a number 1..N, else null.
const HouseModel* FindHouseModel(int model);
// Model in 1..N with its exterior (exterior = 1) or interior (exterior = 0)
// root loaded; any other kind answers false.
bool HouseModelHasRoot(int model, int exterior);
