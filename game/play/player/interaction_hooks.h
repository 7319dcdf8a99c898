#pragma once

// What the interaction windows need of the interface, the housing, the
// client core and the service, installed by the client at start-up; each
// does nothing until then.
struct InteractionHooks {
    // Clears the selection of the window of a drag kind.
    void (*clearDragKind)(int kind) = [](int) {};
    // The interface's interaction state; 5 and 6 are windows that belong to
    // the target.
    // provisional: nothing names what sets the interface's interaction
    // state, so none is installed and the old target's windows are left to
    // the closing of a target change.
    int (*interactionState)() = [] { return 0; };
    // The house the player is inside, 0 outside houses.
    int (*currentHouse)() = [] { return 0; };
    // True when the player is within 800 units of the house.
    bool (*nearHouse)(int house) = [](int) { return false; };
    // Puts back the house's stored exterior and closes its option windows.
    void (*applyHouseAppearanceAndClose)(int house) = [](int) {};
    // Puts back the current house's stored interior.
    void (*restoreCurrentHouseAppearance)() = [] {};
    // Tells the service that a trade-type window closed.
    void (*tradeWindowClosed)() = [] {};
    // Sets the object's action state to standing.
    void (*standUp)(int object) = [](int) {};
};
InteractionHooks& Interaction();
