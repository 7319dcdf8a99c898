#pragma once

#include <functional>

// The short motion of the figure standing on the selection and creation
// screens. The figure idles (action 8); once it has stood for a second it
// plays one fidget (action 55, 56, 65 or 67, drawn at random), and when that
// is over it idles for good, until the next figure is built.
class FigureIdle {
public:
    enum State : int { kStanding = 0, kFidgeting = 1, kDone = 2 };
    static constexpr int kIdleAction = 8;

    // Starts an action on the figure and gives its length in seconds.
    using StartAction = std::function<float(int action)>;

    // One frame at the screens' clock (a fifth of a second per unit): the
    // seconds by which the figure's animation advances.
    float Update(float clock, const StartAction& start);
    // A new figure: everything cleared, standing.
    void Reset() { *this = FigureIdle{}; }
    State GetState() const { return state_; }

private:
    bool hasLast_ = false;
    float last_ = 0.0f;
    float lastStep_ = 0.0f;
    float total_ = 0.0f;
    float actionTime_ = 0.0f;
    float actionLength_ = 0.0f;
    State state_ = kStanding;
};
