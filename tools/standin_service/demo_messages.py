#!/usr/bin/env python3
"""The game messages a demo session sends once the player is in the world:
the time of day and the weather, the inventory, a trade opened and closed,
a quest offer and its journal entry.

    python3 demo_messages.py          prints them as JSON [[code, hex], ...]
"""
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


def inventory():
    slots = [(10, item(b"Leather Jerkin", 12, (0, 0, 14, 0, 34))),
             (21, item(b"Short Sword", 7, (0, 0, 35, 0, 3))),
             (40, item(b"Bread", 30)),
             (41, item(b"Healing Draught", 31))]
    payload = bytes([len(slots), 0x10, 0x0F, 1])
    for slot, record in slots:
        payload += bytes([slot]) + record
    return payload


def trade(open_window):
    header = bytearray(40)
    header[0] = 40
    header[12:14] = (25).to_bytes(2, "big")
    header[36] = 1 if open_window else 0
    header[37] = 1 if open_window else 0
    body = bytes([0]) + item(b"Copper Ring", 33) if open_window else b""
    return bytes(header) + body + short_text(b"Rowan")


def quest_offer():
    story = b"The miller lost his ring by the river.\\nHe would pay well to have it back."
    payload = bytearray(12)
    payload[0:2] = (33).to_bytes(2, "big")
    payload[4:6] = (101).to_bytes(2, "big")
    payload += short_text(b"The Miller's Ring") + short_text(b"Find the ring.\\nBring it to the miller.")
    payload += len(story).to_bytes(2, "big") + story
    payload += (5).to_bytes(2, "big") + bytes([1]) + short_text(b"Search the river bank")
    payload += bytes([5, 100, 0]) + bytes([1]) + item(b"Miller's Gloves", 34)
    payload += bytes([0, 0])
    return bytes(payload)


def journal_entry():
    name = b"The Miller's Ring (Level 5)"
    description = b"Find the ring by the river."
    return bytes([1, len(name), len(description), 0, 0, 0]) + name + description


def messages():
    """The messages as (code, payload bytes), in the order they are sent."""
    return [
        (126, (1000).to_bytes(4, "big") + (36000).to_bytes(4, "big")),
        (146, bytes(14)),
        (2, inventory()),
        (234, trade(True)),
        (234, trade(False)),
        (129, quest_offer()),
        (131, journal_entry()),
    ]


def main():
    json.dump([[code, payload.hex()] for code, payload in messages()], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
