"""The service's answers to the client's spell-use request (code 125) and
ability-use request (code 187). A spell-use request carries the spell's
line at byte 13 and its order in the line at byte 12 (after the motion word,
heading, position and zone); an ability-use request carries the ability's
position among the skill list's entries of a kind at byte 2 and a kind flag
at byte 3. The service tells the player, on the system channel, which of the
demo character's spells or abilities was used, or that it knows none."""
import chat_service
import demo_messages

SPELL_USE = 125
ABILITY_USE = 187
SPELL_ORDER_AT = 12
SPELL_LINE_AT = 13
ABILITY_AT = 2


def answer(code, payload):
    """The system line that answers a request's payload; None for a payload
    too short to name what it uses."""
    if code == SPELL_USE:
        if len(payload) <= SPELL_LINE_AT:
            return None
        name = demo_messages.spell_names().get((payload[SPELL_LINE_AT], payload[SPELL_ORDER_AT]))
        return "You cast %s." % name if name else "You know no such spell."
    if len(payload) <= ABILITY_AT:
        return None
    names = demo_messages.ability_names()
    position = payload[ABILITY_AT]
    return "You use %s." % names[position] if position < len(names) else "You know no such ability."


def handle(service, record):
    line = answer(record["code"], record["payload"])
    if line is not None:
        service.send_tcp(chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, line))
