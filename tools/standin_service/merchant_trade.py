#!/usr/bin/env python3
"""The stand-in service's merchant and trade partner: a merchant creature
that shows its goods when the player talks to it (client code 122 with the
merchant's server id) and answers a buy (code 120) and a sale (code 121,
the backpack slot) with the inventory change and a system line; and a
second character that takes up a trade when the player drops an item on it
(code 221 to the partner's server id + 1000): it opens the trade window
(server code 234) with the player's item and its own, accepts, and closes
the trade with the exchange once the player accepts too (code 235, action
2). A cancel (code 235, action 3) or the trade window closed ends it.

Script part ("merchant_trade" in the service's script):
  {"merchant": 400, "partner": 401}

    python3 merchant_trade.py     prints the demo's goods as JSON
"""
import json
import sys

import chat_service
import demo_messages

TALK = 122
BUY = 120
SELL = 121
MOVE_ITEM = 221
TRADE = 235
INVENTORY = 2
STORE_PAGE = 23
TRADE_WINDOW = 234
TRADE_UPDATE = 1
TRADE_ACCEPT = 2
GIVE_RECEIVER_BASE = 1000
FIRST_BACKPACK_SLOT = 40
BACKPACK_SLOTS = 40
# The goods of the first page: (entry, name, price in copper, object row).
GOODS = [(0, b"Bread", 12, 30), (1, b"Healing Draught", 250, 31), (2, b"Short Sword", 1500, 7),
         (5, b"Leather Jerkin", 20450, 12)]
PARTNER_ITEM = (b"Copper Ring", 33)
# The demo player's backpack (demo_messages.inventory) and what the service
# keeps of it: slot -> (name, object row).
START_BACKPACK = {40: (b"Bread", 30), 41: (b"Healing Draught", 31), 42: (b"5 Arrows", 32)}


def store_page(goods):
    entries = [demo_messages.store_entry(index, name, price, row) for index, name, price, row in goods]
    return bytes([len(entries), 0, 0, 0]) + b"".join(entries)


def inventory_change(changes):
    """Code 2 of plain kind: each (slot, record or None); a slot without a
    record is emptied by its closing slot byte, so it goes last."""
    filled = [(slot, record) for slot, record in changes if record is not None]
    emptied = [slot for slot, record in changes if record is None]
    payload = bytes([len(filled) + len(emptied), 0, 0x0F, 0])
    for slot, record in filled:
        payload += bytes([slot]) + record
    for slot in emptied:
        payload += bytes([slot])
    return payload


def trade_window(own_slots, partner_items, partner, open_window=True, player_accepted=False,
                 partner_accepted=False):
    """Code 234: the player's offered slots, the partner's item records and
    name, state 1 while the trade runs (0 closes it) and both acceptances."""
    header = bytearray(40)
    for index, slot in enumerate(own_slots[:10]):
        header[index] = slot
    header[36] = len(partner_items) if open_window else 0
    header[37] = 1 if open_window else 0
    header[38] = 1 if player_accepted else 0
    header[39] = 1 if partner_accepted else 0
    body = b"".join(bytes([index]) + demo_messages.item(name, row)
                    for index, (name, row) in enumerate(partner_items)) if open_window else b""
    return bytes(header) + body + demo_messages.short_text(partner)


def words(payload, count):
    return [int.from_bytes(payload[2 * i:2 * i + 2], "big") for i in range(min(count, len(payload) // 2))]


class MerchantTrade:
    def __init__(self, config=None):
        config = config or {}
        self.merchant = config.get("merchant", 400)
        self.partner = config.get("partner", 401)
        self.partner_name = config.get("partner_name", "Rowan").encode("latin-1")
        self.backpack = dict(START_BACKPACK)
        self.trade_slots = []

    def free_slot(self):
        for slot in range(FIRST_BACKPACK_SLOT, FIRST_BACKPACK_SLOT + BACKPACK_SLOTS):
            if slot not in self.backpack:
                return slot
        return None

    def say(self, service, text):
        service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, text))

    def handle(self, service, record):
        """A rule action: answers one client frame of the merchant or the trade."""
        code = record["code"]
        payload = record["payload"]
        if code == TALK and words(payload[10:12], 1) == [self.merchant]:
            service.send_tcp(STORE_PAGE, store_page(GOODS))
        elif code == BUY and len(payload) >= 13:
            self.buy(service, words(payload[10:12], 1)[0], payload[12])
        elif code == SELL and len(payload) >= 12:
            self.sell(service, words(payload[10:12], 1)[0])
        elif code == MOVE_ITEM and self.in_backpack(words(payload, 4)):
            self.move_in_backpack(service, words(payload, 4))
        elif code == MOVE_ITEM:
            self.open_trade(service, words(payload, 4))
        elif code == TRADE and payload:
            self.trade_step(service, payload)

    def buy(self, service, entry, count):
        goods = {index: (name, price, row) for index, name, price, row in GOODS}
        slot = self.free_slot()
        if entry not in goods or slot is None:
            return
        name, price, row = goods[entry]
        self.backpack[slot] = (name, row)
        service.send_tcp(INVENTORY, inventory_change([(slot, demo_messages.item(name, row))]))
        self.say(service, "You buy %d %s for %d copper." % (max(count, 1), name.decode(), price * max(count, 1)))

    def sell(self, service, slot):
        if slot not in self.backpack:
            return
        name, _ = self.backpack.pop(slot)
        service.send_tcp(INVENTORY, inventory_change([(slot, None)]))
        self.say(service, "You sell the %s." % name.decode())

    @staticmethod
    def in_backpack(values):
        return len(values) >= 4 and all(FIRST_BACKPACK_SLOT <= slot < FIRST_BACKPACK_SLOT + BACKPACK_SLOTS
                                        for slot in values[1:3])

    def move_in_backpack(self, service, values):
        """The words are the session, the target slot, the source slot and
        the count: to an empty slot the count of a stack ("5 Arrows") splits
        off (all of it when the count is 0 or the whole stack); otherwise the
        two slots swap."""
        _, target, source, count = values[:4]
        if source not in self.backpack or target == source:
            return
        name, row = self.backpack[source]
        words_of_name = name.split(b" ", 1)
        stack = int(words_of_name[0]) if words_of_name[0].isdigit() and len(words_of_name) == 2 else 0
        if target not in self.backpack and 0 < count < stack:
            kept = b"%d %s" % (stack - count, words_of_name[1])
            moved = b"%d %s" % (count, words_of_name[1])
            self.backpack[source] = (kept, row)
            self.backpack[target] = (moved, row)
            changes = [(source, demo_messages.item(kept, row)), (target, demo_messages.item(moved, row))]
            self.say(service, "You split off %d %s." % (count, words_of_name[1].decode()))
        else:
            other = self.backpack.get(target)
            self.backpack[target] = (name, row)
            if other is None:
                self.backpack.pop(source)
            else:
                self.backpack[source] = other
            changes = [(target, demo_messages.item(name, row)), (source, demo_messages.item(*other) if other else None)]
        service.send_tcp(INVENTORY, inventory_change(changes))

    def open_trade(self, service, values):
        """The player dropped a backpack item on the partner: the words are
        the session, the receiver, the slot and the count."""
        if len(values) < 3 or values[1] != self.partner + GIVE_RECEIVER_BASE or values[2] not in self.backpack:
            return
        self.trade_slots = [values[2]]
        # The item stays in the backpack while it is offered: its record
        # comes back, which ends the player's drag and wait.
        service.send_tcp(INVENTORY, inventory_change([(values[2], demo_messages.item(*self.backpack[values[2]]))]))
        service.send_tcp(TRADE_WINDOW, trade_window(self.trade_slots, [PARTNER_ITEM], self.partner_name))
        service.send_tcp(TRADE_WINDOW, trade_window(self.trade_slots, [PARTNER_ITEM], self.partner_name,
                                                    partner_accepted=True))

    def trade_step(self, service, payload):
        if not self.trade_slots:
            return
        action = payload[0]
        if action == TRADE_UPDATE:
            offered = [slot for slot in payload[4:14] if slot in self.backpack]
            self.trade_slots = offered or self.trade_slots
            service.send_tcp(TRADE_WINDOW, trade_window(self.trade_slots, [PARTNER_ITEM], self.partner_name,
                                                        partner_accepted=True))
        elif action == TRADE_ACCEPT:
            given = self.trade_slots
            self.trade_slots = []
            for slot in given:
                self.backpack.pop(slot, None)
            received = self.free_slot()
            self.backpack[received] = PARTNER_ITEM
            changes = [(received, demo_messages.item(*PARTNER_ITEM))] + [(slot, None) for slot in given if slot != received]
            service.send_tcp(TRADE_WINDOW, trade_window([], [], self.partner_name, open_window=False,
                                                        player_accepted=True, partner_accepted=True))
            service.send_tcp(INVENTORY, inventory_change(changes))
            self.say(service, "You trade with %s." % self.partner_name.decode())
        else:
            self.trade_slots = []
            service.send_tcp(TRADE_WINDOW, trade_window([], [], self.partner_name, open_window=False))


def main():
    json.dump([[index, name.decode(), price, row] for index, name, price, row in GOODS], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
