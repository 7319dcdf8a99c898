#!/usr/bin/env python3
"""The account's character list (code 253) that the stand-in service sends in
the character phase: 24 unread bytes, then ten entries of 184 bytes that fill
the chosen realm's ten character slots. The demo account has one character,
"Hero", in the first slot: the demo figure's creature row (DEMO_MODEL, row 10
of the demo's gd/monsters.csv, tools/content/areas/gamedata.toml), medium
size, standing in region 1 and wearing the demo helm.

    python3 character_list.py    # prints the demo list's payload in hex
"""
import sys

ENTRIES = 10
ENTRY_SIZE = 184
HEADER_SIZE = 24
DEMO_MODEL = 10
MEDIUM_SIZE = 2
DEMO_REGION = 1
# Byte 33, bit 1: the appearance stands as given and is not derived again
# from the model (the client would then send the list back corrected).
KEEP_APPEARANCE = 0x02
# The worn items: eight 16-bit objects.csv rows (equipment slots 0-7), then
# their eight colours.
WORN_OFFSET = 140
# The demo helm (objects.csv row 5 of tools/content/areas/gamedata.toml),
# worn in equipment slot 0.
DEMO_HELM = 5
HELMET_SLOT = 0


def character_entry(name, zone=b"", level=1, class_id=1, race=1, gender=0, model=0, size_class=MEDIUM_SIZE,
                    region=DEMO_REGION, flags=KEEP_APPEARANCE, worn=()):
    """One 184-byte entry; an empty name leaves the slot empty. worn lists
    (equipment slot 0-7, objects.csv row) pairs of the items the character
    wears."""
    entry = bytearray(ENTRY_SIZE)
    entry[0:24] = name[:23].ljust(24, b"\0")
    entry[33] = flags
    entry[48:120] = zone[:71].ljust(72, b"\0")
    entry[120] = level
    entry[121] = class_id
    entry[123] = (race & 0x0F) | (0x40 if race >= 16 else 0) | (gender & 3) << 4
    entry[124:126] = ((model & 0x7FF) | (size_class & 3) << 11).to_bytes(2, "little")
    entry[126:128] = region.to_bytes(2, "little")
    for slot, item in worn:
        entry[WORN_OFFSET + 2 * slot:WORN_OFFSET + 2 * slot + 2] = item.to_bytes(2, "little")
    return bytes(entry)


def character_list(entries):
    """The payload of up to ten entries, the rest of the realm's slots empty."""
    entries = list(entries)[:ENTRIES]
    entries += [character_entry(b"")] * (ENTRIES - len(entries))
    return bytes(HEADER_SIZE) + b"".join(entries)


def demo_list():
    return character_list([character_entry(b"Hero", zone=b"Vale of Embers", model=DEMO_MODEL,
                                           worn=[(HELMET_SLOT, DEMO_HELM)])])


def main():
    print(demo_list().hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
