#pragma once

// Short-lived splash sprites on the ground around the player while it
// rains, more of them the harder it rains.

inline constexpr int kRainSplashSlots = 150;
inline constexpr float kRainSplashLife = 0.15f;

// Per frame with the player's world position, the frame time in seconds and
// the sky's rain amount: 1 while splashes live, else 0.
int RainSplashUpdate(float x, float y, float dt, float amount);
// (-1, -1) frees every splash (0); otherwise makes the node and mesh when
// they are missing (1).
int RainSplashCreate(float x, float y);
void RainSplashDestroy();
// Splashes alive at the moment.
int RainSplashLiveCount();
