#!/usr/bin/env python3
"""Writes the stand-in service's script for a conversation with the objects
of the world: once the player is in, the service shows a rideable creature,
switches attack mode on and seats the player on the creature (the client
must leave attack mode), marks the creature on the map and renames it,
opens a door, reports a keep and changes its state, and asks a yes/no
question (the client must answer it with the question's value). Then it
takes the player off the creature and ends the session with a zone change.

    python3 object_conversation.py > conversation.json

The world endpoint is the client's to know (the test gives it the service's
datagram port); the script only answers the entry on the stream.

The client's answers are checked by the service itself: a wait for an
answer names its code and the payload it must begin with, and a wrong or
missing answer leaves a "wait_failed" event in the log.
"""
import argparse
import json
import sys

import demo_world
import dialog_messages

OWN_SERVER_ID = 0x0150
MOUNT_SERVER_ID = 0x0200
MOUNT_MONSTER = 4
PLAYER_AT = (2000, 2000)
# A door of region 1: region x 1000000 + the door's number.
DOOR_ID = 1 * 1000000 + 2300
DOOR_OPEN = 1
DOOR_SPEED = 50
KEEP_ID = 7
QUESTION_VALUE = 0x0BEE
QUESTION = b"Will you help defend the keep?"
YES = 1
# Client messages the service checks.
LEAVE_ATTACK_MODE = (116, "00010000")
ANSWER = (130, "0000%04x0000%02x%02x" % (QUESTION_VALUE, 100, YES))


def send(code, payload=b""):
    return demo_world.send(code, payload.hex() if isinstance(payload, bytes) else payload)


def wait_for(answer, timeout=10):
    """A missing or wrong answer is logged as a failed wait; the conversation
    goes on, so that the session still ends in order."""
    code, payload = answer
    return {"op": "wait_tcp", "code": code, "payload": payload, "timeout": timeout, "required": False}


def seating(rider, mount, seated, seat=0):
    return rider.to_bytes(2, "big") + mount.to_bytes(2, "big") + bytes([1 if seated else 0, seat])


def map_marker(server_id, on):
    """Decoration 7: the object's map marker (an effect group on the object)."""
    return server_id.to_bytes(2, "big") + bytes([7, 1 if on else 0, 0, 0]) + bytes(2)


def name_and_level(server_id, level, guild, name):
    return server_id.to_bytes(2, "big") + level.to_bytes(2, "big") + bytes([len(guild)]) + guild + bytes(
        [len(name)]) + name


def door_state(door, state, speed):
    return door.to_bytes(4, "big") + bytes([state, 0, speed])


def keep_report(keep, values):
    """Code 105 adds the keep to the frontier list (18 bytes at least)."""
    return keep.to_bytes(2, "big") + bytes(values).ljust(16, b"\0")


def keep_change(keep, state):
    return keep.to_bytes(2, "big") + bytes([state, 0])


def conversation():
    """The in-world steps, after the entry."""
    px, py = PLAYER_AT
    return [
        send(218, demo_world.creature(MOUNT_SERVER_ID, MOUNT_MONSTER, px + 100, py, b"Grey Mare")),
        {"op": "sleep", "ms": 300},
        send(116, b"\x01"),
        send(200, seating(OWN_SERVER_ID, MOUNT_SERVER_ID, True)),
        wait_for(LEAVE_ATTACK_MODE),
        send(76, map_marker(MOUNT_SERVER_ID, True)),
        send(238, name_and_level(MOUNT_SERVER_ID, 12, b"Stables", b"Swift Mare")),
        send(153, door_state(DOOR_ID, DOOR_OPEN, DOOR_SPEED)),
        send(105, keep_report(KEEP_ID, [3, 1, 2])),
        send(106, keep_change(KEEP_ID, 2)),
        send(dialog_messages.QUESTION, dialog_messages.question(QUESTION_VALUE, QUESTION)),
        wait_for(ANSWER),
        send(200, seating(OWN_SERVER_ID, MOUNT_SERVER_ID, False)),
        {"op": "sleep", "ms": 300},
    ]


def script(server_version="34010808"):
    """Log-in, entry into region 1, the conversation and a zone change into
    region 7 that ends the session."""
    px, py = PLAYER_AT
    steps = [{"op": "wait_key"},
             {"op": "wait_tcp", "code": 232, "timeout": 60}, send(43),
             {"op": "wait_tcp", "code": 43}, {"op": "wait_tcp", "code": 191}, send(45),
             {"op": "sleep", "ms": 500}]
    steps += conversation()
    steps += [send(183, (7).to_bytes(2, "big")), {"op": "sleep", "ms": 2000}]
    rules = [
        {"when": {"transport": "tcp", "code": 167},
         "send": [send(42, demo_world.login_accepted(server_version))]},
        {"when": {"transport": "tcp", "code": 16},
         "send": [send(40, demo_world.SESSION_ID.to_bytes(2, "little"))]},
        {"when": {"transport": "tcp", "code": 212},
         "send": [send(32, demo_world.player_object(1, px, py, server_id=OWN_SERVER_ID)), send(33, "00")]},
        {"when": {"transport": "udp", "code": 20}, "send": [send(47, "00" * 24)]},
    ]
    return {"server_version": server_version, "steps": steps, "rules": rules}


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    json.dump(script(), sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
