#pragma once

// Advances the doors, animated nodes, crumble effects and near-only nodes of
// every loaded keep by the frame seconds.
void AdvanceKeepAnimations(float seconds);
