#!/usr/bin/env python3
"""Writes the stand-in service's script for a demo session: it accepts the
log-in of the demo account (password "demo"), the realm question, the slot
lists with two demo characters per realm, the name checks, creation and
deletion (pregame_accounts.py), gives the session id, the world endpoint on the service's own datagram port and the
world entry, then shows a few creatures that appear, walk about and vanish,
and sends the game messages of demo_messages.py. A merchant and a second
character stand in front of the player: talking to the merchant shows its
goods, which the player buys and sells, and an item dropped on the second
character opens a trade with it (merchant_trade.py). Talking to the vault
keeper, who stands between them, opens the player's storage vault, whose
items move to and from the backpack (vault_keeper.py). The demo quest's
answers are quest_service.py's.

    python3 demo_world.py --udp-port 10623 [--seconds 60] [--silent] > world.json

With --silent the service falls silent once the creatures are gone, so that
the client's link watch ends the session after 30 seconds. With --zone-change
REGION the service then moves the player by a zone change into that region
(3 is the demo dungeon) and lets it in again, standing in its first room.
With --zone-bounce COUNT (for measuring what zone changes cost) the service
instead moves the player COUNT times back and forth between the cold upland
and the demo region, a few seconds in each; with --zone-bounce-cue CODE the
first move waits for the client's frame of that code (an on-screen test's
sign that the player is ready to go).
Otherwise the day of demo_weather.py goes on: a rain storm, dusk and night,
then the way up to the cold upland and a snow storm there.
"""
import argparse
import json
import math
import sys

import character_list
import chat_service
import dialog_messages
import demo_messages
import demo_weather
import frontier_keeps
import house_records
import item_use
import market_search
import merchant_trade
import quest_service
import second_target
import spell_use
import vault_keeper

SESSION_ID = 0x0102
ACCOUNT = b"demo"
# The demo zone (tools/content/areas/region001.toml) begins at cell (60, 60)
# of 8192 units; the player enters in its middle, facing the creatures.
ZONE_ORIGIN = 60 * 8192
DEMO_ZONE = 1
PLAYER_AT = (32768, 32768)
PLAYER_HEADING = 0
# The pre-game frames the service's accounts answer (pregame_accounts.py),
# the demo account's two characters of each realm (name, creature row of
# the figure, class and, optionally, the (equipment slot, objects.csv row)
# pairs of what it wears) and how long a player may stay on the pre-game
# screens before entering the world.
PREGAME_CODES = (167, 16, 252, 203, 194, 205, 192, 255)
DEMO_CHARACTERS = {1: [["Hero", character_list.DEMO_MODEL, 2,
                        [[character_list.HELMET_SLOT, character_list.DEMO_HELM]]],
                       ["Wren", character_list.DEMO_MODEL, 7]],
                   2: [["Bjorn", character_list.DEMO_MODEL, 22], ["Sigrid", character_list.DEMO_MODEL, 26]],
                   3: [["Aine", character_list.DEMO_MODEL, 44], ["Cian", character_list.DEMO_MODEL, 50]]}
PLAYER_WAIT_SECONDS = 1800
# The character the demo plays, and the names the service's chat knows.
DEMO_SPEAKER = "Hero"
DEMO_CHAT_NAMES = ["Rowan", "Wren", "Bjorn", "Aine"]
# The merchant and the trade partner in front of the player: server id,
# monster row, place relative to the player and name.
MERCHANT = (400, 2, -220, 820, b"Tobin the Trader")
TRADE_PARTNER = (401, 1, -480, 820, b"Rowan")
MERCHANT_TRADE_CODES = (merchant_trade.TALK, merchant_trade.BUY, merchant_trade.SELL, merchant_trade.MOVE_ITEM,
                        merchant_trade.TRADE)


def login_accepted(server_version):
    return (bytes.fromhex(server_version) + bytes([len(ACCOUNT)]) + ACCOUNT + bytes([0, 0, 0])).hex()


def endpoint_record(endpoint_id, port, host=b"127.0.0.1", name=b"demo world"):
    ports = b"%05d%05d" % (port, port)
    return (bytes([1, endpoint_id]) + name.ljust(20, b"\0") + ports + host.ljust(20, b"\0")).hex()


def creature(server_id, monster, x, y, name, level=0):
    """The creature's monster row also selects its row of the sound tables."""
    head = (server_id.to_bytes(2, "big") + (0).to_bytes(2, "big") + (0).to_bytes(2, "big") + (0).to_bytes(2, "big")
            + x.to_bytes(4, "big") + y.to_bytes(4, "big") + bytes(2) + monster.to_bytes(2, "big")
            + bytes([0, level]) + bytes(6))
    return (head + bytes([len(name)]) + name + bytes([0])).hex()


def movement(server_id, speed, x, y, heading, zone=DEMO_ZONE):
    """x and y are within the zone, which the message names after the
    health percent and the flags."""
    return (speed.to_bytes(2, "big") + heading.to_bytes(2, "big") + x.to_bytes(2, "big") + bytes(2)
            + y.to_bytes(2, "big") + bytes(6) + server_id.to_bytes(2, "big") + bytes(2)
            + bytes([100, 0, zone, 0])).hex()


def player_object(region, x=0, y=0, z=0, heading=0, on_ground=True, server_id=0):
    """The player's own object: its server id, height, world x and y,
    heading, the on-ground flag and the region word."""
    return (server_id.to_bytes(2, "big") + z.to_bytes(2, "big") + x.to_bytes(4, "big") + y.to_bytes(4, "big")
            + heading.to_bytes(2, "big") + bytes([1 if on_ground else 0, 0]) + bytes(4) + region.to_bytes(2, "big")
            + bytes(2)).hex()


# Where a zone change into a region puts the player: the demo dungeon's first
# hall (its rooms sit around (32000, 32000) of the dungeon frame), the
# housing region's lot and the middle of the marchfall frontier.
ENTRY_POINTS = {3: (31488, 32512, 16050), house_records.HOUSING_REGION: house_records.PLAYER_AT,
                frontier_keeps.FRONTIER_REGION: (*frontier_keeps.ENTRY, 0)}
# The two regions --zone-bounce moves the player between, where it enters
# each and how long it stays.
BOUNCE_REGIONS = ((demo_weather.SNOW_REGION, demo_weather.SNOW_ENTRY),
                  (1, (ZONE_ORIGIN + PLAYER_AT[0], ZONE_ORIGIN + PLAYER_AT[1])))
BOUNCE_STAY_MS = 3000
# How long after letting the client in the service waits before it sends the
# world's messages, so that they reach the world rather than the entry.
ENTRY_SETTLE_MS = 1500
# How long the frontier's keeps stand before the capture.
KEEP_CAPTURE_AFTER_MS = 8000


def send(code, payload=""):
    return {"op": "send_tcp", "code": code, "payload": payload}


def zone_change(region):
    """The zone change and the second entry it leads to; in the frontier the
    keeps' states and, a little later, a keep capture."""
    x, y, z = ENTRY_POINTS.get(region, (0, 0, 0))
    steps = entry_steps(region, player_object(region, x, y, z))
    if region == frontier_keeps.FRONTIER_REGION:
        steps += [send(*hex_payload(message)) for message in frontier_keeps.keep_states()]
        steps.append({"op": "sleep", "ms": KEEP_CAPTURE_AFTER_MS})
        steps += [send(*hex_payload(message)) for message in frontier_keeps.keep_capture()]
    return steps


def entry_steps(region, player):
    """The zone change into region, the entry there with the player's
    object and, once the client is in, its character again."""
    return [send(183, region.to_bytes(2, "big").hex()), {"op": "wait_tcp", "code": 212, "timeout": 120},
            send(32, player), send(33, "00"), {"op": "wait_tcp", "code": 232, "timeout": 60}, send(43),
            {"op": "sleep", "ms": ENTRY_SETTLE_MS}] + [send(code, payload.hex())
                                                       for code, payload in demo_messages.character_messages()]


def zone_bounce(count, cue=None):
    """count zone changes back and forth between the two bounce regions,
    each entry falling onto the ground; with a cue the first waits for the
    client's frame of that code."""
    steps = [] if cue is None else [{"op": "wait_tcp", "code": cue, "timeout": PLAYER_WAIT_SECONDS, "keep_alive": True}]
    for change in range(count):
        region, (x, y) = BOUNCE_REGIONS[change % 2]
        steps += entry_steps(region, player_object(region, x, y, on_ground=False))
        steps.append({"op": "sleep", "ms": BOUNCE_STAY_MS})
    return steps


def hex_payload(message):
    code, payload = message
    return code, payload.hex()


def weather_steps(start, end, x, storm_at):
    """The weather over x every few seconds from start to end."""
    steps = []
    at = start
    while at < end:
        steps += [send(*hex_payload(demo_weather.weather_at(at, x, storm_at))),
                  {"op": "sleep", "ms": int(min(demo_weather.WEATHER_EVERY, end - at) * 1000)}]
        at += demo_weather.WEATHER_EVERY
    return steps


def rest_of_the_day(seconds, px):
    """After the creatures: the day's weather until it has passed, then the
    way up to the cold upland and its snow storm."""
    walked = max(1, int(seconds * 2)) / 2
    steps = weather_steps(walked, demo_weather.SNOW_AT, ZONE_ORIGIN + px, demo_weather.RAIN_AT)
    x, y = demo_weather.SNOW_ENTRY
    steps += entry_steps(demo_weather.SNOW_REGION, player_object(demo_weather.SNOW_REGION, x, y, on_ground=False))
    return steps + weather_steps(0, demo_weather.SNOW_STAY, x, 2)


def script(udp_port, seconds, silent, server_version="34010808", region=None, bounce=0, bounce_cue=None):
    px, py = PLAYER_AT
    # Each creature walks a circle of 150 around its place, none of them
    # between the player and the merchant, the partner or the keeper: the
    # wolf's lies behind them, the toad's to their side.
    creatures = [(300, b"Grey Wolf", px - 400, py + 1300), (301, b"Marsh Toad", px + 150, py + 700),
                 (302, b"Old Boar", px + 300, py + 900)]
    monsters = {300: 1, 301: 2, 302: 3}
    steps = [{"op": "wait_key"},
             {"op": "wait_tcp", "code": 212, "timeout": PLAYER_WAIT_SECONDS},
             send(32, player_object(0, ZONE_ORIGIN + px, ZONE_ORIGIN + py, heading=PLAYER_HEADING, on_ground=False)),
             send(33, "00"),
             {"op": "wait_tcp", "code": 232, "timeout": 60}, send(43),
             {"op": "sleep", "ms": ENTRY_SETTLE_MS}]
    steps += [send(218, creature(server_id, monsters[server_id], ZONE_ORIGIN + x, ZONE_ORIGIN + y, name))
              for server_id, name, x, y in creatures]
    steps += [send(218, creature(server_id, monster, ZONE_ORIGIN + px + dx, ZONE_ORIGIN + py + dy, name))
              for server_id, monster, dx, dy, name in (MERCHANT, TRADE_PARTNER, vault_keeper.KEEPER)]
    server_id, monster, dx, dy, name, level = second_target.PET
    steps.append(send(218, creature(server_id, monster, ZONE_ORIGIN + px + dx, ZONE_ORIGIN + py + dy, name, level)))
    steps += [send(code, payload.hex()) for code, payload in demo_messages.messages()]
    steps += [send(code, payload.hex()) for code, payload in second_target.messages()]
    steps += [send(chat_service.SERVER_CHAT, chat_service.chat_line(kind, text).hex())
              for kind, text in chat_service.demo_lines(DEMO_SPEAKER)]
    ticks = max(1, int(seconds * 2))
    for tick in range(ticks):
        steps.append({"op": "sleep", "ms": 500})
        if tick % (demo_weather.WEATHER_EVERY * 2) == 0:
            steps.append(send(*hex_payload(demo_weather.weather_at(tick / 2, ZONE_ORIGIN + px, demo_weather.RAIN_AT))))
        for index, (server_id, _, x, y) in enumerate(creatures):
            angle = tick / 8 + index * 2.1
            nx = int(x + 150 * math.cos(angle))
            ny = int(y + 150 * math.sin(angle))
            heading = int((angle + math.pi / 2) % (2 * math.pi) / (2 * math.pi) * 4096) & 0xFFF
            steps.append(send(161, movement(server_id, 40, nx, ny, heading)))
    # They fade out (removal kind 0), each with its disappear sound.
    steps += [send(162, server_id.to_bytes(2, "big").hex() + "0000") for server_id, _, _, _ in creatures]
    if bounce:
        steps += zone_bounce(bounce, bounce_cue)
    elif region is not None:
        steps += zone_change(region)
        if region == house_records.HOUSING_REGION:
            steps += [send(code, payload.hex()) for code, payload in house_records.messages()[:3]]
            steps.append({"op": "sleep", "ms": 3000})
            steps += [send(code, payload.hex()) for code, payload in house_records.owner_messages()]
        steps.append({"op": "sleep", "ms": int(seconds * 1000)})
    elif not silent:
        steps += rest_of_the_day(seconds, px)
    if silent:
        steps.append({"op": "sleep", "ms": 45000})
    rules = [{"when": {"transport": "tcp", "code": code}, "send": [{"op": "pregame"}]} for code in PREGAME_CODES]
    rules += [
        {"when": {"transport": "tcp", "code": 191},
         "send": [send(177, endpoint_record(5, udp_port)), send(45)]},
        {"when": {"transport": "udp", "code": 20}, "send": [send(47, "00" * 24)]},
        {"when": {"transport": "tcp", "code": chat_service.TEXT_COMMAND}, "send": [{"op": "chat"}]},
        {"when": {"transport": "tcp", "code": dialog_messages.ANSWER}, "send": [{"op": "chat"}]},
        {"when": {"transport": "tcp", "code": item_use.USE_REQUEST}, "send": [{"op": "use"}]},
        {"when": {"transport": "tcp", "code": quest_service.ANSWER}, "send": [{"op": "quest"}]},
        {"when": {"transport": "tcp", "code": spell_use.SPELL_USE}, "send": [{"op": "spell_use"}]},
        {"when": {"transport": "tcp", "code": spell_use.ABILITY_USE}, "send": [{"op": "spell_use"}]},
        {"when": {"transport": "tcp", "code": market_search.SEARCH}, "send": [{"op": "market_search"}]},
    ]
    rules += [{"when": {"transport": "tcp", "code": code}, "send": [{"op": "merchant_trade"}]}
              for code in MERCHANT_TRADE_CODES]
    rules += [{"when": {"transport": "tcp", "code": code}, "send": [{"op": "vault"}]}
              for code in (vault_keeper.TALK, vault_keeper.MOVE_ITEM, vault_keeper.STORAGE_CLOSED)]
    if region == house_records.HOUSING_REGION:
        rules += [{"when": {"transport": "tcp", "code": code}, "send": [{"op": "house"}]}
                  for code in (house_records.FRIEND_LIST_REQUEST, house_records.APPEARANCE_PURCHASE,
                               house_records.TARGET, house_records.GARDEN_PLACEMENT, house_records.GARDEN_REMOVAL)]
    return {"server_version": server_version, "steps": steps, "rules": rules, "session_id": SESSION_ID,
            "pregame": {"account": ACCOUNT.decode(), "password": "demo", "characters": DEMO_CHARACTERS},
            "chat": {"speaker": DEMO_SPEAKER, "known": DEMO_CHAT_NAMES},
            "merchant_trade": {"merchant": MERCHANT[0], "partner": TRADE_PARTNER[0],
                               "partner_name": TRADE_PARTNER[4].decode()},
            "vault": {"keeper": vault_keeper.KEEPER[0]}}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--udp-port", type=int, required=True)
    parser.add_argument("--seconds", type=float, default=60.0, help="how long the creatures walk about")
    parser.add_argument("--silent", action="store_true", help="fall silent once the creatures are gone")
    parser.add_argument("--zone-change", type=int, metavar="REGION",
                        help="then move the player into this region (3: the demo dungeon, 6: the housing lots)")
    parser.add_argument("--zone-bounce", type=int, default=0, metavar="COUNT",
                        help="instead move the player COUNT times between the cold upland and the demo region")
    parser.add_argument("--zone-bounce-cue", type=int, metavar="CODE",
                        help="begin the moves once the client has sent a frame of this code")
    args = parser.parse_args()
    json.dump(script(args.udp_port, args.seconds, args.silent, region=args.zone_change, bounce=args.zone_bounce,
                     bounce_cue=args.zone_bounce_cue),
              sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
