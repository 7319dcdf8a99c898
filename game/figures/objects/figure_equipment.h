#pragma once

// Rebuilds the object's figure with its worn and held items (forced), shows
// and refreshes it; for the player's own object the interface's portrait
// takes the rebuilt figure.
void GameObjectRefreshEquipment(int object);

// One attack between two objects (0 when unknown) for the figures' attack
// and hit animations (PlayAttackEvent presents it).
struct AttackEvent {
    int attacker = 0;
    int defender = 0;
    int result = 0;
    int weaponRow = 0;
    int style = 0;
    int health = 0;
};
