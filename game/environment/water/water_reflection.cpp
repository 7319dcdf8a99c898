/*
 * Holds the state of the water mirror: its height and angles, two lists of objects without nulls
 * or duplicates, and a frame counter. The lists store plain pointers, so they must be cleared
 * before their objects go away.
 */
#include "game/environment/water/water_reflection.h"

#include <algorithm>
#include <cmath>

void WaterReflection::SetMirrorHeight(float height) { mirrorHeight_ = -std::fabs(height); }

void WaterReflection::ClearRenderLists() {
    main_.clear();
    secondary_.clear();
}

void WaterReflection::AddMain(NiAVObject* object) {
    if (object != nullptr && std::find(main_.begin(), main_.end(), object) == main_.end()) main_.push_back(object);
}

void WaterReflection::AddSecondary(NiAVObject* object) {
    if (object != nullptr && std::find(secondary_.begin(), secondary_.end(), object) == secondary_.end()) {
        secondary_.push_back(object);
    }
}

void WaterReflection::SetAngles(float yaw, float pitch, float roll) {
    yaw_ = yaw;
    pitch_ = pitch;
    roll_ = roll;
}

void WaterReflection::Render() {
    // provisional: the full version draws the two lists from the mirrored camera into the render texture
    if (!intervalOn_ || interval_ <= 1 || calls_ % interval_ == 0) ++rendered_;
    // Skipped frames count too: with an interval of 2, calls 0, 2 and 4 are rendered.
    ++calls_;
}
