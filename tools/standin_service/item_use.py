"""The service's answer to the client's use request (code 113): the
request names an inventory slot (byte 2, after the motion word) and a use
mode (byte 3); the service tells the player, on the system channel, which of
the demo inventory's items was used, or that the slot holds none."""
import chat_service
import demo_messages

USE_REQUEST = 113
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


def handle(service, record):
    line = answer(record["payload"], item_names())
    if line is not None:
        service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, line))
