#pragma once

#include <cstdint>

class FigureAnimState;
struct GameObject;

// The per-frame animation of game objects' figures.

// Sets an object's action state with its side effects (the client's
// setter); the client hands it over at start-up. Until then a figure that
// sits down or mounts keeps its action state.
using ActionStateSetter = int (*)(int object, int state);
void SetActionStateSetter(ActionStateSetter setter);

// Far figures animate on every 2nd, 3rd or 4th frame by their distance from
// the player and the frame rate; 1 for every frame.
int AnimationFrameInterval(int iDistance, int iFramesPerSecond);
// Tells the update which frame it is and how fast frames come; the count of
// posed figures starts again.
void SetAnimationFrame(std::uint32_t uiFrame, int iFramesPerSecond);
// The figures posed since the frame began.
int FiguresPosedThisFrame();
// Plays an action (template from the figure's action or combat table) on
// the object's figure and remembers it as the object's base action; a rider's
// mount plays it too. The animation's creature sound plays and the figure's
// animated equipment follows.
void PlayObjectAction(std::int32_t id, int iAction, bool bCombat, int iRateMode);
// One frame of an object's figure: dt in tenths of a millisecond; quality 2
// (in view) poses the bones.
void UpdateGameObjectAnimations(std::int32_t id, int iDt, int iQuality);
// Seconds a playing one-shot lasts: its requested duration, else its
// template's length A over rate B.
float OneShotLength(const GameObject& kObject, const FigureAnimState& kState);

// Small operations on an object's figure state (nothing without a figure).
// The figure's clock and its animated equipment move on by the seconds.
void AdvanceObjectAnimation(std::int32_t id, float fSeconds);
// The playing action ends at the next update.
void EndCurrentAction(std::int32_t id);
// Poses the skeleton at the state's time, counted for the frame.
void PoseObjectFigure(std::int32_t id);
void ResetAnimElapsed(std::int32_t id);
// No more than 8 units above the floor, or on a water structure.
bool IsOnGroundForAnimation(std::int32_t id);
// The action a rider plays: the idle without a mount, else the riding action.
int GetRidingAction(std::int32_t id);
