/*
 * Turns selection and motion state into the bit fields of outgoing messages. Callers of
 * SelectionBits supply the masks, so one set of rules serves payloads with different bit
 * positions. UseRequestMotionWord is not a pure read, since it can clear the session's moved mark.
 */
#include "client/messages/selection_bits.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"

namespace {

constexpr int kSpeedThreshold = 32;
constexpr unsigned kSpeedMask = 0x1FF;
constexpr unsigned kSpeedNegative = 0x200;

// Index 0 stands for no selection and is never looked up.
bool Visible(int index) {
    return index != 0 && IsObjectVisible(index);
}

unsigned SecondSpeedBits(const PlayerMotion& motion) {
    // The fraction is dropped before the threshold test, so 31.9 gives 0 while -40.5 gives 40 with
    // the sign bit, 0x228.
    const auto whole = static_cast<long>(motion.speed2);
    if (whole >= kSpeedThreshold) {
        return static_cast<unsigned>(whole) & kSpeedMask;
    }
    if (whole <= -kSpeedThreshold) {
        return (static_cast<unsigned>(-whole) & kSpeedMask) | kSpeedNegative;
    }
    return 0;
}

}  // namespace

unsigned SelectionBits(unsigned targetBit, unsigned secondBit, unsigned groundBit, unsigned thirdBit) {
    const PlayerSelection& selection = Session().selection;
    unsigned bits = 0;
    if (Visible(selection.currentTarget)) {
        // A visible target also raises the second bit when nothing is selected second.
        bits |= targetBit | (selection.secondSelection == 0 ? secondBit : 0u);
    }
    if (Visible(selection.secondSelection)) {
        bits |= secondBit;
    }
    if (IsGroundTargetInRange()) {
        bits |= groundBit;
    }
    if (Visible(selection.thirdSelection)) {
        bits |= thirdBit;
    }
    return bits;
}

unsigned UseRequestMotionWord(const PlayerMotion& motion, bool countsMoved) {
    unsigned word = SecondSpeedBits(motion);
    PlayerSelection& selection = Session().selection;
    // The moved mark is reported, and then cleared, only if the speed part is 0; otherwise it
    // stays for a later message.
    if (countsMoved && word == 0 && selection.moved != 0) {
        word = 1;
        selection.moved = 0;
    }
    if (motion.leadingMotion != 0.0f || (motion.onGround != 0 && motion.speed3 != 0.0f)) {
        word |= 0x4000;
    }
    return word | SelectionBits(0x8000, 0x2000, 0x1000, 0x0800);
}

unsigned SignMagnitude(float value, unsigned magnitudeMask, unsigned signBit) {
    // Values that would truncate to 0 return early, so -0.5 gives 0 without a sign bit. With mask
    // 0xFFF and sign 0x1000, -5.7 gives 0x1005.
    if (value > -1.0f && value < 1.0f) {
        return 0;
    }
    const auto magnitude = static_cast<unsigned>(std::fabs(value)) & magnitudeMask;
    return value < 0.0f ? magnitude | signBit : magnitude;
}
