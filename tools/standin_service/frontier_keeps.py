"""The demo frontier's keeps as the stand-in service reports them in the
marchfall region (region 4 of tools/content/areas/region001.toml): a
Ruroro keep and one of its towers with their walls, gate and tower pieces
(the tiers of tools/content/areas/keeps001.toml), their full status, and
later the keep's capture: the gate broken down, its door thrown open and
keep and tower going over to Zazired.

Payloads are in the service's byte order (big-endian); the client's
converters turn them round.
"""
import struct

FRONTIER_REGION = 4
# The marchfall zone begins at cell (60, 60) of 8192 units and is two cells
# wide; the player enters in its middle.
ZONE_ORIGIN = 60 * 8192
ENTRY = (ZONE_ORIGIN + 8192, ZONE_ORIGIN + 8192)
KEEP = 50  # Caer Benowyc
TOWER = 1 << 8 | KEEP
RUROROS, ZAZIRED = 1, 2
KEEP_LEVEL = 5
# The piece kinds the service sends: the tier of keeps001.toml less one.
WALL, TOWER_PIECE, GATE = 0, 1, 2
DESTROYED = 4
GATE_INDEX = 1
KEEP_DOORS = 700000000


def register(keep, x, y, realm, level, heading=0):
    """Code 105: keep id, x, y, heading, realm and level (18 bytes)."""
    return 105, struct.pack(">HHiiHBB", keep, 0, x, y, heading, realm, level).ljust(18, b"\0")


def component(keep, index, kind, offset_x, offset_y, size=2, state=0, health=100, flags=0):
    """Code 108: one piece of a keep at (offset x, offset y) steps of 150."""
    return 108, struct.pack(">HHiBbbBBBB", keep, index, 4000 + keep * 32 + index, kind, offset_x, offset_y, size,
                            state, health, flags)


def full_status(keep, realm, level, states):
    """Code 103: realm, level and one status byte per component."""
    return 103, struct.pack(">HBBB", keep, realm, level, len(states)) + bytes(states)


def component_update(keep, index, state, health, flags=0):
    """Code 109: a piece's damage state, health and flags."""
    return 109, struct.pack(">HHBBB", keep, index, state, health, flags)


def keep_update(keep, realm, level):
    """Code 106: the keep's realm and level."""
    return 106, struct.pack(">HBB", keep, realm, level)


def door_state(keep, index, slot, state):
    """Code 153: a keep door of component index, slot 0..9."""
    tower, number = keep >> 8, keep & 0xFF
    door = KEEP_DOORS + number * 100000 + tower * 10000 + index * 100 + slot
    return 153, struct.pack(">IBBB", door, state, 0, 1)


def keep_states():
    """Keep and tower with their pieces, then their full status."""
    x, y = ENTRY[0] + 300, ENTRY[1] + 2400  # ahead of the player, who faces +y
    pieces = [component(KEEP, 0, WALL, -2, 0), component(KEEP, GATE_INDEX, GATE, 0, 0),
              component(KEEP, 2, WALL, 2, 0), component(KEEP, 3, TOWER_PIECE, 3, 2)]
    return [register(KEEP, x, y, RUROROS, KEEP_LEVEL), register(TOWER, x + 2400, y - 900, RUROROS, KEEP_LEVEL),
            *pieces, component(TOWER, 0, TOWER_PIECE, 0, 0),
            full_status(KEEP, RUROROS, KEEP_LEVEL, [0x20, 0x20, 0x20, 0x20])]


def keep_capture():
    """The gate falls, its door opens and the keep and its tower change hands."""
    return [component_update(KEEP, GATE_INDEX, 2, 40), component_update(KEEP, GATE_INDEX, DESTROYED, 0),
            door_state(KEEP, GATE_INDEX, 1, 1),
            keep_update(KEEP, ZAZIRED, KEEP_LEVEL), keep_update(TOWER, ZAZIRED, KEEP_LEVEL)]
