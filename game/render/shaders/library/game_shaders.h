#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"

class CDynamicAlphaShader;
class CSkylineShader;
class FigureShader;
class NiAVObject;
class NiD3DShaderInterface;
class NiGeometry;
class NiRenderer;
class NiShaderLibraryBase;
class SkinningShaderSet;
class StealthOnlyFigureShader;
class WarlockShader;

// The shared game shaders the figure, tree, sky and effect code hand to
// geometry; made at renderer start-up, released at its shutdown.
extern ObjectRef<FigureShader> gspFigureShader;
extern ObjectRef<StealthOnlyFigureShader> gspStealthFigureShader;
// Only when the adapter has vertex and pixel shaders.
extern ObjectRef<SkinningShaderSet> gspSkinningShaders;
extern ObjectRef<NiD3DShaderInterface> gspTreeShader;
extern ObjectRef<CSkylineShader> gspSkylineShader;
extern ObjectRef<WarlockShader> gspWarlockShader;
extern ObjectRef<CDynamicAlphaShader> gspDynamicAlphaShader;

// Loads the game's shader library from the folder (its programs from
// "<folder>\Data\DX9"); false when skipped, without folder or on failure.
bool LoadShaderLibraries(int iSkip, const char* pcFolder);
bool LoadShaderLibraryFiles(const char* pcFolder);
// The shader registry's library-creation callback: makes the game's library
// for any name that contains "VantorShaderLibrary".
bool CreateGameShaderLibrary(const char* pcLibraryName, NiRenderer* pkRenderer, int iDirectoryCount,
                             char* apcDirectories[], bool bFlag, NiShaderLibraryBase*& pkLibrary);

void CreateGameShaders();
void ReleaseGameShaders();

// Give the first geometry of the tree the shared shader unless it has one.
// The figure forms store the colour (ARGB) in the geometry's shader parameter
// and tag it with the figure index ("FigAssociation"); false without geometry.
bool ApplyFigureShaderFor(int iFigure, NiAVObject* pkTree, uint32_t uiColour);
bool ApplyFigureShader(NiAVObject* pkTree, uint32_t uiColour);
bool ApplyStealthFigureShader(int iFigure, NiAVObject* pkTree);
// The geometry that received the tree shader, or null.
NiGeometry* ApplyTreeShader(NiAVObject* pkTree);
// Gives the first geometry the warlock shader (replacing any) and picks its
// atlas cells: the high value's cell for coordinate set 0 (bits 4 to 7 of the
// shader parameter), the low value's for set 2 (bits 0 to 3). The geometry,
// or null without one.
NiGeometry* ApplyWarlockShader(uint32_t uiHigh, NiAVObject* pkTree, uint32_t uiLow);
// Give the first geometry the shared shader unless it has one.
void ApplySkylineShader(NiAVObject* pkTree);
void ApplyDynamicAlphaShader(NiAVObject* pkTree);
// Every geometry of the tree without a shader gets a dungeon fixture shader
// of its own.
void ApplyDungeonFixtureShaders(NiAVObject* pkTree);
