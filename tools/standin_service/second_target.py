"""The player's pet in the demo: a creature beside the player that the
service makes the player's second target (code 136, state 2) with its
stance, movement mode and the spells on it, so that the pet window opens
with the pet's level, health, stance and movement."""

SECOND_TARGET = 136
# Server id, monster row, place relative to the player, name and level.
PET = (402, 1, 260, 260, b"Ember", 12)
STANCE = 2
MOVEMENT = 3
SPELLS = (1, 2)
# The second target states: 0 closes the window, 2 makes the object the
# second target and opens it.
CLEARED = 0
CHOSEN = 2


def second_target(state, server_id=PET[0], stance=STANCE, movement=MOVEMENT, spells=SPELLS):
    """Code 136: server id, state, the two display values around the spell
    count, three bytes not used, then the spells, most significant byte
    first."""
    return (server_id.to_bytes(2, "big") + bytes([state, stance, len(spells), movement]) + bytes(3)
            + b"".join(spell.to_bytes(2, "big") for spell in spells))


def messages():
    """The messages that choose the pet, as (code, payload bytes)."""
    return [(SECOND_TARGET, second_target(CHOSEN))]
