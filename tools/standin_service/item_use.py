"""The service's answer to the client's use request (code 113): the
request names an inventory slot (byte 2, after the motion word) and a use
mode (byte 3); the service tells the player, on the system channel, which of
the demo inventory's items was used, or that the slot holds none. A use
also starts the reuse time of the demo's spell at line 0, place 1 (code
214), which the quick bar's second bank holds."""
import chat_service
import demo_messages

USE_REQUEST = 113
VALUE_BINDINGS = 214
SPELL_LINE_MODE = 2
REUSE_SECONDS = 20
REUSED_SPELL = (0, 1)
SLOT_AT = 2
MODE_AT = 3


def item_names():
    """The demo inventory's item names by slot."""
    return {slot: name.decode("latin-1") for slot, name in demo_messages.inventory_items()}


def answer(payload, names):
    """The system line that answers a use request's payload; None for a
    payload too short to name a slot."""
    if len(payload) <= SLOT_AT:
        return None
    name = names.get(payload[SLOT_AT])
    if name is None:
        return "You have nothing to use in that slot."
    return "You use the %s." % name


def reuse_timer(seconds, spells):
    """Code 214 in spell-line mode: the seconds, then each (line, place)."""
    payload = seconds.to_bytes(2, "big") + bytes([len(spells), SPELL_LINE_MODE])
    return payload + b"".join(bytes(spell) for spell in spells)


def handle(service, record):
    line = answer(record["payload"], item_names())
    if line is not None:
        service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, line))
        service.send_tcp(VALUE_BINDINGS, reuse_timer(REUSE_SECONDS, [REUSED_SPELL]))
