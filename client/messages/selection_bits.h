#pragma once

struct PlayerMotion;

// The selection and motion bits that several client messages share.

// The four selection bits of a message: targetBit when the current target
// is visible (with secondBit too when there is no second selection),
// secondBit when the second selection is visible, groundBit when the ground
// target is set and in range, thirdBit when the third selection is visible.
unsigned SelectionBits(unsigned targetBit, unsigned secondBit, unsigned groundBit, unsigned thirdBit);

// The motion word of the use requests (codes 113, 125, 187): the second
// speed field in bits 0-9 and the flags in the upper byte. With
// countsMoved, a zero speed reports 1 when the moved flag is set, which is
// then cleared.
unsigned UseRequestMotionWord(const PlayerMotion& motion, bool countsMoved);

// Sign and magnitude of a truncated value: 0 strictly between -1 and 1.
unsigned SignMagnitude(float value, unsigned magnitudeMask, unsigned signBit);
