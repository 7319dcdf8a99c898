#pragma once

class NiTimeController;

// Whether copying the controller would come back to it and so never end.
// A copy follows a controller's next link, a particle controller's linked
// controller, every controller of a keyframe manager's sequences and the
// controllers of a controller manager's sequences that copy them (those
// whose first controller drives no object yet).
bool NiCopyComesBack(const NiTimeController* pkController);

// The reason a load fails with when a controller's copy would come back.
inline constexpr const char* kCopyLoopReason = "a controller links back to itself through its linked controllers or sequences";
