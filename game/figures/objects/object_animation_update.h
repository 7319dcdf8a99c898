#pragma once

#include <cstdint>

class FigureAnimState;
struct GameObject;

// The per-frame animation of game objects' figures.

// Far figures animate on every 2nd, 3rd or 4th frame by their distance from
// the player and the frame rate; 1 for every frame.
int AnimationFrameInterval(int iDistance, int iFramesPerSecond);
// Tells the update which frame it is and how fast frames come.
void SetAnimationFrame(std::uint32_t uiFrame, int iFramesPerSecond);
// Plays an action (template from the figure's action or combat table) on
// the object's figure and remembers it as the object's base action.
void PlayObjectAction(std::int32_t id, int iAction, bool bCombat, int iRateMode);
// One frame of an object's figure: dt in tenths of a millisecond; quality 2
// (in view) poses the bones.
void UpdateGameObjectAnimations(std::int32_t id, int iDt, int iQuality);
// Seconds a playing one-shot lasts: its requested duration, else its
// template's length A over rate B.
float OneShotLength(const GameObject& kObject, const FigureAnimState& kState);
