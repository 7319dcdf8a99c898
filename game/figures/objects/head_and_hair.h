#pragma once

// Applies the head and hair maps of the object's appearance values to its
// figure.
void GameObjectApplyHeadAndHair(int object);
