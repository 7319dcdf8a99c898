#pragma once

// The client messages the objects send, installed by the client at
// start-up; each does nothing until then.
struct ServiceHooks {
    // Tells the service the new target (slot, 0 none) with the caller's value.
    void (*sendTarget)(int slot, int value) = [](int, int) {};
    // Leaves attack mode.
    void (*leaveAttackMode)() = [] {};
    // Asks for attack mode on (1) or off (0).
    void (*requestAttackMode)(int on) = [](int) {};
    // Asks to sit down (1) or to stand up (0).
    void (*sendSit)(int sit) = [](int) {};
    // Asks to leave the mount or vehicle the player sits in.
    void (*leaveVehicle)() = [] {};
    // Asks to pick up what lies at the player's feet.
    void (*pickUp)() = [] {};
    // Sells the item of the slot to the merchant the player trades with.
    void (*sellItem)(int slot) = [](int) {};
    // Asks the trainer for the training of the row.
    void (*trainRow)(int row) = [](int) {};
    // Asks to use the item of the slot the way the use type says.
    void (*sendUseRequest)(int slot, int useType) = [](int, int) {};
    // Uses a door (value 1) or uses the item of the slot on it.
    void (*useDoor)(int door, int value) = [](int, int) {};
    // Asks to pass a zone door; state 1 its first state, 0 its second.
    void (*passZoneDoor)(int door, int state) = [](int, int) {};
    // Asks to talk to or use the object of the server id.
    void (*interact)(int serverId) = [](int) {};
    // Tells the service the chosen ground target.
    void (*sendGroundTarget)(float x, float y, float z) = [](float, float, float) {};
    // Hands the item of the slot to the receiver (its server id + 1000).
    void (*giveItem)(int receiver, int slot, int dragValue) = [](int, int, int) {};
    // Places the item of the slot on a housing marker (its number split in
    // two parts).
    void (*placeOnMarker)(int slot, int high, int low) = [](int, int, int) {};
    // Asks about (a 0) or acts on (a 1) a piece of the keep with the number.
    void (*keepPieceRequest)(int piece, int keepNumber, int a, int b) = [](int, int, int, int) {};
    // Asks about a house lot, housing marker or hook point by its number.
    void (*houseRequest)(int number, int kind) = [](int, int) {};
    // Asks to be taken to the zone-jump point with the number.
    void (*requestJumpPoint)(int jump) = [](int) {};
    // True while a service session is running; offline play answers locally.
    bool (*online)() = [] { return false; };
    // True when the service gave the player the privilege flag.
    bool (*privileged)() = [] { return false; };
};
ServiceHooks& Service();
