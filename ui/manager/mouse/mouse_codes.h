#pragma once

// The interface's mouse codes, as the input layer passes them.
enum MouseCode : int {
    kMouseMove = 0,
    kMouseRightDown = 1,
    kMouseRightUp = 2,
    kMouseLeftDown = 3,
    kMouseLeftUp = 4,
    kMouseMiddleDown = 5,
    kMouseMiddleUp = 6,
    kMouseExtra1Down = 7,
    kMouseExtra1Up = 8,
    kMouseExtra2Down = 9,
    kMouseExtra2Up = 10,
};

// The drag itself as a selection kind.
inline constexpr int kSelectionDrag = 32;
