#pragma once

// The client messages the objects send, installed by the client at
// start-up; each does nothing until then.
struct ServiceHooks {
    // Tells the service the new target (slot, 0 none) with the caller's value.
    void (*sendTarget)(int slot, int value) = [](int, int) {};
    // Leaves attack mode.
    void (*leaveAttackMode)() = [] {};
    // Asks to leave the mount or vehicle the player sits in.
    void (*leaveVehicle)() = [] {};
    // Asks to use the item of the slot the way the use type says.
    void (*sendUseRequest)(int slot, int useType) = [](int, int) {};
};
ServiceHooks& Service();
