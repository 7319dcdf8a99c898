#!/usr/bin/env python3
"""The stand-in service's vault keeper: a character that opens the player's
storage vault when the player talks to it (client code 122 with the
keeper's server id). The vault arrives as an inventory message of the
storage-vault kind (server code 2, kind 3), which clears the vault's slots
110-149, opens the vault window and fills the slots with the player's
stored items. Moves between the vault and the backpack, or within either
(client code 221: session, target slot, source slot, count), are answered
with the two slots' new records as the merchant's moves are: to an empty
slot the count of a stack ("12 Arrows") splits off (all of it when the
count is 0 or the whole stack), otherwise the two slots swap. Closing the
vault (client code 29) is answered with a system line.

Script part ("vault" in the service's script):
  {"keeper": 403}

    python3 vault_keeper.py      prints the vault's first contents as JSON
"""
import json
import sys

import chat_service
import demo_messages
import merchant_trade

TALK = merchant_trade.TALK
MOVE_ITEM = merchant_trade.MOVE_ITEM
STORAGE_CLOSED = 29
INVENTORY = 2
STORAGE_VAULT_KIND = 3
FIRST_VAULT_SLOT = 110
VAULT_SLOTS = 40
# Server id, monster row, place relative to the player and name.
KEEPER = (403, 2, -360, 820, b"Vault Keeper")
# The stored items: slot -> (name, object row).
START_VAULT = {110: (b"Copper Ring", 33), 112: (b"Miller's Cap", 35), 115: (b"12 Arrows", 32),
               131: (b"Flour Sack", 36)}
CLOSED_LINE = "Your vault is closed."


def in_vault(slot):
    return FIRST_VAULT_SLOT <= slot < FIRST_VAULT_SLOT + VAULT_SLOTS


def in_backpack(slot):
    return merchant_trade.FIRST_BACKPACK_SLOT <= slot < merchant_trade.FIRST_BACKPACK_SLOT + merchant_trade.BACKPACK_SLOTS


def vault_contents(vault):
    """Code 2 of the storage-vault kind with every stored item."""
    payload = bytes([len(vault), 0, 0, STORAGE_VAULT_KIND])
    for slot in sorted(vault):
        payload += bytes([slot]) + demo_messages.item(*vault[slot])
    return payload


def stack_of(name):
    """The count a name leads with and the rest of it; (0, name) for none."""
    first, _, rest = name.partition(b" ")
    return (int(first), rest) if first.isdigit() and rest else (0, name)


class VaultKeeper:
    def __init__(self, config=None, backpack=None):
        config = config or {}
        self.keeper = config.get("keeper", KEEPER[0])
        self.vault = dict(START_VAULT)
        # The backpack the merchant's answers keep, so that both see one
        # inventory.
        self.backpack = backpack if backpack is not None else dict(merchant_trade.START_BACKPACK)

    def store_of(self, slot):
        if in_vault(slot):
            return self.vault
        if in_backpack(slot):
            return self.backpack
        return None

    def move(self, target, source, count):
        """The (slot, record or None) changes of a move, and a line to say;
        ([], None) when the move names no item of the vault."""
        into, out_of = self.store_of(target), self.store_of(source)
        if into is None or out_of is None or source not in out_of or target == source:
            return [], None
        if not (in_vault(target) or in_vault(source)):
            return [], None
        name, row = out_of[source]
        stack, rest = stack_of(name)
        if target not in into and 0 < count < stack:
            kept, moved = b"%d %s" % (stack - count, rest), b"%d %s" % (count, rest)
            out_of[source] = (kept, row)
            into[target] = (moved, row)
            return [(source, demo_messages.item(kept, row)), (target, demo_messages.item(moved, row))], \
                "You move %d %s." % (count, rest.decode())
        other = into.get(target)
        into[target] = (name, row)
        if other is None:
            out_of.pop(source)
        else:
            out_of[source] = other
        changes = [(target, demo_messages.item(name, row)), (source, demo_messages.item(*other) if other else None)]
        return changes, "You move the %s." % name.decode()

    def handle(self, service, record):
        """A rule action: answers one client frame of the vault."""
        code = record["code"]
        payload = record["payload"]
        if code == TALK and merchant_trade.words(payload[10:12], 1) == [self.keeper]:
            service.send_tcp(INVENTORY, vault_contents(self.vault))
        elif code == MOVE_ITEM and len(payload) >= 8:
            _, target, source, count = merchant_trade.words(payload, 4)
            changes, line = self.move(target, source, count)
            if changes:
                service.send_tcp(INVENTORY, merchant_trade.inventory_change(changes))
                service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, line))
        elif code == STORAGE_CLOSED:
            service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, CLOSED_LINE))


def main():
    json.dump({slot: [name.decode(), row] for slot, (name, row) in START_VAULT.items()}, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
