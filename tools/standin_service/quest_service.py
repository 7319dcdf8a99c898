"""The service's side of the demo quest: the client answers the quest windows
with code 130 (bytes 0-1 the window's first value or, for a completion, the
chosen optional rewards as bits; 2-3 the quest number; 4-5 the third value;
byte 6 the window's kind as the service sent it; byte 7 the answer). An
accepted offer puts the quest into the journal and, the ring being found at
once in the demo, offers its completion with two rewards to choose one from;
a finished quest pays the chosen reward and leaves the journal. Declining and
keeping a quest open are acknowledged on the system channel."""
import chat_service
import demo_messages

ANSWER = 130
JOURNAL_ENTRY = 131


def answer_fields(payload):
    """(chosen rewards or first value, quest, window kind, answer); None for a
    payload too short to be an answer."""
    if len(payload) < 8:
        return None
    return int.from_bytes(payload[0:2], "big"), int.from_bytes(payload[2:4], "big"), payload[6], payload[7]


def chosen_names(bits):
    return [name.decode("latin-1") for n, (name, _) in enumerate(demo_messages.QUEST_CHOICES) if bits & (1 << n)]


def answers(payload):
    """The frames (code, payload) that answer a quest answer; [] for an
    answer to anything else."""
    fields = answer_fields(payload)
    if fields is None:
        return []
    value, quest, kind, yes = fields
    if quest != demo_messages.QUEST_NUMBER:
        return []
    system = lambda text: (chat_service.SERVER_CHAT, chat_service.chat_line(chat_service.SYSTEM_KIND, text))
    if kind == demo_messages.QUEST_OFFER:
        if not yes:
            return [system("You decline the quest.")]
        journal, completion = demo_messages.answered_messages()
        return [journal, system("You accept The Miller's Ring."), completion]
    if kind == demo_messages.QUEST_COMPLETION:
        if not yes:
            return [system("The miller will wait for his ring.")]
        names = chosen_names(value)
        reward = " and the ".join(names) if names else "the miller's thanks"
        return [system("You finish The Miller's Ring and receive %s." % reward),
                (JOURNAL_ENTRY, demo_messages.journal_entry_removed())]
    return []


def handle(service, record):
    for code, payload in answers(record["payload"]):
        service.send_tcp(code, payload)
