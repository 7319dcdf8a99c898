#!/usr/bin/env python3
"""The game messages a demo session sends once the player is in the world:
the time of day and the weather, the inventory, a quest offer (its answers
are quest_service.py's), the player's effects and the character sheet's values that
bring them to the effect icons, the effects' times (one runs out), the
attributes, resists, skills and a spell line of the character panel's
pages, then what the first creature of the demo world (server id 300)
wears, an emote and a cast of it, an effect at
the player's feet, a teleport that turns the player to face the
creatures again, a spell glowing on the creature, the creature grown to
120 % and a jingle for the player.

Three more messages stay out of the demo, where they would disturb it: a
horse under the creature, the player hidden and the creature aiming as a
siege weapon at itself. The end-to-end test sends them too.

    python3 demo_messages.py          prints all of them, and those sent in answer
                                      to the player, as JSON [[code, hex], ...]
"""
import demo_weather
import json
import sys


def short_text(text):
    return bytes([len(text)]) + text


def item(name, row, values=(0, 0, 0, 0, 0), condition=100):
    """The service's item record: values, object row, flags, count and name."""
    record = bytearray(17)
    record[0:5] = bytes(values)
    record[9] = condition
    record[11:13] = row.to_bytes(2, "big")
    return bytes(record) + bytes([1]) + short_text(name)


# The demo inventory: slot, name, object row and values 1 to 5 (level,
# speed or absorb, damage per second or armour factor, flags, object type).
# The arrows are a stack of five (the count leads the name).
INVENTORY = [(10, b"Leather Jerkin", 12, (0, 0, 14, 0, 34)),
             (21, b"Short Sword", 7, (0, 0, 35, 0, 3)),
             (40, b"Bread", 30, (0, 0, 0, 0, 0)),
             (41, b"Healing Draught", 31, (0, 0, 0, 0, 0)),
             (42, b"5 Arrows", 32, (0, 0, 0, 0, 0))]


def inventory_items():
    """(slot, name) of the demo inventory."""
    return [(slot, name) for slot, name, _, _ in INVENTORY]


def inventory():
    payload = bytes([len(INVENTORY), 0x10, 0x0F, 1])
    for slot, name, row, values in INVENTORY:
        payload += bytes([slot]) + item(name, row, values)
    return payload


# Lists of the character sheet (code 22): the header is the list, the entry
# count, the entry format and the first entry.
EFFECT_LIST = 4
SHEET_VALUE_LIST = 3
PLAIN_ENTRIES = 3
# An effect's kind byte 255: its id is its icon.
ICON_IS_ID = 255


def effect_list():
    """Two effects on the player: a tinted one that runs out and one
    without an end (state, time left, kind, two more values, id, name)."""
    entries = [(1, 30, ICON_IS_ID, 0, 0, 120, b"Strength"), (0, 0, ICON_IS_ID, 0, 0, 121, b"Stoneskin")]
    payload = bytes([EFFECT_LIST, len(entries), PLAIN_ENTRIES, 0])
    for state, left, kind, fourth, sixth, icon, name in entries:
        payload += bytes([state, left, kind, fourth, sixth]) + icon.to_bytes(2, "big") + short_text(name)
    return payload


SKILL_LIST = 1
SPELL_LINE_LIST = 2
ID_ENTRIES = 2
FINAL_PART = 99
# Kinds of the skill list's entries after the specializations.
SKILL = 1
LINE_ABILITY = 2
STYLE = 3


def skill_entries():
    return [(12, 0, 0, 0, 0, 401, b"Sword"), (8, 0, 0, 0, 0, 402, b"Shields"), (5, 0, 0, 0, 0, 403, b"Parry"),
            (0, SKILL, 0, 0, 0, 404, b"Sprint"), (0, SKILL, 0, 0, 0, 405, b"Swimming"),
            (1, LINE_ABILITY, 0, 0, 0, 603, b"Taunt"), (2, LINE_ABILITY, 0, 0, 0, 604, b"Shield Bash"),
            (2, STYLE, 0, 0, 0, 605, b"Slash")]


def ability_names():
    """The names of the skill list's entries of a kind (value 2 not 0), by
    their position among them: what an ability-use request names."""
    return [name.decode("latin-1") for _, kind, _, _, _, _, name in skill_entries() if kind != 0]


def skill_list():
    """The skill list (list 1) from its first entry: three specializations
    with their levels, then two skills, two abilities of the "Abilities"
    line and a style of the sword line (values 1, 2, 3, 4 and 6, id, name).
    The first entry with value 1 = 0 ends the specializations."""
    entries = skill_entries()
    payload = bytes([SKILL_LIST, len(entries), PLAIN_ENTRIES, 0])
    for v1, v2, v3, v4, v6, ident, name in entries:
        payload += bytes([v1, v2, v3, v4, v6]) + ident.to_bytes(2, "big") + short_text(name)
    return payload


TRADE_SKILL_LIST = 8
# The player's trade skills: the number of each in the recipes (tdl.crf),
# its level and name. A level of 0 would end the list.
TRADE_SKILLS = [(0, 10, b"Weaponcraft"), (1, 4, b"Armorcraft"), (2, 260, b"Fletching")]


def trade_skill_list():
    """The trade skills (list 8): the level's high and low bytes, a shown
    value, two more values, the skill's number as the id, and its name."""
    payload = bytes([TRADE_SKILL_LIST, len(TRADE_SKILLS), PLAIN_ENTRIES, 0])
    for number, level, name in TRADE_SKILLS:
        payload += bytes([level >> 8, level & 0xFF, 0, 0, 0]) + number.to_bytes(2, "big") + short_text(name)
    return payload


# Spell line 0: its title (order 0), then the spells (order, id, name).
SPELL_LINE_ENTRIES = [(0, 0, b"Enhancements"), (1, 1, b"Strength"), (3, 2, b"Stoneskin")]


def spell_names():
    """The demo spells by (line, order): what a spell-use request names."""
    return {(0, order): name.decode("latin-1") for order, _, name in SPELL_LINE_ENTRIES if order != 0}


def spell_line():
    """Spell line 0 (list 2): its title (order 0), then two spells with
    their order and id; the final part hands the lines to the interface."""
    entries = SPELL_LINE_ENTRIES
    payload = bytes([SPELL_LINE_LIST, len(entries), ID_ENTRIES, 0])
    for order, ident, name in entries:
        payload += bytes([order]) + ident.to_bytes(2, "big") + short_text(name)
    return payload


def spell_lines_done():
    return bytes([SPELL_LINE_LIST, 0, FINAL_PART, 0])


# The ninth row's place of code 251: 255 marks the resists, another value
# is the attributes' extra bonus.
RESISTS = 255


def sheet_rows(bases, buffs, extra):
    """Attributes or resists (code 251): nine 16-bit bases, buffs and item
    bonuses, nine item caps and other bonuses, the extra byte, a lowered
    flag and a 16-bit value."""
    words = lambda values: b"".join(v.to_bytes(2, "big", signed=True) for v in values)
    return (words(bases) + words(buffs) + words([0] * 9) + bytes([50] * 9) + bytes(9)
            + bytes([extra, 0]) + bytes(4))


def attributes():
    """Strength, dexterity, constitution, quickness, intelligence, piety,
    empathy and charisma; the strength buff of the "Strength" effect."""
    return sheet_rows([60, 55, 58, 50, 40, 45, 42, 47, 0], [15, 0, 0, 0, 0, 0, 0, 0, 0], 0)


def resists():
    """Crush, slash, thrust, heat, cold, matter, body, spirit and energy."""
    return sheet_rows([5, 3, 2, 0, 10, 0, 0, 4, 0], [0] * 9, RESISTS)


# How long the demo's "Strength" runs once the active effects arrive: its
# icon then goes out of the effect icons.
STRENGTH_SECONDS = 20


def active_effects():
    """The active effects (code 127): each entry's place in the effect list,
    its kind, state, id, seconds left (0: no end), one more value and name.
    The tinted "Strength" of the effect list runs out; "Stoneskin" stays."""
    entries = [(0, ICON_IS_ID, 1, 120, STRENGTH_SECONDS, b"Strength"), (1, ICON_IS_ID, 0, 121, 0, b"Stoneskin")]
    payload = bytes([len(entries), 0, 0, 0])
    for index, kind, state, icon, seconds, name in entries:
        payload += (bytes([index, kind, state]) + icon.to_bytes(2, "big") + seconds.to_bytes(2, "big")
                    + bytes(2) + short_text(name))
    return payload


def sheet_values():
    """The sheet's value list, empty: it rebuilds the character information
    and the effect icons."""
    return bytes([SHEET_VALUE_LIST, 0, PLAIN_ENTRIES, 0])


def store_entry(index, name, price, row):
    """One entry of a store page: its index on the page, values, price in
    copper, object row and name."""
    return (bytes([index]) + bytes(6) + (0).to_bytes(2, "big") + price.to_bytes(4, "big")
            + row.to_bytes(2, "big") + short_text(name))


# The quest window kinds of code 129: 34 opens the offer window (kind 58,
# its reward "Choice of" a number), 33 the completion window (kind 59,
# where the player is told to "Choose" a reward).
QUEST_OFFER = 34
QUEST_COMPLETION = 33
QUEST_NUMBER = 101
# The completion's optional rewards (name, object row): one may be chosen.
QUEST_CHOICES = [(b"Miller's Cap", 35), (b"Flour Sack", 36)]


def quest_window(kind, story, rewards, choose, choices):
    payload = bytearray(12)
    payload[0:2] = kind.to_bytes(2, "big")
    payload[4:6] = QUEST_NUMBER.to_bytes(2, "big")
    payload += short_text(b"The Miller's Ring") + short_text(b"Find the ring.\\nBring it to the miller.")
    payload += len(story).to_bytes(2, "big") + story
    payload += (5).to_bytes(2, "big") + bytes([1]) + short_text(b"Search the river bank")
    payload += bytes([5, 100, 0]) + bytes([len(rewards)]) + b"".join(item(name, row) for name, row in rewards)
    payload += bytes([choose, len(choices)]) + b"".join(item(name, row) for name, row in choices)
    return bytes(payload)


def quest_offer():
    return quest_window(QUEST_OFFER, b"The miller lost his ring by the river.\\nHe would pay well to have it back.",
                        [(b"Miller's Gloves", 34)], 0, [])


def quest_completion():
    return quest_window(QUEST_COMPLETION, b"You found the ring.\\nThe miller offers you a choice of reward.",
                        [(b"Miller's Gloves", 34)], 1, QUEST_CHOICES)


JOURNAL_NAME = b"The Miller's Ring (Level 5)"


def journal_entry():
    description = b"Find the ring by the river."
    return bytes([1, len(JOURNAL_NAME), len(description), 0, 0, 0]) + JOURNAL_NAME + description


def journal_entry_removed():
    """Entry 1 without a name or description: the quest has left the
    journal."""
    return bytes([1, 0, 0, 0, 0, 0])


# The first creature the demo world shows, and the player's own server id
# (the demo world's player object leaves it 0).
DEMO_CREATURE = 300
PLAYER = 0


def worn_items(server_id):
    """A sword in held slot 0 (an 8-bit model) and a tunic in worn slot 12
    (a 16-bit model with its colour); no selectors, so a creature holds what
    it carries."""
    records = bytes([0, 0x40, 0x00, 7]) + bytes([12, 0x81, 0x10]) + (300).to_bytes(2, "big")
    return server_id.to_bytes(2, "big") + bytes([0, 0xFF, 2]) + records


def cast(server_id, spell, tenths):
    return server_id.to_bytes(2, "big") + spell.to_bytes(2, "big") + tenths.to_bytes(2, "big")


def point_effect_at_player(effect):
    """Mode 0 (at the player), the effect number and three values, least
    significant byte first as the service sends this message."""
    return (0).to_bytes(4, "little") + bytes(12) + effect.to_bytes(4, "little") + bytes(12)


def teleport_turn(server_id, heading):
    """x, y and z 0 keep the position and only turn."""
    return bytes(8) + server_id.to_bytes(2, "big") + bytes(2) + heading.to_bytes(2, "big") + bytes(2)


def spell_visual(caster, spell, target, tenths, result=0):
    """No fizzle; result 0 is a hit."""
    return (caster.to_bytes(2, "big") + spell.to_bytes(2, "big") + target.to_bytes(2, "big")
            + tenths.to_bytes(2, "big") + bytes([0, result]))


def model_change(server_id, monster, scale_half_percent):
    """A creature's monster row and its scale in steps of 2 %; no torch."""
    return server_id.to_bytes(2, "big") + monster.to_bytes(2, "big") + bytes([scale_half_percent, 0])


def player_event(kind, sound):
    """Kind 1: the player's level changed; kind 2: a jingle."""
    return PLAYER.to_bytes(2, "big") + bytes([kind, sound])


def horse(rider, kind, model):
    """A horse under another rider (no name or saddlebags follow)."""
    return rider.to_bytes(2, "big") + bytes([kind, 0]) + model.to_bytes(2, "big") + bytes(2)


def siege_aim(weapon, target):
    """Action 1 aims the weapon at the target object; point, ammunition and
    time are not read."""
    return weapon.to_bytes(4, "big") + bytes(12) + target.to_bytes(4, "big") + bytes(4) + bytes([1])


HIDDEN = 3
# The spell of the visual: the demo tables' spell 2, whose impact and
# landing effects are both the demo glow (effect template 1).
LANDING_SPELL = 2


def character_messages():
    """The player's character as the service sends it at every entry into
    the world, after a zone change too (the client builds its interface
    anew then and empties its lists): the inventory, the character sheet's
    lists and values, the effects, attributes and resists."""
    return [
        (2, inventory()),
        (22, effect_list()),
        (22, sheet_values()),
        (127, active_effects()),
        (251, attributes()),
        (251, resists()),
        (22, skill_list()),
        (22, spell_line()),
        (22, spell_lines_done()),
        (22, trade_skill_list()),
    ]


def messages():
    """The messages of the demo as (code, payload bytes), in the order they
    are sent."""
    return [demo_weather.day_start(), demo_weather.calm()] + character_messages() + [
        (129, quest_offer()),
        (21, worn_items(DEMO_CREATURE)),
        (249, DEMO_CREATURE.to_bytes(2, "big") + bytes([67])),
        (114, cast(DEMO_CREATURE, 1, 20)),
        (115, DEMO_CREATURE.to_bytes(2, "big") + bytes(2)),
        (71, point_effect_at_player(1)),
        (4, teleport_turn(PLAYER, 0)),
        (27, spell_visual(DEMO_CREATURE, LANDING_SPELL, DEMO_CREATURE, 10)),
        (219, model_change(DEMO_CREATURE, 1, 60)),
        (239, player_event(2, 1)),
    ]


def disturbing_messages():
    """The messages sent only by the end-to-end test."""
    return [
        (78, horse(DEMO_CREATURE, 1, 5)),
        (141, PLAYER.to_bytes(2, "big") + bytes([HIDDEN])),
        (227, siege_aim(DEMO_CREATURE, DEMO_CREATURE)),
    ]


def answered_messages():
    """The messages the service sends only in answer to the player (the
    accepted quest's journal entry and its completion, quest_service.py);
    the end-to-end test sends them too."""
    return [(131, journal_entry()), (129, quest_completion())]


def main():
    json.dump([[code, payload.hex()] for code, payload in messages() + disturbing_messages() + answered_messages()],
              sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
