#pragma once

#include "game/render/shadows/shadow_projector.h"

class PerfTimerSet;

// The two shadows of the world: the figure shadow follows one figure (the
// player) and takes figures and objects onto the ground around it; the
// fixture shadow covers 2500 units around a point and takes buildings,
// houses and keep pieces onto the terrain, nearby figures and objects
// (terrain worlds only). The per-frame world update drives them.
extern ShadowProjector* gFigureShadow;
extern ShadowProjector* gFixtureShadow;

int FigureShadowCreate(int figure, int exponent);
int FigureShadowDestroy();
// Aims along the sky's shadow light blended toward straight up by the blend,
// clears the receivers and the texture to white; 0 without figure or sky.
int FigureShadowSetLight(int figure, float blend);
// Terrain worlds: the depth of the ground and buildings near the figure, so
// that only what stands in front of them reaches the texture.
void FigureShadowPrecast(int figure);
int FigureShadowRender(int figure);
int FigureShadowRenderObject(int objectNode);
// Gathers the receivers of the world kind and updates the projection.
int FigureShadowUpdate(int figure);
int FigureShadowSetDarkness(float darkness);
void FigureShadowSetGroundPlane(int on, float height);
int FigureShadowAddReceiver(NiNode* node);

int FixtureShadowCreate(int figure, int exponent);
int FixtureShadowDestroy();
void FixtureShadowEnable(int on);
// The world's switch of the dynamic shadows (off under water): switching off
// also clears what they fall on.
void SetDynamicShadowsEnabled(int on);
// The centre in world coordinates (the world origin is taken off).
void FixtureShadowSetCentre(float x, float y, float z);
int FixtureShadowSetLight(int figure, float blend);
void FixtureShadowCastFixtures(int figure);
int FixtureShadowUpdate(int figure);
int FixtureShadowSetDarkness(float darkness);
int FixtureShadowAddReceiver(NiNode* node);

// -1 or +1 along one axis: which neighbouring 2048-unit patch lies nearer.
int ShadowNeighbourStep(float sceneCoordinate, float origin);

// The shadow timers of a zone: "Figure Precast", "Figure Cast", "Fixture
// Cast" and "Total".
void ShadowTimersCreate();
void ShadowTimersDestroy();
void ShadowTimersReport(float now);
// The zone's shadow timers for a readout; none outside a zone.
const PerfTimerSet* ShadowTimerSet();
