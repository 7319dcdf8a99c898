/*
 * Loads the terrain's pixel programs by name into a table addressed by layer count and pass kind,
 * and finds them again there. The mode picks one of two name tables, CreatePrograms walks it and
 * fills the slots, and GetLayerProgram later reads them through the same index formula. The mode
 * must therefore be set before CreateTerrainPrograms runs.
 */
#include "game/render/shaders/terrain/terrain_program_set.h"

#include "game/render/shaders/programs/program_files.h"

namespace {

struct ProgramName {
    uint32_t uiLayers;
    uint32_t uiPassKind;
    const char* pcName;
};

// Not every pair of layer count and pass kind has a row: the third and fourth kinds stop at two
// layers, and slots without a row are left untouched.
constexpr ProgramName PS_2_0_PROGRAMS[] = {
    {1, TerrainProgramSet::PASS_FIRST, "OneLayerTPS"},
    {2, TerrainProgramSet::PASS_FIRST, "TwoLayerTPS"},
    {3, TerrainProgramSet::PASS_FIRST, "ThreeLayerTPS"},
    {4, TerrainProgramSet::PASS_FIRST, "FourLayerTPS"},
    {5, TerrainProgramSet::PASS_FIRST, "FiveLayerTPS"},
    {6, TerrainProgramSet::PASS_FIRST, "SixLayerTPS"},
    {1, TerrainProgramSet::PASS_SECOND, "OneLayerTPS"},
    {2, TerrainProgramSet::PASS_SECOND, "TwoLayerPassTwoTPS"},
    {3, TerrainProgramSet::PASS_SECOND, "ThreeLayerPassTwoTPS"},
    {4, TerrainProgramSet::PASS_SECOND, "FourLayerPassTwoTPS"},
    {5, TerrainProgramSet::PASS_SECOND, "FiveLayerPassTwoTPS"},
    {6, TerrainProgramSet::PASS_SECOND, "SixLayerPassTwoTPS"},
    {1, TerrainProgramSet::PASS_THIRD, "OneLayerPassThreeTPS"},
    {2, TerrainProgramSet::PASS_THIRD, "TwoLayerPassThreeTPS"},
    {1, TerrainProgramSet::PASS_FOURTH, "OneLayerPassFourTPS"},
    {2, TerrainProgramSet::PASS_FOURTH, "TwoLayerPassFourTPS"},
};
constexpr const char* PS_2_0_CHANNELS[] = {"OneLayerRedChannelTPS", "OneLayerGreenChannelTPS",
                                           "OneLayerBlueChannelTPS"};

constexpr ProgramName PS_1_1_PROGRAMS[] = {
    {1, TerrainProgramSet::PASS_FIRST, "OneLayerTPS11"},
    {2, TerrainProgramSet::PASS_FIRST, "TwoLayerTPS11"},
    {3, TerrainProgramSet::PASS_FIRST, "ThreeLayerTPS11"},
};
constexpr const char* PS_1_1_CHANNELS[] = {"OneLayerRedChannelTPS11", "OneLayerGreenChannelTPS11",
                                           "OneLayerBlueChannelTPS11"};

// Layer counts are the rows and pass kinds the columns: two layers in the second pass give (2 - 1)
// * 4 + 1 = 5. Callers must rule out zero layers, since the unsigned subtraction would wrap.
uint32_t IndexOf(uint32_t uiLayers, uint32_t uiPassKind)
{
    return (uiLayers - 1) * TerrainProgramSet::PASS_KINDS + uiPassKind;
}

// ppcChannels must point at CHANNELS names, as its length is not checked. On failure the programs
// loaded so far stay in the set.
template <size_t N>
bool CreatePrograms(TerrainProgramSet& kSet, const ProgramName (&akPrograms)[N], const char* const* ppcChannels)
{
    for (const ProgramName& kProgram : akPrograms) {
        ObjectRef<NiD3DPixelShader>& spSlot = kSet.m_aspLayerPrograms[IndexOf(kProgram.uiLayers, kProgram.uiPassKind)];
        spSlot = LoadPixelProgram(kProgram.pcName);
        if (!spSlot)
            return false;
    }
    for (uint32_t i = 0; i < TerrainProgramSet::CHANNELS; ++i) {
        kSet.m_aspChannelPrograms[i] = LoadPixelProgram(ppcChannels[i]);
        if (!kSet.m_aspChannelPrograms[i])
            return false;
    }
    return true;
}

}  // namespace

NiD3DPixelShader* TerrainProgramSet::GetLayerProgram(uint32_t uiLayers, uint32_t uiPassKind) const
{
    if (uiLayers == 0 || uiLayers > MAX_LAYERS || uiPassKind >= PASS_KINDS)
        return nullptr;
    return m_aspLayerPrograms[IndexOf(uiLayers, uiPassKind)];
}

bool CreateTerrainPrograms(TerrainProgramSet& kSet)
{
    switch (kSet.GetMode()) {
    case TerrainProgramSet::MODE_FIXED_FUNCTION:
        return true;
    case TerrainProgramSet::MODE_PS_2_0:
        return CreatePrograms(kSet, PS_2_0_PROGRAMS, PS_2_0_CHANNELS);
    // A mode other than the two above, not just MODE_PS_1_1, ends up here.
    default:
        return CreatePrograms(kSet, PS_1_1_PROGRAMS, PS_1_1_CHANNELS);
    }
}
