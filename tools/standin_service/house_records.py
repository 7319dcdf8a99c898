#!/usr/bin/env python3
"""The house records the stand-in service plays in the demo's housing
region (region 6): a cottage's exterior on its lot beside the player, its
garden items and its lights, then the cottage's interior; and, for the
player who owns the cottage, the cottage made current, its options window
opened and filled with the carpet, banner and shield choices, the exterior
choices for the external options window, and its door opened; the answers
to the owner's house windows: the friend permissions list, and the exterior
upgrades offered once the interior purchase has arrived; and the cottage's
garden: a flower planter in the owner's backpack, the garden store (which
opens the garden placement window) for the external options window's garden
button, and the garden entry that a placement adds or a removal clears, the
planter leaving or returning to the backpack. Each message is built in the
service's byte order (most significant byte first).

    python3 house_records.py          prints them as JSON [[code, hex], ...]
"""
import json
import sys

import demo_messages

HOUSING_REGION = 6
ZONE_ORIGIN = 60 * 8192
# The lot and where the player stands before it (world units).
LOT = (ZONE_ORIGIN + 4000, ZONE_ORIGIN + 4400)
PLAYER_AT = (ZONE_ORIGIN + 4000, ZONE_ORIGIN + 3600, 3200)
HOUSE_NUMBER = 21
COTTAGE = 1
# Rows of objects.csv whose models stand in the garden.
GARDEN_ITEMS = (7, 12, 30)

FLAG_PORCH, FLAG_BANNERS, FLAG_SHIELDS, FLAG_EMBLEM_FORM = 1, 2, 4, 8
# The demo player's server id, and the store whose page opens the house
# internal options window.
PLAYER = 0
HOUSE_OPTIONS_STORE = 11
# Client messages of the house windows: the level permissions asked for and
# one level's permissions saved.
PERMISSIONS_REQUEST = 5
PERMISSIONS_SAVE = 7
# The appearance purchase: ten 16-bit list indexes, 0xFFFF for none.
APPEARANCE_PURCHASE = 1
# The friend permissions list asked for (client message 3), and the list the
# service answers with (code 3): who may enter the cottage, each with its
# subject type (1 player, 2 guild, 5 everyone) and permission level.
FRIEND_LIST_REQUEST = 3
FRIEND_LIST = 3
FRIENDS = ((1, 7, b"Rowan"), (2, 3, b"Millers Guild"), (5, 1, b"Everyone"))
# The store whose page opens the house external options window; the service
# offers it once the interior purchase has arrived.
HOUSE_MATERIALS_STORE = 4
# The garden item of the demo (tools/content: objects.csv row 4, a planter
# two garden points long) is of object type 49; the owner keeps one in a
# backpack slot, and the garden store offers it.
PLANTER_ROW = 4
PLANTER_NAME = b"Flower Planter"
GARDEN_ITEM_TYPE = 49
PLANTER_SLOT = 43
PLANTER_PRICE = 500
GARDEN_STORE = 7
GARDEN_ENTRIES = 30
# The client messages of the garden: code 0 with value 0 (the external
# options window's garden button) asks for the garden store; code 12 places
# a garden item, code 13 in form 1 removes one.
TARGET = 0
GARDEN_BUTTON = 0
GARDEN_PLACEMENT = 12
GARDEN_REMOVAL = 13
REMOVAL_FORM = 1
# Code 2 of plain kind: backpack slots filled or emptied.
INVENTORY_CHANGE = 2
# House doors are doors of regions 700-799.
HOUSE_DOOR_REGION = 700
# The choices of the options window: carpets (tint number, name) and
# banners and shields (shown, name), and what the cottage has bought.
CARPETS = ((0, b"No carpet"), (4, b"Red carpet"), (9, b"Blue carpet"))
BANNERS = ((0, b"None"), (1, b"Guild colours"))
BOUGHT_CARPETS = (4, 0, 0, 0)
BOUGHT_BANNERS, BOUGHT_SHIELDS = 1, 0
# The exterior parts by their codes in the appearance message: roof, walls,
# door, wood, shutters, porch, tent colour, guild banner and shield; the
# cottage's current value of each and the values on offer.
ROOF, WALLS, DOOR, WOOD, SHUTTERS, PORCH, TENT_COLOUR, BANNER, SHIELD = 171, 172, 174, 167, 170, 168, 169, 177, 178
EXTERIOR_NOW = ((ROOF, 1), (WALLS, 2), (DOOR, 3), (WOOD, 4), (SHUTTERS, 6), (PORCH, 5), (TENT_COLOUR, 3),
                (BANNER, 1), (SHIELD, 0))
EXTERIOR_OFFERS = ((ROOF, 0), (ROOF, 1), (ROOF, 2), (WALLS, 1), (WALLS, 2), (DOOR, 3), (DOOR, 4),
                   (TENT_COLOUR, 3), (TENT_COLOUR, 5), (BANNER, 0), (BANNER, 1), (SHIELD, 0), (SHIELD, 1))


def house_exterior(house, x, y, height, heading, model, parts, owner, porch_colour=3,
                   flags=FLAG_PORCH | FLAG_BANNERS | FLAG_SHIELDS, emblem_word=0x0205):
    """Code 209: the exterior of a house on its plot; parts are the roof,
    material, door, supports, porch supports and shutters variants."""
    payload = (house.to_bytes(2, "big") + (height & 0xFFFF).to_bytes(2, "big") + x.to_bytes(4, "big")
               + y.to_bytes(4, "big") + heading.to_bytes(2, "big") + porch_colour.to_bytes(2, "big")
               + flags.to_bytes(2, "big") + emblem_word.to_bytes(2, "big") + bytes([model]) + bytes(parts)
               + bytes(1) + bytes([len(owner)]) + owner)
    return 209, payload


def house_interior(house, x, y, height, model, door=0, carpets=(0, 0, 0, 0), flags=1, emblem_word=0x0205):
    """Code 8: the interior the player is in; carpet colour 0 is no carpet."""
    payload = (house.to_bytes(2, "big") + (height & 0xFFFF).to_bytes(2, "big") + x.to_bytes(4, "big")
               + y.to_bytes(4, "big") + flags.to_bytes(2, "big") + emblem_word.to_bytes(2, "big")
               + model.to_bytes(2, "big") + bytes([door]) + bytes(carpets))
    return 8, payload


def garden_entries(house, entries, clear_first=True):
    """Code 210: garden entries {entry, object row, orientation code, garden
    point}; bit 7 of the flags clears the garden first."""
    payload = house.to_bytes(2, "big") + bytes([len(entries), 0x80 if clear_first else 0])
    for entry, row, orientation, point in entries:
        payload += bytes([entry]) + row.to_bytes(2, "big") + bytes([orientation, point])
    return 210, payload


def house_lights(house, on, exterior=True):
    """Code 15: the lights word, 2 and 3 for the exterior, 0 and 1 for the
    interior."""
    return 15, house.to_bytes(2, "big") + bytes([(2 if exterior else 0) + (1 if on else 0)])


def remove_interior(house):
    """Code 10: the interior is gone."""
    return 10, house.to_bytes(2, "big") + bytes(2)


def owner_at_home(house, heading=0):
    """Code 4: a teleport that keeps the player's place (x, y and z 0) and
    makes the house current, as for an owner on the lot."""
    return 4, (bytes(8) + PLAYER.to_bytes(2, "big") + bytes(2) + heading.to_bytes(2, "big")
               + house.to_bytes(2, "big"))


def house_options():
    """Code 23: an empty page of the house options store, which opens the
    house internal options window."""
    return 23, bytes([0, HOUSE_OPTIONS_STORE, 0, 0])


def house_materials():
    """Code 23: an empty page of the house materials store, which opens the
    house external options window."""
    return 23, bytes([0, HOUSE_MATERIALS_STORE, 0, 0])


def friend_list(friends=FRIENDS):
    """Code 3: the friend permissions list, records of {entry, two unused
    bytes, subject type, level, name}."""
    payload = bytes([len(friends), 0, 0, 0])
    for entry, (kind, level, name) in enumerate(friends):
        payload += bytes([entry, 0, 0, kind, level, len(name)]) + name
    return FRIEND_LIST, payload


def answers(code, purchases_before):
    """What the service sends back to a house window's client message: the
    friend list for its request; after the first purchase (the interior's),
    the exterior upgrades on offer."""
    if code == FRIEND_LIST_REQUEST:
        return [friend_list()]
    if code == APPEARANCE_PURCHASE and purchases_before == 0:
        return [house_materials()]
    return []


def planter_record():
    return demo_messages.item(PLANTER_NAME, PLANTER_ROW, (0, 0, 0, 0, GARDEN_ITEM_TYPE))


def backpack_change(slot, record):
    """Code 2: one backpack slot filled with an item record, or emptied
    (record None)."""
    return INVENTORY_CHANGE, bytes([1, 0, 0x0F, 0, slot]) + (record or b"")


def garden_store():
    """Code 23: the garden store's page offering the planter; it opens the
    garden placement window."""
    return 23, bytes([1, GARDEN_STORE, 0, 0]) + demo_messages.store_entry(0, PLANTER_NAME, PLANTER_PRICE, PLANTER_ROW)


def first_garden():
    """The cottage's garden as messages() sends it: entry -> (object row,
    orientation code, garden point)."""
    return {i: (row, i % 4, 2 + i * 3) for i, row in enumerate(GARDEN_ITEMS)}


def placement(payload):
    """(item slot, target, garden point, orientation code) of a code 12
    message."""
    return (int.from_bytes(payload[0:2], "big"), int.from_bytes(payload[2:4], "big"),
            int.from_bytes(payload[4:6], "big"), payload[7])


def removal(payload):
    """(garden point, house, form) of a code 13 message."""
    return int.from_bytes(payload[0:2], "big"), int.from_bytes(payload[2:4], "big"), payload[4]


class Garden:
    """The cottage's garden entries and whether the planter is in the
    backpack, kept between the owner's garden messages."""

    def __init__(self):
        self.entries = first_garden()
        self.planter_in_backpack = True

    def refreshed(self, changes, clear_first=False):
        """The garden entries (entry, row, orientation, point), then the
        lights word, whose update makes the client show the garden anew."""
        return [garden_entries(HOUSE_NUMBER, changes, clear_first), house_lights(HOUSE_NUMBER, True)]

    def answers(self, code, payload):
        if code == TARGET and len(payload) >= 3:
            if int.from_bytes(payload[0:2], "big") != HOUSE_NUMBER or payload[2] != GARDEN_BUTTON:
                return []
            everything = [(entry, row, orientation, point) for entry, (row, orientation, point)
                          in sorted(self.entries.items())]
            return [garden_store()] + self.refreshed(everything, clear_first=True)
        if code == GARDEN_PLACEMENT and len(payload) >= 8:
            slot, target, point, orientation = placement(payload)
            free = [entry for entry in range(GARDEN_ENTRIES) if entry not in self.entries]
            if target != HOUSE_NUMBER or slot != PLANTER_SLOT or not self.planter_in_backpack or not free:
                return []
            self.entries[free[0]] = (PLANTER_ROW, orientation, point)
            self.planter_in_backpack = False
            return [backpack_change(PLANTER_SLOT, None)] + self.refreshed([(free[0], PLANTER_ROW, orientation, point)])
        if code == GARDEN_REMOVAL and len(payload) >= 5:
            point, house, form = removal(payload)
            standing = [entry for entry, (_, _, at) in self.entries.items() if at == point]
            if house != HOUSE_NUMBER or form != REMOVAL_FORM or not standing:
                return []
            row, _, _ = self.entries.pop(standing[0])
            back = []
            if row == PLANTER_ROW:
                self.planter_in_backpack = True
                back = [backpack_change(PLANTER_SLOT, planter_record())]
            return back + self.refreshed([(standing[0], 0, 0, 0)])
        return []


def handle(service, record):
    purchases = getattr(service, "house_purchases", 0)
    if not hasattr(service, "house_garden"):
        service.house_garden = Garden()
    sent = answers(record["code"], purchases)
    sent += service.house_garden.answers(record["code"], record["payload"])
    for code, payload in sent:
        service.send_tcp(code, payload)
    if record["code"] == APPEARANCE_PURCHASE:
        service.house_purchases = purchases + 1


def house_lists(model, bought, first, second):
    """Code 73: the house model, the six bought choices (carpets of floors
    1-4, banners, shields), then the two lists of {value, 0, name}."""
    payload = model.to_bytes(2, "big") + bytes([len(first), len(second)]) + bytes(bought)
    for value, name in list(first) + list(second):
        payload += bytes([value, 0, len(name)]) + name
    return 73, payload


def house_appearance(current, choices):
    """Code 74: the house's current exterior parts and the choices on offer,
    records of {part code, value, second value, third value (realm levels)}."""
    payload = bytes([len(current), len(choices)])
    for part, value in list(current) + list(choices):
        payload += bytes([part, value, 0, 0])
    return 74, payload


def house_door(house_region_door, open_it):
    """Code 153: a house door's state (1 open, 0 closed), no sound."""
    door = HOUSE_DOOR_REGION * 1000000 + house_region_door
    return 153, door.to_bytes(4, "big") + bytes([1 if open_it else 0, 0, 0])


def owner_messages():
    bought = BOUGHT_CARPETS + (BOUGHT_BANNERS, BOUGHT_SHIELDS)
    return [backpack_change(PLANTER_SLOT, planter_record()), owner_at_home(HOUSE_NUMBER), house_options(),
            house_lists(COTTAGE, bought, CARPETS, BANNERS),
            house_appearance(EXTERIOR_NOW, EXTERIOR_OFFERS), house_door(HOUSE_NUMBER, True)]


def purchased_choices(payload):
    """The list indexes of a code 1 message (after the session id), without
    the 0xFFFF ones."""
    words = [int.from_bytes(payload[i:i + 2], "big") for i in range(2, 22, 2)]
    return [w for w in words if w != 0xFFFF]


def saved_permissions(payload):
    """The level (1-9), house number and 15-byte record of a code 7 message."""
    return payload[0], int.from_bytes(payload[2:4], "big"), payload[4:19]


def messages():
    x, y = LOT
    garden = [(entry, row, orientation, point) for entry, (row, orientation, point) in sorted(first_garden().items())]
    return [house_exterior(HOUSE_NUMBER, x, y, 3200, 180, COTTAGE, [1, 2, 3, 4, 5, 6], b"Hero"),
            garden_entries(HOUSE_NUMBER, garden),
            house_lights(HOUSE_NUMBER, True),
            house_interior(HOUSE_NUMBER, x, y, 23200, COTTAGE, door=2, carpets=(4, 0, 0, 0)),
            remove_interior(HOUSE_NUMBER)]


def main():
    json.dump([[code, payload.hex()] for code, payload in messages()], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
