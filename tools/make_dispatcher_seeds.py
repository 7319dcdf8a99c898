#!/usr/bin/env python3
"""Writes seeds for the dispatcher fuzz target that start in the world with
the player's own object present (server id 9) and change it: its model, its
held and worn items, and a model change for it before and after it is
known. Input form: the state byte, then messages of a code byte, a
big-endian 16-bit length and the payload.

Usage: make_dispatcher_seeds.py <fuzz/client/dispatcher.seeds folder>
"""
import os
import struct
import sys

WORLD_WITH_OWN_OBJECT = 0x04
WORLD = 0x00
OWN_SERVER_ID = 9
INVENTORY = 2
MODEL_CHANGE = 219


def message(code, payload):
    return bytes([code]) + struct.pack('>H', len(payload)) + payload


def model_change(server_id, model_word, scale=0, flags=0):
    return message(MODEL_CHANGE, struct.pack('>HHBB', server_id, model_word, scale, flags))


def inventory(kind, flags, selectors, slots):
    """Slots emptied by a closing slot byte each: the payload ends after it."""
    return b''.join(message(INVENTORY, bytes([1, flags, selectors, kind, slot])) for slot in slots)


SEEDS = {
    'own_model_change.bin': bytes([WORLD_WITH_OWN_OBJECT]) + model_change(OWN_SERVER_ID, 0x2805, 40, 1),
    'own_items.bin': bytes([WORLD_WITH_OWN_OBJECT]) + inventory(0, 1, 0x21, [22, 11]) + inventory(1, 0, 0x00, [12]),
    'pending_model_change.bin': bytes([WORLD]) + model_change(OWN_SERVER_ID, 0x0003),
}


def main():
    folder = sys.argv[1]
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
