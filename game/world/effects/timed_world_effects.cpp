/*
 * Ties the life of the distance fade register to a loaded zone. Reset makes and publishes a
 * register, Update moves its viewer, and Clear withdraws and deletes it; the destructor clears
 * too, so Destroy leaves no published pointer to a deleted register.
 */
#include "game/world/effects/timed_world_effects.h"

#include "engine/core/math/ni_vec3.h"
#include "game/state/player/player_position.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/zones/world_origin.h"

namespace {

std::unique_ptr<TimedWorldEffectList>& TheList() {
    static std::unique_ptr<TimedWorldEffectList> list;
    return list;
}

}  // namespace

bool TimedWorldEffectList::Create() {
    if (!TheList()) TheList() = std::make_unique<TimedWorldEffectList>();
    return TheList() != nullptr;
}

void TimedWorldEffectList::Destroy() { TheList().reset(); }

TimedWorldEffectList* TimedWorldEffectList::Get() { return TheList().get(); }

TimedWorldEffectList::~TimedWorldEffectList() { Clear(); }

bool TimedWorldEffectList::Reset() {
    // The old register is withdrawn before its successor is published.
    Clear();
    register_ = std::make_unique<DistanceFadeRegister>();
    register_->Clear();
    SetDistanceFadeRegister(register_.get());
    return true;
}

void TimedWorldEffectList::Update(float) {
    if (register_ != nullptr) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        GetPlayerPosition(x, y, z);
        float originX = 0.0f, originY = 0.0f;
        WldGetWorldOrigin(originX, originY);
        // With the player at x 5000 and the origin at 4000, the viewer's x is 1000. The z of 0
        // keeps height out of the distance.
        register_->Update(NiVec3(x - originX, y - originY, 0.0f));
    }
}

void TimedWorldEffectList::Clear() {
    if (register_ != nullptr) {
        register_->Clear();
        // A register published by someone else in the meantime is left in place.
        if (GetDistanceFadeRegister() == register_.get()) SetDistanceFadeRegister(nullptr);
        register_.reset();
    }
}
