#pragma once

#include "engine/render/texture/ni_texture.h"

class NiNode;
class NiTextureEffect;

// The rippling light of the water surface on the ground, the structures and
// the figures while the view is under water: 64 frames played at 25 frames
// a second through two projected texture effects, one for the ground and
// one for the figures.

enum CausticsProjector : int {
    kGroundCaustics = 0,
    kFigureCaustics = 1,
};

inline constexpr int kCausticFrames = 64;
inline constexpr float kCausticFrameTime = 0.04f;

// Zone entry: the frames "Effects/caustic/caust_001.dds".."caust_064.dds"
// and both projectors at scale 800.
void CausticsLoad();
// Zone exit: both projectors off every node, frames and projectors freed.
void CausticsUnload();
// One frame step: at most one pattern frame further once 0.04 s have run.
void CausticsUpdate(float seconds);
// The figure projector for 1, the ground projector otherwise.
NiTextureEffect* CausticsGetProjector(int selector);
void CausticsAttach(NiNode* node, int selector);
void CausticsDetach(NiNode* node, int selector);
// Off every node the projector lights.
void CausticsDetachAll(int selector);
void CausticsAttachToFixture(int fixture);
void CausticsAttachToFigure(int figure);
// The 9 x 9 terrain patches around the figure's position.
void CausticsAttachToTerrainAround(int figure);
// In a dungeon the ground pattern is four times finer under water.
void CausticsEnterDungeonWater();
void CausticsLeaveDungeonWater();

// The pattern frame now shown and its texture (null when it did not load).
int CausticsCurrentFrame();
NiTexture* CausticsFrameTexture(int frame);
